// Two languages: the device's language picks each text's wording when the text is created, "\n" typed as
// two characters breaks the line, LangMesh picks its lettering and VkHider hides its element for English.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "case_name.h"
#include "platform/engine/mesh.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/headless/recorded_device.h"
#include "platform/sdl/sdl_device.h"
#include "ui/lang.h"
#include "ui/lang_mesh.h"
#include "ui/vk_hider.h"

namespace sledrun {
namespace {

// Checks the choice between English and Russian from the language rule up to the elements that
// depend on it. Table cases feed language codes to the rule itself; the scene tests set a recorded
// device's languages, create elements and read what they show. The order matters there, because a
// text picks its wording when it is created. The last fixture changes the process environment to
// see what the SDL device reports, and puts it back afterwards.
struct RuleCase {
  const char* language;
  bool russian;
};

class LanguageRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LanguageRule, RussianForRussianUkrainianAndBelarusian) {
  EXPECT_EQ(Lang::IsRussian(GetParam().language), GetParam().russian);
}

// The code is matched as a whole and in either case: what follows an underscore, hyphen, dot or at
// sign is ignored, while "rue" is a different language and not "ru" with a tail. Bulgarian, though
// written in Cyrillic, gets English.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageRule,
                         ::testing::Values(RuleCase{"ru_RU", true}, RuleCase{"ru", true}, RuleCase{"RU-ru", true},
                                           RuleCase{"ru_RU.UTF-8", true}, RuleCase{"uk_UA", true},
                                           RuleCase{"be_BY", true}, RuleCase{"be@latin", true}, RuleCase{"en_US", false},
                                           RuleCase{"de_DE", false}, RuleCase{"C", false}, RuleCase{"", false},
                                           RuleCase{"rue", false}, RuleCase{"bg_BG", false}),
                         [](const auto& info) {
                           const std::string_view language = info.param.language;
                           // gtest does not accept an empty test name, so the empty language needs
                           // a name of its own.
                           return language.empty() ? std::string("no_language") : testing::CaseName(language);
                         });

class LangTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Services s;
    s.device = &device;
    scene = std::make_unique<Scene>(s);
  }
  // A text element with a Lang as the scene author makes one: both wordings set before it wakes.
  Lang* AuthoredText(const char* eng, const char* rus, bool withText = true) {
    // Building inside Instantiate keeps the object asleep until the function returns, so Lang
    // wakes with both wordings in place. Added to a live object it would wake at once and find
    // them empty.
    Object* o = nullptr;
    scene->Instantiate([&](Scene& sc) {
      o = sc.CreateObject("txt_Authored");
      o->AddComponent<RectTransform>()->SetSizeDelta({600, 200});
      if (withText) o->AddComponent<Text>()->text = "authored placeholder";
      Lang* l = o->AddComponent<Lang>();
      l->eng = eng;
      l->rus = rus;
      return o;
    });
    return o->GetComponent<Lang>();
  }
  // Declared before the scene, which holds a pointer to it, so the device is destroyed after the
  // scene.
  RecordedDevice device;
  std::unique_ptr<Scene> scene;
};

struct DeviceCase {
  std::vector<std::string> languages;
  bool russian;
};

// LangTest already derives from the gtest base class, so this adds the parameter interface alone.
class LangByDevice : public LangTest, public ::testing::WithParamInterface<DeviceCase> {};

