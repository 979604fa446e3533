// The analytics readiness: nothing is logged before the service reports ready; its report, from a
// worker, logs the login event first and opens the flag; and which finished levels are logged.
#include <gtest/gtest.h>

#include <thread>

#include "core/analytics_log.h"
#include "run/game_controller.h"
#include "ui/run_world.h"

namespace sledrun {
namespace {

// Holds the analytics log to its readiness flag and to the rule for which finished levels are
// logged. The first test logs before and after a worker completes the preparation, then compares
// what the service received with the lines of the event stream. The second puts level numbers
// straight to GameController's rule, and the third rides over a real finish.
TEST(AnalyticsInit, NothingIsLoggedBeforeTheServiceIsReadyAndItsWorkerReportOpensTheFlagAfterTheLogin) {
  RunWorld::Outside outside;
  outside.analyticsReadyAtOnce = false;
  RunWorld w(0, "en_GB", nullptr, nullptr, false, outside);
  EXPECT_FALSE(AnalyticsLog::IsInitialized(w.scene()));
  AnalyticsLog::LogEvent(w.scene(), "event_end_level_1");
  EXPECT_TRUE(w.analytics().events().empty());
  EXPECT_TRUE(w.EventLines("analytics").empty());

  std::thread worker([&] { w.analytics().CompletePreparation(); });
  worker.join();
  // Read before any frame has run: the worker's report alone opens the flag.
  EXPECT_TRUE(AnalyticsLog::IsInitialized(w.scene()));
  w.Frame();
  AnalyticsLog::LogEvent(w.scene(), "event_end_level_2");
  // The event logged too early is dropped, not kept for later.
  EXPECT_EQ(w.analytics().events(), (std::vector<std::string>{"login", "event_end_level_2"}));
  const auto lines = w.EventLines("analytics");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("\"event\":\"login\""), std::string::npos);
  EXPECT_NE(lines[1].find("\"event\":\"event_end_level_2\""), std::string::npos);
}

TEST(AnalyticsInit, AFinishedLevelIsLoggedUpTo300ThenEveryHundredthUpTo2000) {
  struct Case {
    int n;
    bool logged;
  };
  const Case cases[] = {{1, true},    {150, true},  {300, true},   {301, false}, {350, false},
                        {400, true},  {2000, true}, {2100, false}, {1999, false}};
  // For example, 350 is past 300 and no multiple of 100, while 2100 is a multiple but lies above
  // 2000.
  for (const Case& c : cases) EXPECT_EQ(GameController::LevelLogsEndEvent(c.n), c.logged) << c.n;
}

TEST(AnalyticsInit, FinishingLevel149LogsTheEndOfLevel150) {
  RunWorld w(149);
  w.StartRun();
  w.PlaceRider(w.level().finishPosX - 8);
  ASSERT_TRUE(w.RunUntil([&] { return w.g().gameState == State::finish; }, 2));
  EXPECT_EQ(w.analytics().events(), (std::vector<std::string>{"login", "event_end_level_150"}));
}

}  // namespace
}  // namespace sledrun
