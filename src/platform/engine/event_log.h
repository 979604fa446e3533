// The --events stream: one JSON object per line, each with the real time "t" and the event name "ev".
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace sledrun {

struct Time;

class EventLog {
 public:
  // Builds one line; fields appear in the order they are added, after "t" and "ev".
  class Line {
   public:
    explicit Line(std::string_view ev);
    Line& Str(std::string_view key, std::string_view value);
    Line& Num(std::string_view key, double value);
    Line& Int(std::string_view key, long long value);
    Line& Bool(std::string_view key, bool value);
    Line& Raw(std::string_view key, std::string_view json);  // value already JSON

   private:
    friend class EventLog;
    void Key(std::string_view key);
    std::string ev_;
    std::string fields_;
  };

  EventLog() = default;  // disabled: Emit does nothing
  EventLog(std::FILE* out, const Time* time) : out_(out), time_(time) {}
  bool enabled() const { return out_ != nullptr; }
  void Emit(const Line& line);

  static std::string Quote(std::string_view s);

 private:
  std::FILE* out_ = nullptr;
  const Time* time_ = nullptr;
};

}  // namespace sledrun