// Sets the languages first, then creates a text, a link and a title, as each reads the language
// for itself. The text and the title have chosen by the time they are created; the link needs one
// frame before it hides.
TEST_P(LangByDevice, ShowsTheDevicesWordingAndKeepsTheLinkOnlyForRussian) {
  device.SetPreferredLanguages(GetParam().languages);
  Lang* lang = AuthoredText("TAP TO START", "НАЖМИ, ЧТОБЫ НАЧАТЬ");
  const std::string expected = GetParam().russian ? "НАЖМИ, ЧТОБЫ НАЧАТЬ" : "TAP TO START";
  EXPECT_EQ(lang->mainString, expected);
  EXPECT_EQ(lang->txt->text, expected);

  Object* link = scene->CreateObject("btn_Vk");
  link->AddComponent<VkHider>();
  auto eng = std::make_shared<Mesh>(), rus = std::make_shared<Mesh>();
  Object* title = nullptr;
  scene->Instantiate([&](Scene& sc) {
    title = sc.CreateObject("go_Title");
    title->AddComponent<MeshRenderer>();
    auto* lm = title->AddComponent<LangMesh>();
    lm->engMesh = eng;
    lm->rusMesh = rus;
    return title;
  });
  // Compares the shared pointers, as two empty meshes could not be told apart by their content.
  EXPECT_EQ(title->GetComponent<MeshRenderer>()->mesh, GetParam().russian ? rus : eng);
  EXPECT_TRUE(link->activeSelf()) << "it acts before its first frame, not at once";
  scene->Frame(1 / 60.0f);
  EXPECT_EQ(link->activeSelf(), GetParam().russian);
}

// Only the first language counts: German before Russian gives English. An empty list gives English
// too.
INSTANTIATE_TEST_SUITE_P(Devices, LangByDevice,
                         ::testing::Values(DeviceCase{{"ru_RU"}, true}, DeviceCase{{"uk_UA", "en_US"}, true},
                                           DeviceCase{{"be_BY"}, true}, DeviceCase{{"de_DE", "ru_RU"}, false},
                                           DeviceCase{{"en_GB"}, false}, DeviceCase{{}, false}),
                         [](const auto& info) {
                           // The order matters (the first language wins), so the name keeps it.
                           std::string name;
                           for (const std::string& language : info.param.languages)
                             name += (name.empty() ? "" : "_then_") + testing::CaseName(language);
                           return name.empty() ? std::string("no_languages") : name;
                         });

TEST_F(LangTest, WithoutADeviceTheGameSpeaksEnglish) {
  // Replaces the fixture's scene with one that has no services, so there is no device to ask.
  scene = std::make_unique<Scene>();
  EXPECT_EQ(AuthoredText("GO!", "ВПЕРЕД!")->txt->text, "GO!");
}

// The raw strings hold a backslash and an n as two characters. The expanded wording is written
// back to its field, so the second Init() finds nothing left to replace. In the string with two
// backslashes before the n, the first one stays and the second forms the line break with the n;
// the backslash at the very end stays as well.
TEST_F(LangTest, BackslashNBreaksTheLineOnceAndForAll) {
  for (const char* language : {"en", "ru"}) {
    SCOPED_TRACE(language);
    device.SetPreferredLanguages({language});
    Lang* lang = AuthoredText(R"(TAP TO\nSTART OVER)", R"(НАЖМИ,\nЧТОБЫ\nНАЧАТЬ)");
    const bool ru = std::string(language) == "ru";
    const std::string shown = ru ? "НАЖМИ,\nЧТОБЫ\nНАЧАТЬ" : "TAP TO\nSTART OVER";
    EXPECT_EQ(lang->txt->text, shown);
    EXPECT_EQ(ru ? lang->rus : lang->eng, shown) << "the chosen wording is stored back";
    EXPECT_EQ(ru ? lang->eng : lang->rus, ru ? R"(TAP TO\nSTART OVER)" : R"(НАЖМИ,\nЧТОБЫ\nНАЧАТЬ)")
        << "the other one is left as it was";
    EXPECT_EQ(lang->txt->Lines().size(), ru ? 3u : 2u);
    lang->Init();
    EXPECT_EQ(lang->txt->text, shown);
  }
  // Only a backslash followed by n: others stay, and a real line break passes through.
  EXPECT_EQ(Lang::ExpandLineBreaks(R"(a\tb\\nc\)"), "a\\tb\\\nc\\");
  EXPECT_EQ(Lang::ExpandLineBreaks("one\ntwo"), "one\ntwo");
}

