// ScriptInput: the input service of headless runs, replaying a script of timed presses. One event a
// line: "<seconds> down [x y]", "<seconds> up", "<seconds> back", "<seconds> key <K>", "<seconds> tap
// <name>", "<seconds> pad <button> [down|up]", "<seconds> focus out|in", at seconds of real time since
// start-up; blank lines and lines starting with '#' are skipped.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace sledrun {

struct ScriptEvent {
  enum class Kind { Down, Up, Back, Key, Tap, Pad, Focus };
  double time = 0;
  Kind kind = Kind::Down;
  std::optional<Vec2> position;  // a down without one presses at the screen's centre
  std::string key;               // the key's SDL name ("shift+" before it holds shift), the tapped
                                 // element's name, or the gamepad button (a, b, start, up, down, left, right)
  // For a pad button: press, release, or (both false) a press and release. For focus: true is "out".
  bool down = false, up = false;
};

struct ScriptParse {
  std::vector<ScriptEvent> events;  // in time order; events of the same time keep their line order
  int errorLine = 0;                // 1-based line of the first malformed line; 0 when none is
  std::string error;                // what is wrong; empty when all is well

  bool ok() const { return error.empty(); }
};

ScriptParse ParseInputScript(std::string_view text);
// Reads and parses a file; a file that cannot be read is an error on line 0 with ok() false.
ScriptParse LoadInputScript(const std::string& path);

class ScriptInput final : public QueuedInput {
 public:
  // Where a named interface element is on screen (its centre, in pixels), or false when there is no
  // such element or it is not active.
  using Locate = std::function<bool(std::string_view name, Vec2& screenPos)>;

  ScriptInput(std::vector<ScriptEvent> events, Vec2 screenPixels);

  // A tap is a press and a release at the element's centre in one frame, as a quick finger makes them.
  // Without a locator, or for an element it cannot find, the tap is reported and skipped.
  void SetLocate(Locate locate) { locate_ = std::move(locate); }

  // Plays every event due by realSeconds, then latches them as the frame's input. A "key space" is a
  // press and release of the space bar, which works as the pointer at the screen's centre; the keys and
  // pad buttons mean what they mean in a window.
  void NewFrame(double realSeconds) override;

 private:
  void PadButton(const ScriptEvent& e);

  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  Vec2 centre_;
  Vec2 last_;  // where the script last pressed: a release happens there
  Locate locate_;
};

}  // namespace sledrun
