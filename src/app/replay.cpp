// The replay file is text, one record a line, so that a bug report can be read and a byte edited by
// hand. Numbers are written in their shortest exact form: a frame's duration read back is the same float.
#include "app/replay.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include "util/number_text.h"

namespace sledrun {
namespace {

// Writes a run as lines of text and reads it back. ReplayWriter puts down the header, then for
// each frame an "f" line followed by the events latched in it; ParseReplay feeds the lines one by
// one to Parser, which moves from the magic line through the header to the frames, and ReplayInput
// queues the parsed events again. PrefLine and EventLine must agree with Parser on each record's
// form. While recording, the order is Open, then BeginFrame before Latched for each frame, then
// Close.
constexpr std::string_view kMagic = "sledrun replay 1";
// Counted in calls of Latched, so at most 119 latched frames wait in memory between two writes.
constexpr int kFlushEveryFrames = 120;

std::string Num(float v) { return FloatText(v); }

// Refuses inf and nan, and leaves out untouched when it fails.
bool ReadFloat(std::string_view word, float& out) {
  float value = 0;
  if (!ParseFloat(word, value) || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// The whole word has to be the number: from_chars stops at the x of "12x", so ptr falls short of
// end. In that case out has already become 12, so callers must not use it after false.
bool ReadInt(std::string_view word, int& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// A tab separates the fields of a pref and a newline ends a record, so neither may appear raw
// inside a key or value. The backslash is doubled so that Unescape can tell a written \t from a
// backslash followed by a t.
std::string Escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// The reverse of Escape, and strict: an unknown escape fails. On failure out holds the part
// decoded so far.
bool Unescape(std::string_view s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    // A backslash at the very end has nothing to escape.
    if (++i == s.size()) return false;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return false;
    }
  }
  return true;
}

// Empty words are kept: "a  b" gives three words, and a pref with an empty string value still has
// its four fields. Even an empty line gives one word, so w[0] exists for every caller. The words
// are views into line and live only as long as its text.
std::vector<std::string_view> Split(std::string_view line, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    const size_t at = line.find(sep, start);
    if (at == std::string_view::npos) {
      out.push_back(line.substr(start));
      return out;
    }
    out.push_back(line.substr(start, at - start));
    start = at + 1;
  }
}

// Only strings need escaping among the values, since a number's text holds no separator. The type
// word has to be one HeaderLine accepts: int, float or string.
std::string PrefLine(const std::string& key, const PrefValue& value) {
  std::string v;
  if (const int* i = std::get_if<int>(&value)) v = std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) v = Num(*f);
  if (const std::string* s = std::get_if<std::string>(&value)) v = Escape(*s);
  return "pref\t" + std::string(PrefTypeName(value)) + "\t" + Escape(key) + "\t" + v + "\n";
}

// Sources and moves are stored as their enum numbers, so renumbering either enum changes what
// existing replays mean.
std::string EventLine(const QueuedInput::Event& e) {
  using Kind = QueuedInput::Kind;
  const std::string src = std::to_string(static_cast<int>(e.source));
  const std::string at = Num(e.position.x) + " " + Num(e.position.y);
  switch (e.kind) {
    case Kind::Down: return "down " + src + " " + at + "\n";
    case Kind::Up: return "up " + src + " " + at + "\n";
    case Kind::Move: return "move " + at + "\n";
    case Kind::Back: return "back\n";
    case Kind::Key: return "key " + Escape(e.key) + "\n";
    case Kind::Focus: return "focus " + std::to_string(static_cast<int>(e.move)) + "\n";
    case Kind::Pause: return "pause\n";
    case Kind::Away: return std::string("away ") + (e.on ? "1" : "0") + "\n";
  }
  // Reached only by a kind without a case above; Latched then adds nothing for it.
  return {};
}

// Guards the cast from a number in the file to a Source. Each value is a single bit, so a
// combination such as 3 is refused.
bool ValidSource(int s) { return s == 1 || s == 2 || s == 4 || s == 8 || s == 16 || s == 32; }
constexpr int kMoves = 6;  // Input::Move's values

// One line of the header or the frames; false with error set when it is not one.
class Parser {
 public:
  explicit Parser(Replay& r) : r_(r) {}

