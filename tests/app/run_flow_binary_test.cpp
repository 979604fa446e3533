// The game binary driven by scripted taps: a finished first level saved on disk and named at the next
// start-up in the system's language, --autostart pressing the real start control, and taps on elements
// that are not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "app/open_preferences.h"
#include "app/run_binary.h"

namespace sledrun {
namespace {

using testing::RunSledrun;
using testing::TempDir;

std::string Dir(const TempDir& d) { return "--data-dir '" + d.path.string() + "'"; }

std::string Script(const TempDir& d, const std::string& text) {
  const auto path = d.path / "input.txt";
  std::ofstream(path) << text;
  return "--input '" + path.string() + "'";
}

TEST(RunFlowBinary, FinishingTheFirstLevelIsSavedAndTheNextStartUpNamesLevelTwo) {
  TempDir data, io;
  testing::LessonsLearned(data.path);
  // Coins left from an earlier attempt at the level: the finish forgets them. The player has answered
  // the rate prompt, which would otherwise stand over the start control at the fourth start-up.
  OpenPreferences(data.path.string())->SetString("CoinsArray", "101");
  OpenPreferences(data.path.string())->SetInt("RateCounter", -1);
  // Start, one jump over the lesson's stone, and continue from the finish screen.
  const std::string script = Script(io, "0.5 tap btn_TapToStart\n6.45 down\n6.55 up\n11 tap btn_TapToContinue\n");
  testing::RunResult r = RunSledrun("--headless --events --seconds 12.5 " + script + " " + Dir(data));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"ev\":\"finish\",\"level\":0"), std::string::npos);
  EXPECT_NE(r.out.find("\"ev\":\"sequence\",\"name\":\"NextLevelCoroutine\""), std::string::npos);
  EXPECT_NE(r.out.find("\"ev\":\"level\",\"num\":1"), std::string::npos);

  testing::RunResult prefs = RunSledrun("--print-prefs " + Dir(data));
  EXPECT_NE(prefs.out.find("CurrentLevel\tint\t1\n"), std::string::npos) << prefs.out;
  EXPECT_EQ(prefs.out.find("CoinsArray"), std::string::npos) << prefs.out;

  struct Case {
    const char* env;
    const char* label;
  };
  for (const Case c : {Case{"LANG=en_GB.UTF-8 LANGUAGE=", "\"label\":\"LEVEL 2\""},
                       Case{"LANG=ru_RU.UTF-8 LANGUAGE=", "\"label\":\"УРОВЕНЬ 2\""}}) {
    testing::RunResult next = RunSledrun("--headless --events --autostart --frames 3 " + Dir(data), c.env);
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_NE(next.out.find(c.label), std::string::npos) << c.env << "\n" << next.out;
  }
}

// A fresh store: the jump lesson stops the untouched ride 0.6 s after its trigger, the scripted tap on
// its close control resumes, and the next start-up rides through the trigger without a stop.
TEST(RunFlowBinary, TheJumpLessonStopsTheFirstRideOnlyAndItsCloseControlResumes) {
  TempDir data, io;
  const std::string script = Script(io, "8 tap btn_CloseTooltip\n");
  testing::RunResult r = RunSledrun("--headless --events --autostart --seconds 8.5 " + script + " " + Dir(data));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(\{"t":([0-9.]+),"ev":"sequence","name":"ShowTooltip_Coroutine"\})")))
      << r.out;
  const double due = std::stod(m[1]);
  ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(\{"t":([0-9.]+),"ev":"state","to":"pause"\})"))) << r.out;
  EXPECT_NEAR(std::stod(m[1]) - due, 0.6, 0.02);
  for (const char* line : {"\"ev\":\"tooltip\",\"name\":\"tooltipJump\",\"shown\":true",
                           "{\"t\":8.0000,\"ev\":\"state\",\"to\":\"game\"}",
                           "\"ev\":\"tooltip\",\"name\":\"tooltipJump\",\"shown\":false"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;

  testing::RunResult next = RunSledrun("--headless --events --autostart --seconds 8.5 " + Dir(data));
  ASSERT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(next.out.find("\"to\":\"pause\""), std::string::npos) << next.out;
  EXPECT_EQ(next.out.find("\"ev\":\"tooltip\""), std::string::npos) << next.out;
  EXPECT_NE(next.out.find("\"ev\":\"crash\""), std::string::npos) << "the untouched ride meets the stone";
}

TEST(RunFlowBinary, AutostartTapsTheStartControlInTheSecondFrame) {
  TempDir data;
  testing::RunResult r = RunSledrun("--headless --events --autostart --frames 3 " + Dir(data));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The control's own binding: the main screen goes, the game screen comes, the run starts.
  for (const char* line : {"\"ev\":\"screen\",\"name\":\"scr_Main\",\"shown\":false",
                           "\"ev\":\"screen\",\"name\":\"scr_Game\",\"shown\":true", "\"ev\":\"state\",\"to\":\"game\""})
    EXPECT_NE(r.out.find(std::string("{\"t\":0.0167,") + line), std::string::npos) << line << "\n" << r.out;
}

TEST(RunFlowBinary, ATapOnAnElementThatIsNotOnScreenIsReportedAndTheScriptGoesOn) {
  TempDir data, io;
  const std::string script = Script(io, "0.2 tap btn_NoSuchThing\n0.3 tap btn_Pause\n0.5 tap btn_TapToStart\n");
  testing::RunResult r = RunSledrun("--headless --events --seconds 1 " + script + " " + Dir(data));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("'btn_NoSuchThing'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("'btn_Pause'"), std::string::npos) << "inactive until a run starts\n" << r.err;
  EXPECT_NE(r.out.find("\"ev\":\"state\",\"to\":\"game\""), std::string::npos) << r.out;
}

TEST(RunFlowBinary, ATapWithoutANameIsAScriptError) {
  TempDir data, io;
  testing::RunResult r = RunSledrun("--headless --frames 1 " + Script(io, "0.5 tap\n") + " " + Dir(data));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(":1: tap takes the name of one interface element"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace sledrun
