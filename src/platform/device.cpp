// The checks every device backend shares: which addresses may be opened, and the quit request.
#include "platform/device.h"

#include <algorithm>
#include <cctype>

#include "platform/log.h"

namespace sledrun {

std::string Device::SystemLanguage() const {
  const std::vector<std::string> all = PreferredLanguages();
  return all.empty() ? std::string() : all.front();
}

bool Device::IsOpenableAddress(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size()) return false;
  const bool scheme = std::equal(kScheme.begin(), kScheme.end(), url.begin(), [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
  if (!scheme) return false;
  // The address reaches a helper program as one argument: nothing in it may split or end it.
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; }))
    return false;
  const std::string_view rest = url.substr(kScheme.size());
  return !rest.empty() && rest.front() != '/';
}

bool Device::OpenURL(std::string_view url) {
  if (!IsOpenableAddress(url)) {
    LogLine("not opening an address that is not https: " + std::string(url.substr(0, 80)));
    return false;
  }
  return Open(std::string(url));
}

void Device::Quit() {
  quitRequested_ = true;
  OnQuit();
}

}  // namespace sledrun