  // Handles one line without its newline. The caller must stop at the first false, as r_ may then
  // be half filled.
  bool Line(std::string_view line, std::string& error) {
    // Keys and string values of prefs may contain spaces, so those lines are split at tabs and the
    // rest at spaces.
    std::vector<std::string_view> w = Split(line, line.starts_with("pref\t") ? '\t' : ' ');
    // SDL's key names may hold spaces ("Left Shift"): a key is the whole rest of its line.
    if (inFrames_ && line.starts_with("key ")) w = {line.substr(0, 3), line.substr(4)};
    const std::string_view verb = w[0];
    if (!inFrames_) return HeaderLine(verb, w, error);
    if (verb == "f") {
      ReplayFrame f;
      // A duration of 0 is accepted; only negative ones are refused.
      if (w.size() != 2 || !ReadFloat(w[1], f.dt) || f.dt < 0) return Fail(error, "expected 'f <seconds>'");
      r_.frames.push_back(std::move(f));
      return true;
    }
    // An event has no frame number of its own: it belongs to the "f" line last read, so there must
    // be one.
    if (r_.frames.empty()) return Fail(error, "an input event before the first frame");
    QueuedInput::Event e;
    using Kind = QueuedInput::Kind;
    int src = 0;
    if (verb == "down" || verb == "up") {
      e.kind = verb == "down" ? Kind::Down : Kind::Up;
      if (w.size() != 4 || !ReadInt(w[1], src) || !ValidSource(src) || !ReadFloat(w[2], e.position.x) ||
          !ReadFloat(w[3], e.position.y))
        return Fail(error, std::string(verb) + " takes a source (1, 2, 4, 8, 16 or 32) and a position x y");
      e.source = static_cast<QueuedInput::Source>(src);
    } else if (verb == "move") {
      e.kind = Kind::Move;
      if (w.size() != 3 || !ReadFloat(w[1], e.position.x) || !ReadFloat(w[2], e.position.y))
        return Fail(error, "move takes a position x y");
    } else if (verb == "back") {
      e.kind = Kind::Back;
      if (w.size() != 1) return Fail(error, "back takes nothing after it");
    } else if (verb == "focus") {
      e.kind = Kind::Focus;
      int m = -1;
      if (w.size() != 2 || !ReadInt(w[1], m) || m < 0 || m >= kMoves) return Fail(error, "focus takes a move from 0 to 5");
      e.move = static_cast<Input::Move>(m);
    } else if (verb == "pause") {
      e.kind = Kind::Pause;
      if (w.size() != 1) return Fail(error, "pause takes nothing after it");
    } else if (verb == "away") {
      e.kind = Kind::Away;
      if (w.size() != 2 || (w[1] != "0" && w[1] != "1")) return Fail(error, "away takes 0 or 1");
      e.on = w[1] == "1";
    } else if (verb == "key") {
      e.kind = Kind::Key;
      if (w.size() != 2 || !Unescape(w[1], e.key) || e.key.empty()) return Fail(error, "key takes one key name");
    } else {
      return Fail(error, "unknown record '" + std::string(verb) + "'");
    }
    // Added only once the whole record has been checked, in the order of the file, which is the
    // order of playback.
    r_.frames.back().events.push_back(std::move(e));
    return true;
  }

  // Catches what no single line can show. A header followed by no frames at all is still accepted.
  bool Finished(std::string& error) const {
    if (!inFrames_) return Fail(error, "the header never ends (no 'frames' line)");
    if (r_.header.version.empty()) return Fail(error, "the header names no version");
    return true;
  }

 private:
  static bool Fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
  }

  // After the magic line the records may come in any order up to "frames". A repeated one replaces
  // the earlier value, except that lang adds to the list. A known verb with the wrong number of
  // words falls through to the "unknown header record" error.
  bool HeaderLine(std::string_view verb, const std::vector<std::string_view>& w, std::string& error) {
    ReplayHeader& h = r_.header;
    if (!sawMagic_) {
      if (w.size() != 3 || verb != "sledrun" || w[1] != "replay" || w[2] != "1")
        return Fail(error, "not a sledrun replay (its first line is not '" + std::string(kMagic) + "')");
      sawMagic_ = true;
      return true;
    }
    if (verb == "version" && w.size() == 2) {
      h.version = std::string(w[1]);
    } else if (verb == "level" && w.size() == 2) {
      int n = 0;
      // A '-' leaves h.level empty, which is not the same as level 0.
      if (w[1] != "-" && !ReadInt(w[1], n)) return Fail(error, "level takes a number or '-'");
      if (w[1] != "-") h.level = n;
    } else if (verb == "rider" && w.size() == 2) {
      if (!ReadInt(w[1], h.charID)) return Fail(error, "rider takes a number");
    } else if (verb == "devkeys" && w.size() == 2 && (w[1] == "0" || w[1] == "1")) {
      h.devKeys = w[1] == "1";
    } else if (verb == "screen" && w.size() == 3) {
      if (!ReadFloat(w[1], h.screen.x) || !ReadFloat(w[2], h.screen.y) || h.screen.x <= 0 || h.screen.y <= 0)
        return Fail(error, "screen takes a width and a height in pixels");
    } else if (verb == "lang") {
      for (size_t i = 1; i < w.size(); ++i)
        if (!w[i].empty()) h.languages.emplace_back(w[i]);
    } else if (verb == "pref" && w.size() == 4) {
      std::string key, text;
      if (!Unescape(w[2], key) || !Unescape(w[3], text)) return Fail(error, "a pref's key or value is badly escaped");
      if (w[1] == "int") {
        int v = 0;
        if (!ReadInt(text, v)) return Fail(error, "an int pref that is no integer");
        h.prefs[key] = v;
      } else if (w[1] == "float") {
        float v = 0;
        if (!ReadFloat(text, v)) return Fail(error, "a float pref that is no number");
        h.prefs[key] = v;
      } else if (w[1] == "string") {
        h.prefs[key] = text;
      } else {
        return Fail(error, "a pref's type is int, float or string");
      }
    } else if (verb == "frames" && w.size() == 1) {
      // The screen record accepts only sides above 0, so a width that is not positive here means
      // no such record was read.
      if (h.screen.x <= 0) return Fail(error, "the header names no screen");
      // There is no way back: from the next line on, header records are errors.
      inFrames_ = true;
    } else {
      return Fail(error, "unknown header record '" + std::string(verb) + "'");
    }
    return true;
  }

