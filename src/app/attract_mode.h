// AttractMode: after a while untouched on the main screen, the autoplayer rides the current level as
// a demonstration. The ride is a game of its own, on a copy of the store that is thrown away, drawn on
// the same screen; the main game waits on its screen, and any touch brings it back at once.
#pragma once

#include <memory>

#include "app/host.h"
#include "autoplay/autoplay_driver.h"

namespace sledrun {

class AttractMode {
 public:
  // Untouched this long (real seconds) on the main screen, the demonstration starts.
  static constexpr double kIdleSeconds = 30;

  explicit AttractMode(Host& main) : main_(main) {}
  ~AttractMode();

  // The loop calls this instead of main's frame; false: main runs this frame as usual. While the
  // demonstration runs, it latches main's input itself and steps main with none of it (the game waits
  // on its main screen as time goes on): a touch ends the demonstration and is not passed on.
  bool Frame(float dt);
  // After a frame of main's: counts the time main has been left alone on its main screen.
  void AfterMainFrame();
  bool active() const { return demo_ != nullptr; }
  // Draws the demonstration on the shared screen.
  void Draw();

 private:
  void Start();
  void Stop();

  Host& main_;
  QueuedInput nobody_;  // what main's frame latches while the demonstration has its input
  std::unique_ptr<Host> demo_;
  AutoplayDriver driver_;
  double idleSince_ = 0;
  double finishedAt_ = -1;
  bool demoStarted_ = false;
};

}  // namespace sledrun
