// ScriptInput: the input service of headless runs, replaying a script of timed presses. One event a
// line: "<seconds> down [x y]", "<seconds> up", "<seconds> back", "<seconds> key <K>", at seconds of
// real time since start-up; blank lines and lines starting with '#' are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace sledrun {

struct ScriptEvent {
  enum class Kind { Down, Up, Back, Key };
  double time = 0;
  Kind kind = Kind::Down;
  std::optional<Vec2> position;  // a down without one presses at the screen's centre
  std::string key;               // the key's SDL name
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
  ScriptInput(std::vector<ScriptEvent> events, Vec2 screenPixels);

  // Plays every event due by realSeconds, then latches them as the frame's input. A "key space" is a
  // press and release of the space bar, which works as the pointer at the screen's centre.
  void NewFrame(double realSeconds) override;

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  Vec2 centre_;
  Vec2 last_;  // where the script last pressed: a release happens there
};

}  // namespace sledrun
