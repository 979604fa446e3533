// Latching queued pointer and key events into one frame's input.
#include "platform/input.h"

#include <algorithm>
#include <cctype>

namespace sledrun {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

void QueuedInput::Reset() {
  queue_.clear();
  keys_.clear();
  holders_ = 0;
  pressed_ = released_ = back_ = false;
}

void QueuedInput::NewFrame(double) {
  pressed_ = released_ = back_ = false;
  keys_.clear();
  for (const Event& e : queue_) {
    const unsigned bit = static_cast<unsigned>(e.source);
    switch (e.kind) {
      case Kind::Down:
        position_ = e.position;
        if (holders_ & bit) break;  // a second press of a held source (a lost release) changes nothing
        if (holders_ == 0) pressed_ = true;
        holders_ |= bit;
        break;
      case Kind::Up:
        if (!(holders_ & bit)) break;
        position_ = e.position;
        holders_ &= ~bit;
        if (holders_ == 0) released_ = true;
        break;
      case Kind::Move:
        position_ = e.position;
        break;
      case Kind::Back:
        back_ = true;
        break;
      case Kind::Key:
        keys_.push_back(e.key);
        break;
    }
  }
  queue_.clear();
}

bool QueuedInput::KeyPressed(std::string_view name) const {
  return std::any_of(keys_.begin(), keys_.end(), [&](const std::string& k) { return SameName(k, name); });
}

void QueuedInput::PointerDown(Source source, Vec2 pixels) { queue_.push_back({Kind::Down, source, pixels, {}}); }
void QueuedInput::PointerUp(Source source, Vec2 pixels) { queue_.push_back({Kind::Up, source, pixels, {}}); }
void QueuedInput::PointerMove(Vec2 pixels) { queue_.push_back({Kind::Move, Source::Mouse, pixels, {}}); }
void QueuedInput::Back() { queue_.push_back({Kind::Back, Source::Mouse, {}, {}}); }
void QueuedInput::Key(std::string_view name) { queue_.push_back({Kind::Key, Source::Mouse, {}, std::string(name)}); }

}  // namespace sledrun
