// Choosing a wording by the device's language.
#include "ui/lang.h"

#include <algorithm>
#include <cctype>

#include "platform/device.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"

namespace sledrun {

bool Lang::IsRussian(std::string_view language) {
  // The language code is what comes before the country, encoding or modifier.
  const size_t end = language.find_first_of("_-.@");
  // Without a separator, end is npos and substr takes the whole name; "ru_RU.UTF-8" gives "ru". An
  // empty name gives an empty code, which matches nothing and so means English.
  std::string code(language.substr(0, end));
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  return code == "ru" || code == "uk" || code == "be" || code == "rus" || code == "ukr" || code == "bel";
}

bool Lang::UsesRussian(Scene& scene) {
  const Device* device = scene.services().device;
  return device && IsRussian(device->SystemLanguage());
}

std::string Lang::ExpandLineBreaks(std::string_view wording) {
  std::string out;
  out.reserve(wording.size());
  for (size_t i = 0; i < wording.size(); ++i) {
    // A backslash that ends the wording has no character after it and is copied as it is.
    if (wording[i] == '\\' && i + 1 < wording.size() && wording[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += wording[i];
    }
  }
  return out;
}

void Lang::Init() {
  txt = gameObject().GetComponent<Text>();
  mainString = eng;
  if (!txt) return;
  // Taken by reference, so the expanded wording is written back into rus or eng; a repeated Init
  // finds no sequence left to replace.
  std::string& wording = UsesRussian(scene()) ? rus : eng;
  wording = ExpandLineBreaks(wording);
  mainString = wording;
  txt->text = mainString;
}

}  // namespace sledrun