  Replay& r_;
  // Set by the first non-empty line, before which nothing else is accepted; inFrames_ can only
  // follow it.
  bool sawMagic_ = false;
  bool inFrames_ = false;
};

}  // namespace

// Stops at the first bad line, leaving in replay whatever was read before it.
ReplayParse ParseReplay(const std::string& text) {
  ReplayParse result;
  Parser parser(result.replay);
  int lineNo = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // The last line may lack its newline.
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Skipped after counting, so that errorLine still matches what an editor shows.
    if (line.empty()) continue;
    if (!parser.Line(line, result.error)) {
      result.errorLine = lineNo;
      return result;
    }
  }
  if (!parser.Finished(result.error)) result.errorLine = lineNo;
  return result;
}

ReplayParse LoadReplay(const std::string& path) {
  // Binary, to match the writer's "wb": the bytes are read as they were written on every platform.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // errorLine stays 0, since no line is to blame.
    ReplayParse r;
    r.error = "cannot read the replay";
    return r;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseReplay(ss.str());
}

std::string ForeignVersionMessage(const std::string& path, const std::string& recordedBy) {
  return path + " was recorded by sledrun " + recordedBy + "; this is sledrun " + SLEDRUN_VERSION +
         ", which would not ride it the same way, so it is not replayed";
}

void ReplayInput::NewFrame(double realSeconds) {
  if (next_ < frames_.size()) {
    // The events must be queued before the base class's NewFrame runs, or they would miss the
    // frame they were recorded in. They are moved out, so a ReplayInput plays only once.
    for (QueuedInput::Event& e : frames_[next_].events) Push(std::move(e));
    // From here NextFrameTime speaks of the following frame, so a caller needing this frame's
    // duration has to ask before NewFrame. Past the last frame no events are added, but the base
    // class still gets its call.
    ++next_;
  }
  QueuedInput::NewFrame(realSeconds);
}

// The "frames" line must come last, after the screen record it depends on. whyNot may be null.
bool ReplayWriter::Open(const std::string& path, const ReplayHeader& h, std::string* whyNot) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    if (whyNot) *whyNot = "cannot create " + path;
    return false;
  }
  std::string out = std::string(kMagic) + "\n";
  out += "version " + h.version + "\n";
  out += "level " + (h.level ? std::to_string(*h.level) : std::string("-")) + "\n";
  out += "rider " + std::to_string(h.charID) + "\n";
  out += std::string("devkeys ") + (h.devKeys ? "1" : "0") + "\n";
  out += "screen " + Num(h.screen.x) + " " + Num(h.screen.y) + "\n";
  out += "lang";
  for (const std::string& l : h.languages) out += " " + l;
  out += "\n";
  for (const auto& [key, value] : h.prefs) out += PrefLine(key, value);
  out += "frames\n";
  std::fwrite(out.data(), 1, out.size(), file_);
  // Pushed out at once, so that a run killed in its first second still leaves a complete header.
  std::fflush(file_);
  return true;
}

ReplayWriter::~ReplayWriter() { Close(); }

// Only buffers the line. It has to come before Latched, because the parser gives events to the "f"
// line above them.
void ReplayWriter::BeginFrame(float dt) {
  if (!file_) return;
  pending_ += "f " + Num(dt) + "\n";
}

// Has to be called for every frame, even with no events, because the calls are what is counted:
// the first 119 only add to pending_, and the 120th writes it all and starts over.
void ReplayWriter::Latched(const std::vector<QueuedInput::Event>& events) {
  if (!file_) return;
  for (const QueuedInput::Event& e : events) pending_ += EventLine(e);
  if (++unflushed_ < kFlushEveryFrames) return;
  std::fwrite(pending_.data(), 1, pending_.size(), file_);
  std::fflush(file_);
  pending_.clear();
  unflushed_ = 0;
}

// Writes the frames still waiting. With file_ null afterwards, a second Close, such as the
// destructor's, returns at once, and BeginFrame and Latched do nothing.
void ReplayWriter::Close() {
  if (!file_) return;
  std::fwrite(pending_.data(), 1, pending_.size(), file_);
  std::fclose(file_);
  file_ = nullptr;
  pending_.clear();
}

}  // namespace sledrun
