// The game binary driven as a keyboard player and a player who switches windows would drive it: Space
// on the main screen starts the ride, and the window losing its focus mid-ride pauses it, as --events
// reports.
#include <gtest/gtest.h>

#include <fstream>

#include "run_binary.h"

namespace sledrun::testing {
namespace {

TEST(KeysBinary, SpaceStartsTheRideAndAFocusOutPausesIt) {
  TempDir dir;
  const auto script = dir.path / "input";
  std::ofstream(script) << "0.3 key space\n1.0 focus out\n1.5 focus in\n";
  const RunResult r = RunSledrun("--headless --events --seconds 2 --level 5 --input '" + script.string() +
                                 "' --data-dir '" + (dir.path / "data").string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const size_t game = r.out.find(R"("t":0.3000,"ev":"state","to":"game")");
  const size_t away = r.out.find(R"("t":1.0000,"ev":"away","on":true)");
  const size_t pause = r.out.find(R"("ev":"state","to":"pause")");
  const size_t screen = r.out.find(R"("ev":"screen","name":"scr_Pause","shown":true)");
  const size_t back = r.out.find(R"("t":1.5000,"ev":"away","on":false)");
  ASSERT_NE(game, std::string::npos) << r.out;
  ASSERT_NE(away, std::string::npos) << r.out;
  ASSERT_NE(pause, std::string::npos) << r.out;
  ASSERT_NE(screen, std::string::npos) << r.out;
  ASSERT_NE(back, std::string::npos) << r.out;
  EXPECT_LT(game, away);
  EXPECT_LT(away, pause);
  EXPECT_EQ(r.out.find(R"("ev":"state","to":"game")", pause), std::string::npos) << "coming back leaves it paused";
}

}  // namespace
}  // namespace sledrun::testing
