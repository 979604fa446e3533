// Latching queued pointer, key, gamepad and window events into one frame's input.
#include "platform/input.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace sledrun {
namespace {

// Events wait in queue_ until NewFrame folds them, in order, into one frame's state. Presses,
// releases, keys, moves, back and pause last for that frame, while the position, the holders and
// the away state carry over. All sources share one pointer: holders_ keeps a bit for each source
// now holding it. KeyDown and PadDown translate buttons into the same queued events that the
// direct calls make.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Sources are combined as bits, so one mask can tell whether a press came from a key or a pad.
constexpr unsigned kButtons = static_cast<unsigned>(QueuedInput::Source::Key) | static_cast<unsigned>(QueuedInput::Source::Pad);

// The keys that hold the pointer as a tap does.
bool IsTapKey(std::string_view name) { return SameName(name, "space") || SameName(name, "return") || SameName(name, "keypad enter"); }

}  // namespace

// Forgetting the holders raises no release, and a later up from a source that was held is ignored
// because its bit is gone. The position and the away state are kept.
void QueuedInput::Reset() {
  queue_.clear();
  keys_.clear();
  moves_.clear();
  holders_ = 0;
  pressed_ = released_ = back_ = pause_ = fromButton_ = false;
}

void QueuedInput::NewFrame(double) {
  pressed_ = released_ = back_ = pause_ = false;
  keys_.clear();
  moves_.clear();
  // The hook gets the queue before the loop and the clear, while the frame's events are still in
  // it.
  if (tap_) tap_(queue_);
  for (const Event& e : queue_) {
    const unsigned bit = static_cast<unsigned>(e.source);
    switch (e.kind) {
      case Kind::Down:
        position_ = e.position;
        if (holders_ & bit) break;  // a second press of a held source (a lost release) changes nothing
        // Only the first holder makes a press. Mouse down, key down, mouse up, key up gives one
        // press and, at the key's up, one release; fromButton_ stays false because the mouse came
        // first.
        if (holders_ == 0) {
          pressed_ = true;
          fromButton_ = (bit & kButtons) != 0;
        }
        holders_ |= bit;
        break;
      case Kind::Up:
        // An up without a matching down is dropped and does not move the pointer.
        if (!(holders_ & bit)) break;
        position_ = e.position;
        holders_ &= ~bit;
        // pressed_ is left alone, so a down and an up within one frame set both flags and a quick
        // tap is not lost.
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
      case Kind::Focus:
        moves_.push_back(e.move);
        break;
      case Kind::Pause:
        pause_ = true;
        break;
      case Kind::Away:
        away_ = e.on;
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
void QueuedInput::FocusMove(Move move) { queue_.push_back({Kind::Focus, Source::Mouse, {}, {}, move, false}); }
void QueuedInput::Pause() { queue_.push_back({Kind::Pause, Source::Mouse, {}, {}, Move::Next, false}); }
void QueuedInput::SetAway(bool away) { queue_.push_back({Kind::Away, Source::Mouse, {}, {}, Move::Next, away}); }

// One key can queue several events: "return" queues a pointer press and then its name, "up" a
// focus move and then its name. The name goes in for every key, so KeyPressed sees those with no
// other meaning as well.
void QueuedInput::KeyDown(std::string_view name, bool shift, Vec2 centre) {
  if (SameName(name, "escape") || SameName(name, "ac back")) Back();
  if (IsTapKey(name)) PointerDown(Source::Key, centre);
  static constexpr std::pair<std::string_view, Move> kMoves[] = {
      {"up", Move::Up}, {"down", Move::Down}, {"left", Move::Left}, {"right", Move::Right}};
  for (const auto& [key, move] : kMoves)
    if (SameName(name, key)) FocusMove(move);
  if (SameName(name, "tab")) FocusMove(shift ? Move::Previous : Move::Next);
  Key(name);
}

// Only keys that hold the pointer have anything to undo; the others did all their work in KeyDown.
void QueuedInput::KeyUp(std::string_view name, Vec2 centre) {
  if (IsTapKey(name)) PointerUp(Source::Key, centre);
}

void QueuedInput::PadDown(Pad button, Vec2 centre) {
  switch (button) {
    case Pad::South: PointerDown(Source::Pad, centre); break;
    case Pad::East: Back(); break;
    case Pad::Start: Pause(); break;
    case Pad::Up: FocusMove(Move::Up); break;
    case Pad::Down: FocusMove(Move::Down); break;
    case Pad::Left: FocusMove(Move::Left); break;
    case Pad::Right: FocusMove(Move::Right); break;
  }
}

// South is the one button that holds the pointer, so it alone needs a release.
void QueuedInput::PadUp(Pad button, Vec2 centre) {
  if (button == Pad::South) PointerUp(Source::Pad, centre);
}

}  // namespace sledrun
