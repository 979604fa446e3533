// JSON text is written by hand: the lines are flat and few, and a library would be a dependency for nothing.
#include "platform/engine/event_log.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/time.h"

namespace sledrun {

std::string EventLog::Quote(std::string_view s) {
  std::string out = "\"";
  // Read as unsigned, the bytes of multi-byte UTF-8 characters stay above 0x20 and pass through
  // unchanged; as negative chars they would be taken for control characters.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

EventLog::Line::Line(std::string_view ev) : ev_(ev) {}

void EventLog::Line::Key(std::string_view key) {
  // The comma can come first without a check because Emit puts "t" and "ev" ahead of the fields.
  fields_ += ',';
  fields_ += Quote(key);
  fields_ += ':';
}

EventLog::Line& EventLog::Line::Str(std::string_view key, std::string_view value) {
  Key(key);
  fields_ += Quote(value);
  return *this;
}

EventLog::Line& EventLog::Line::Num(std::string_view key, double value) {
  Key(key);
  if (!std::isfinite(value)) {
    fields_ += "null";  // JSON has no NaN or infinity
    return *this;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", value);
  // Trim trailing zeros so that 92 reads 92 and 0.5 reads 0.5.
  std::string text = buf;
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    // The loop stops at the point, so 100.0000 becomes "100." and then "100", keeping its own
    // zeros.
    if (text.back() == '.') text.pop_back();
  }
  // A tiny negative such as -0.00001 prints as -0.0000 and is trimmed to "-0".
  if (text == "-0") text = "0";
  fields_ += text;
  return *this;
}

EventLog::Line& EventLog::Line::Int(std::string_view key, long long value) {
  Key(key);
  fields_ += std::to_string(value);
  return *this;
}

EventLog::Line& EventLog::Line::Bool(std::string_view key, bool value) {
  Key(key);
  fields_ += value ? "true" : "false";
  return *this;
}

EventLog::Line& EventLog::Line::Raw(std::string_view key, std::string_view json) {
  Key(key);
  // Goes in verbatim, so a line break inside the value would split the event over two lines of the
  // stream.
  fields_ += json;
  return *this;
}

void EventLog::Emit(const Line& line) {
  if (!out_) return;
  char t[32];
  // Without a clock the line is still written, stamped 0.0000.
  std::snprintf(t, sizeof t, "%.4f", time_ ? time_->realtimeSinceStartup : 0.0);
  std::string text = "{\"t\":";
  text += t;
  text += ",\"ev\":";
  text += Quote(line.ev_);
  text += line.fields_;
  text += "}\n";
  std::fwrite(text.data(), 1, text.size(), out_);
  // Flushing per event lets a reader follow the stream live and keeps the lines already written if
  // the process dies.
  std::fflush(out_);
}

}  // namespace sledrun
