// Log lines go to stderr unless a sink is installed.
#include "platform/log.h"

#include <cstdio>
#include <string>

namespace sledrun {
namespace {
std::function<void(std::string_view)>& Sink() {
  static std::function<void(std::string_view)> sink;
  return sink;
}
}  // namespace

void LogLine(std::string_view line) {
  if (Sink()) {
    Sink()(line);
    return;
  }
  std::string text = "sledrun: ";
  text.append(line);
  text.push_back('\n');
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void SetLogSink(std::function<void(std::string_view)> sink) { Sink() = std::move(sink); }

}  // namespace sledrun