// Even on a Russian device mainString stays English with its backslash in place: without a text
// neither the choice nor the expansion takes place.
TEST_F(LangTest, WithoutATextElementNothingChanges) {
  device.SetPreferredLanguages({"ru_RU"});
  Lang* lang = AuthoredText(R"(A\nB)", R"(А\nБ)", false);
  EXPECT_EQ(lang->txt, nullptr);
  EXPECT_EQ(lang->mainString, R"(A\nB)") << "the English wording as written";
  EXPECT_EQ(lang->rus, R"(А\nБ)");
}

// Shows the order for a text made in a running scene: add Lang, set both wordings, then call
// Init() by hand, since the waking has already passed with the fields empty.
TEST_F(LangTest, ATextMadeAtRunTimeIsFilledAfterwards) {
  device.SetPreferredLanguages({"ru"});
  Object* o = scene->CreateObject("LevelNameLabel");
  o->AddComponent<RectTransform>();
  Text* text = o->AddComponent<Text>();
  Lang* lang = o->AddComponent<Lang>();  // wakes at once, with nothing to say yet
  EXPECT_EQ(text->text, "");
  lang->eng = "LEVEL " + std::to_string(7 + 1);
  lang->rus = "УРОВЕНЬ " + std::to_string(7 + 1);
  lang->Init();
  EXPECT_EQ(text->text, "УРОВЕНЬ 8");
}

// Changing the device's language afterwards does not reach a text that already exists; the first
// one keeps its English.
TEST_F(LangTest, TheLanguageIsReadWhenEachTextIsCreated) {
  device.SetPreferredLanguages({"en_US"});
  Lang* before = AuthoredText("PAUSE", "ПАУЗА");
  device.SetPreferredLanguages({"ru_RU"});
  Lang* after = AuthoredText("PAUSE", "ПАУЗА");
  EXPECT_EQ(before->txt->text, "PAUSE");
  EXPECT_EQ(after->txt->text, "ПАУЗА");
}

// The SDL backend reads the system's preferred locales, on Linux from LANG and LANGUAGE.
class SystemLocale : public ::testing::Test {
 protected:
  // Copies the values, because a later setenv may invalidate what getenv returned. An unset
  // variable is saved as nullopt, so that TearDown removes it again instead of leaving it empty.
  void SetUp() override {
    for (const char* v : {"LANG", "LANGUAGE"})
      if (const char* old = std::getenv(v)) saved_.emplace_back(v, old);
      else saved_.emplace_back(v, std::nullopt);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  // A null language removes LANGUAGE, so a value from the shell or the case before cannot add
  // languages to the list.
  static void Set(const char* lang, const char* language) {
    setenv("LANG", lang, 1);
    language ? setenv("LANGUAGE", language, 1) : unsetenv("LANGUAGE");
  }

 private:
  // Plain pointers are enough for the names, as they point to string literals.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(SystemLocale, LangAndLanguageDecide) {
  struct Case {
    const char* lang;
    const char* language;
    bool russian;
  };
  // The locale "C" names no language, so alone it gives English, and with LANGUAGE set to "uk:en"
  // the first entry there, Ukrainian, decides.
  for (const Case& c : {Case{"ru_RU.UTF-8", nullptr, true}, Case{"C", nullptr, false}, Case{"en_US.UTF-8", nullptr, false},
                        Case{"C", "uk:en", true}, Case{"be_BY.UTF-8", nullptr, true}}) {
    SCOPED_TRACE(std::string(c.lang) + " / " + (c.language ? c.language : "-"));
    Set(c.lang, c.language);
    SdlDevice device;
    EXPECT_EQ(Lang::IsRussian(device.SystemLanguage()), c.russian) << device.SystemLanguage();
  }
  Set("ru_RU.UTF-8", nullptr);
  // The encoding after the dot is dropped from the reported language.
  EXPECT_EQ(SdlDevice().SystemLanguage(), "ru_RU");
  Set("C", nullptr);
  EXPECT_TRUE(SdlDevice().PreferredLanguages().empty());
}

}  // namespace
}  // namespace sledrun
