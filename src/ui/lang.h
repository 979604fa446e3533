// Lang: the two wordings of one interface text, English and Russian. The device's language picks one
// when the text is created; "\n" written as two characters in a wording stands for a line break.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace sledrun {

class Scene;
class Text;

class Lang : public Component {
 public:
  std::string mainString;  // the wording in force after Init
  std::string eng;
  std::string rus;
  Ref<Text> txt;  // the text on the same object, fetched by Init

  // Applies the wording for the device's language to the text. Runs when the component is created;
  // code that adds one fills eng and rus afterwards and calls it again.
  void Init();

  void Awake() override { Init(); }

  // The language rule: Russian for a system language of Russian, Ukrainian or Belarusian ("ru_RU",
  // "uk", "be-BY", "ru_RU.UTF-8"), English for any other and for none.
  static bool IsRussian(std::string_view systemLanguage);
  // The rule applied to the scene's device; English when the scene has none.
  static bool UsesRussian(Scene& scene);
  // Every two-character sequence backslash-n replaced by a line break.
  static std::string ExpandLineBreaks(std::string_view wording);
};

}  // namespace sledrun
