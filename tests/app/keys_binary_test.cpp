// The game binary driven as a keyboard player and a player who switches windows would drive it: Space
// on the main screen starts the ride, and the window losing its focus mid-ride pauses it, as --events
// reports, from a script and from a real window on a virtual X display (xdotool's keyboard and focus).
#include <gtest/gtest.h>

#include <cstdlib>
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

TEST(KeysBinary, OnAWindowSpaceStartsAndFocusGoingElsewherePauses) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  TempDir dir;
  const auto events = dir.path / "window.ev";
  const auto player = dir.path / "player.sh";
  // The window takes the keyboard, Space starts, then the focus goes to the root window, as it does
  // when the player clicks on the desktop.
  std::ofstream(player) << "SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null '" SLEDRUN_BINARY "' --events --level 5 --seconds 8 "
                        << "--data-dir '" << (dir.path / "data").string() << "' > '" << events.string() << "' 2>/dev/null &\n"
                        // The first frame has run once the level is reported: keys sent earlier are
                        // what happened while the game was starting, which it forgets.
                        << "ev='" << events.string() << "'\n"
                        << "for i in $(seq 400); do grep -q '\"ev\":\"level\"' \"$ev\" && break; sleep 0.05; done\n"
                        << "w=$(xdotool search --name '^sledrun$' | head -1)\n"
                        << "xdotool windowfocus --sync $w; sleep 0.3; xdotool key space\n"
                        << "for i in $(seq 400); do grep -q '\"to\":\"game\"' \"$ev\" && break; sleep 0.05; done\n"
                        << "sleep 0.3; xdotool windowfocus $(xdotool search --maxdepth 0 --name '' | head -1)\n"
                        << "wait\n";
  const std::string run = "xvfb-run -a -s '-screen 0 1280x720x24' bash '" + player.string() + "'";
  ASSERT_EQ(std::system(run.c_str()), 0);
  const std::string out = ReadFile(events);
  const size_t game = out.find(R"("ev":"state","to":"game")");
  const size_t away = out.find(R"("ev":"away","on":true)");
  ASSERT_NE(game, std::string::npos) << out;
  ASSERT_NE(away, std::string::npos) << out;
  EXPECT_LT(game, away);
  EXPECT_NE(out.find(R"("ev":"state","to":"pause")", away), std::string::npos) << out;
  EXPECT_NE(out.find(R"("ev":"screen","name":"scr_Pause","shown":true)", away), std::string::npos) << out;
}

}  // namespace
}  // namespace sledrun::testing
