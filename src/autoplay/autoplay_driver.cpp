// The finger goes down a little below the screen's centre, clear of every control on the game screen.
#include "autoplay/autoplay_driver.h"

#include "autoplay/screen_view_builder.h"

namespace sledrun {
namespace {

using Source = QueuedInput::Source;
constexpr Vec2 kFingerAt{0.5f, 0.4f};  // share of the screen's width and height

}  // namespace

void AutoplayDriver::Release(QueuedInput& input) {
  if (!holding_) return;
  input.PointerUp(Source::Autoplayer, at_);
  holding_ = false;
}

void AutoplayDriver::AfterFrame(Scene& scene, QueuedInput& input) {
  const ScreenView& view = views_.OfScreen(scene);
  const Autoplayer::Press press = player_.Decide(view);
  at_ = {view.screenPixels.x * kFingerAt.x, view.screenPixels.y * kFingerAt.y};
  if (!press.control.empty()) {
    Release(input);
    for (const ScreenView::Control& c : view.controls) {
      if (c.name != press.control) continue;
      input.PointerMove(c.centre);
      input.PointerDown(Source::Autoplayer, c.centre);
      input.PointerUp(Source::Autoplayer, c.centre);
    }
    return;
  }
  if (press.tap) {
    Release(input);
    input.PointerDown(Source::Autoplayer, at_);
    input.PointerUp(Source::Autoplayer, at_);
  }
  if (press.hold && !holding_) {
    input.PointerDown(Source::Autoplayer, at_);
    holding_ = true;
  } else if (!press.hold) {
    Release(input);
  }
}

}  // namespace sledrun
