// Parsing the --input script and playing it against the virtual clock.
#include "platform/headless/script_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/log.h"
#include "util/number_text.h"

namespace sledrun {
namespace {

// Script text becomes a time-ordered list of events, which the frames then feed into the input
// queue. ParseInputScript cuts the text into lines and ParseLine turns each into an event or an
// error. ScriptInput::NewFrame walks the list once, using next_ as its place, and queues what is
// due through the pointer, key and pad calls of QueuedInput. The words cut here are views into the
// line, so the text must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// Infinities and NaN are refused even if the parser accepts them: a NaN time would break the
// ordering that the later sort relies on. On failure out keeps its old value.
bool Number(std::string_view word, double& out) {
  double value = 0;
  if (!ParseDouble(word, value) || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// A word of the script as an error message shows it: a script's line may be megabytes long, and
// the message must stay one readable line.
std::string Shown(std::string_view word) {
  // A word of 50 bytes is shown as its first 40 followed by "... (50 characters)"; one of exactly
  // 40 is shown whole.
  constexpr size_t kLongest = 40;
  if (word.size() <= kLongest) return std::string(word);
  return std::string(word.substr(0, kLongest)) + "... (" + std::to_string(word.size()) + " characters)";
}

// The event on one line, or the reason it is not one.
bool ParseLine(std::string_view line, ScriptEvent& ev, std::string& error) {
  // The first word is read below without a check, because ParseInputScript skips blank lines
  // before it calls here.
  const std::vector<std::string_view> w = Words(line);
  if (!Number(w[0], ev.time) || ev.time < 0) {
    error = "expected a time in seconds, got '" + Shown(w[0]) + "'";
    return false;
  }
  if (w.size() < 2) {
    error = "expected down, up, back, key, tap, pad or focus after the time";
    return false;
  }
  const std::string_view verb = w[1];
  // Counts the words after the time and the verb: "3 down 100 200" has four words, so args is 2
  // and the position is in w[2] and w[3].
  const size_t args = w.size() - 2;
  if (verb == "down") {
    ev.kind = ScriptEvent::Kind::Down;
    if (args == 0) return true;
    double x = 0, y = 0;
    if (args == 2 && Number(w[2], x) && Number(w[3], y)) {
      ev.position = Vec2{static_cast<float>(x), static_cast<float>(y)};
      return true;
    }
    error = "down takes no position or two numbers x y";
    return false;
  }
  if (verb == "up" || verb == "back") {
    ev.kind = verb == "up" ? ScriptEvent::Kind::Up : ScriptEvent::Kind::Back;
    if (args == 0) return true;
    error = Shown(verb) + " takes nothing after it";
    return false;
  }
  if (verb == "key") {
    ev.kind = ScriptEvent::Kind::Key;
    if (args == 1) {
      ev.key = std::string(w[2]);
      return true;
    }
    error = "key takes one key name";
    return false;
  }
  if (verb == "tap") {
    ev.kind = ScriptEvent::Kind::Tap;
    if (args == 1) {
      ev.key = std::string(w[2]);
      return true;
    }
    error = "tap takes the name of one interface element";
    return false;
  }
  if (verb == "pad") {
    ev.kind = ScriptEvent::Kind::Pad;
    static constexpr std::string_view kButtons[] = {"a", "b", "start", "up", "down", "left", "right"};
    const bool known = args >= 1 && std::find(std::begin(kButtons), std::end(kButtons), w[2]) != std::end(kButtons);
    if (known && (args == 1 || (args == 2 && (w[3] == "down" || w[3] == "up")))) {
      ev.key = std::string(w[2]);
      ev.down = args == 2 && w[3] == "down";
      ev.up = args == 2 && w[3] == "up";
      return true;
    }
    error = "pad takes a button (a, b, start, up, down, left, right) and optionally down or up";
    return false;
  }
  if (verb == "focus") {
    ev.kind = ScriptEvent::Kind::Focus;
    if (args == 1 && (w[2] == "out" || w[2] == "in")) {
      ev.down = w[2] == "out";
      return true;
    }
    error = "focus takes out or in";
    return false;
  }
  error = "unknown event '" + Shown(verb) + "' (down, up, back, key, tap, pad or focus)";
  return false;
}

// Only the characters of name are folded, so want must be given in lower case.
bool IsKey(const std::string& name, std::string_view want) {
  return name.size() == want.size() &&
         std::equal(name.begin(), name.end(), want.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

ScriptParse ParseInputScript(std::string_view text) {
  ScriptParse result;
  // Editors on some systems save a byte-order mark in front of UTF-8 text.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int lineNo = 0;
  size_t pos = 0;
  // For the last line end is text.size(), so pos becomes one past it and the loop stops. A text
  // ending in a newline yields one more, empty line, which is skipped.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // A carriage return left by Windows line endings counts as white space here, so it does not
    // stick to the last word.
    const std::vector<std::string_view> w = Words(line);
    if (w.empty() || w[0].front() == '#') continue;
    ScriptEvent ev;
    std::string error;
    if (!ParseLine(line, ev, error)) {
      // The events read so far are dropped, so a script with a mistake in it does not play in
      // part.
      result.events.clear();
      result.errorLine = lineNo;
      result.error = error;
      return result;
    }
    result.events.push_back(ev);
  }
  // NewFrame stops at the first event that is not yet due, so a line written out of order would
  // hold back those after it. Stability keeps a down ahead of its up when both carry the same
  // time.
  std::stable_sort(result.events.begin(), result.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return result;
}

ScriptParse LoadInputScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ScriptParse r;
    r.error = "cannot read " + path;
    return r;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseInputScript(ss.str());
}

// Both tests below are negative so that a bare button passes the two of them: "a" queues a press
// and then a release, "a down" only the press, "a up" only the release.
void ScriptInput::PadButton(const ScriptEvent& e) {
  static constexpr std::pair<std::string_view, Pad> kButtons[] = {{"a", Pad::South}, {"b", Pad::East},
                                                                  {"start", Pad::Start}, {"up", Pad::Up},
                                                                  {"down", Pad::Down}, {"left", Pad::Left},
                                                                  {"right", Pad::Right}};
  for (const auto& [name, pad] : kButtons) {
    if (name != e.key) continue;
    if (!e.up) PadDown(pad, centre_);
    if (!e.down) PadUp(pad, centre_);
  }
}

// last_ is initialised from centre_, so centre_ must stay declared before it in the class.
ScriptInput::ScriptInput(std::vector<ScriptEvent> events, Vec2 screenPixels)
    : events_(std::move(events)), centre_(screenPixels * 0.5f), last_(centre_) {}

void ScriptInput::NewFrame(double realSeconds) {
  // A hair of slack, so an event written at a frame's time lands in that frame despite rounding.
  while (next_ < events_.size() && events_[next_].time <= realSeconds + 1e-6) {
    // A long frame catches up on everything due: events at 1.0 and 1.2 both land, in that order,
    // in a frame at 1.5.
    const ScriptEvent& e = events_[next_++];
    switch (e.kind) {
      case ScriptEvent::Kind::Down:
        last_ = e.position.value_or(centre_);
        PointerDown(Source::Script, last_);
        break;
      case ScriptEvent::Kind::Up:
        PointerUp(Source::Script, last_);
        break;
      case ScriptEvent::Kind::Back:
        Back();
        break;
      case ScriptEvent::Kind::Key: {
        constexpr std::string_view kShift = "shift+";
        // The name must be longer than the prefix: "Shift+tab" becomes "tab" with shift held,
        // while "shift+" by itself is passed on as a key name.
        const bool shift = e.key.size() > kShift.size() && IsKey(e.key.substr(0, kShift.size()), kShift);
        const std::string key = shift ? e.key.substr(kShift.size()) : e.key;
        KeyDown(key, shift, centre_);
        KeyUp(key, centre_);
        break;
      }
      case ScriptEvent::Kind::Pad:
        PadButton(e);
        break;
      case ScriptEvent::Kind::Focus:
        SetAway(e.down);
        break;
      case ScriptEvent::Kind::Tap: {
        Vec2 at;
        // The element is looked up when the tap is due, not when the script is read, so it may
        // appear on screen while the script is running.
        if (!locate_ || !locate_(e.key, at)) {
          char when[32];
          std::snprintf(when, sizeof when, "%.3f", e.time);
          LogLine(std::string("input script: no active interface element '") + e.key + "' to tap at " + when + " s");
          break;
        }
        PointerMove(at);
        PointerDown(Source::Script, at);
        PointerUp(Source::Script, at);
        last_ = at;
        break;
      }
    }
  }
  // Comes last because it latches and empties the queue: anything queued after it would wait for
  // the next frame.
  QueuedInput::NewFrame(realSeconds);
}

}  // namespace sledrun
