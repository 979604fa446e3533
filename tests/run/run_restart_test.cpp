// The start of a run (the title's fade and the level's name) and the restart from the pause screen.
#include <gtest/gtest.h>

#include "core/pref_keys.h"
#include "platform/engine/material.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "ui/level_name_label.h"
#include "ui/run_world.h"

namespace sledrun {
namespace {

std::vector<Object*> LevelLabels(RunWorld& w) {
  std::vector<Object*> out;
  // A label being destroyed can still be listed as a child; leaving it out keeps the count to the
  // labels that stay.
  for (Object* child : w.menu().scr_Game->children())
    if (child->GetComponent<LevelNameLabel>() && !child->IsDestroying()) out.push_back(child);
  return out;
}

TEST(RunStartAndRestart, TheStartControlSwapsTheScreensFadesTheTitleAndNamesTheLevel) {
  RunWorld w(2);
  w.TapNow("btn_TapToStart");
  EXPECT_EQ(w.g().gameState, State::game);
  EXPECT_TRUE(w.body().simulated);
  EXPECT_FALSE(w.menu().scr_Main->GetComponent<CanvasGroup>()->interactable) << "on its way out";
  auto& title = *w.g().data->colorizedMaterials.mat_Title;
  // The title fades over half a second, so 0.25 s in, its value is halfway from 1 to 0.
  w.Seconds(0.25);
  EXPECT_NEAR(title.GetFloat("_Fade"), 0.5f, 0.02f);
  EXPECT_TRUE(w.menu().go_Title->activeSelf());
  w.Seconds(0.3);
  EXPECT_FLOAT_EQ(title.GetFloat("_Fade"), 0);
  EXPECT_FALSE(w.menu().go_Title->activeSelf());
  EXPECT_FALSE(w.Active(w.menu().scr_Main));
  EXPECT_TRUE(w.Shown(w.menu().scr_Game));

  const auto labels = LevelLabels(w);
  ASSERT_EQ(labels.size(), 1u);
  Text& text = *labels[0]->GetComponent<Text>();
  auto& rt = *labels[0]->GetComponent<RectTransform>();
  EXPECT_EQ(text.text, "LEVEL 3");
  EXPECT_EQ(rt.anchoredPosition(), (Vec2{0, 330}));
  // 0.25 + 0.3 = 0.55 s have passed, so the alpha is 0.55 of its first target 0.357, about 0.196.
  EXPECT_NEAR(text.color.a, 0.357f * 0.55f, 0.01f) << "fading in over the first second";
  // At 2.55 s the label rests at 0.357; by 4.55 s it has risen from 330 to 470, shrunk to 0.28 and
  // settled at an alpha of 0.41.
  w.Seconds(2);
  EXPECT_NEAR(text.color.a, 0.357f, 1e-4);
  w.Seconds(2);
  EXPECT_FLOAT_EQ(rt.anchoredPosition().y, 470);
  EXPECT_NEAR(labels[0]->localScale().x, 0.28f, 1e-4);
  EXPECT_NEAR(text.color.a, 0.41f, 1e-4);
}

TEST(RunStartAndRestart, TheLevelsNameFollowsTheDeviceLanguageAndOnlyTheLatestStays) {
  RunWorld w(0, "uk_UA");
  w.gc().StartGame();
  // The second start must replace the first one's label; the frame after it lets the removal take
  // effect. The uk_UA device gets the Russian wording.
  w.gc().StartGame();
  w.Frame();
  const auto labels = LevelLabels(w);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->GetComponent<Text>()->text, "УРОВЕНЬ 1");
}

TEST(RunStartAndRestart, RestartFromThePauseScreenBuildsTheSameLevelAgainWithTheSoundBack) {
  RunWorld w(0);
  const float finishPosX = w.level().finishPosX;
  w.StartRun();
  w.Seconds(1);
  w.TapNow("btn_Pause");
  w.Seconds(0.3);
  ASSERT_EQ(w.g().gameState, State::pause);
  // The mute and the stopped clock are confirmed first, otherwise finding both back at 1 after the
  // restart would prove nothing.
  ASSERT_EQ(w.audio().MasterVolume(), 0);
  ASSERT_EQ(w.scene().time().timeScale, 0);
  // A Ref tests false once its object is destroyed, so it can be checked after the rebuild, when a
  // plain pointer would dangle.
  const Ref<Player> before = w.g().player;

  w.TapNow("btn_Restart");
  // The restart takes the same game-over path as a crash, which is why the coin record is saved
  // here too.
  EXPECT_EQ(w.g().gameState, State::gameOver);
  EXPECT_EQ(w.audio().MasterVolume(), 1) << "restored at once";
  EXPECT_EQ(w.scene().time().timeScale, 1) << "from the first frame of the game-over sequence";
  EXPECT_TRUE(w.prefs().HasKey(PrefKeys::kCoinsArray));
  w.Seconds(0.2);
  EXPECT_FALSE(w.Active(w.menu().scr_Pause));
  EXPECT_FALSE(w.Active(w.menu().scr_Game));

  ASSERT_TRUE(w.RunUntil([&] { return w.Shown(w.menu().scr_Main); }, 3));
  EXPECT_FALSE(before) << "the old rider is gone";
  EXPECT_EQ(w.EventLines("level", {"\"num\":0"}).size(), 2u);
  // The same finish position shows that the second build repeats the road and not only the level
  // number.
  EXPECT_FLOAT_EQ(w.level().finishPosX, finishPosX);
  EXPECT_EQ(w.g().gameState, State::menu);
  EXPECT_EQ(w.audio().MasterVolume(), 1);
  EXPECT_TRUE(w.menu().go_Title->activeSelf());
}

TEST(RunStartAndRestart, AfterAFinishedLevelTheNextStartUpNamesTheNextLevel) {
  for (const char* language : {"en_US", "ru_RU"}) {
    SCOPED_TRACE(language);
    // The store is declared outside the inner block so that it outlives the first world; the
    // second world then starts from nothing but what was saved.
    MemoryPreferences store;
    {
      RunWorld first(0, language, &store);
      first.StartRun();
      first.PlaceRider(first.level().finishPosX - 8);
      ASSERT_TRUE(first.RunUntil([&] { return first.g().gameState == State::finish; }, 2));
    }
    EXPECT_EQ(store.GetInt(PrefKeys::kCurrentLevel), 1);
    // With -1 no level is imposed and the saved one counts: the stored 1 must come up as level 2
    // on the label.
    RunWorld next(-1, language, &store);
    next.TapNow("btn_TapToStart");
    const auto labels = LevelLabels(next);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->GetComponent<Text>()->text, std::string(language) == "ru_RU" ? "УРОВЕНЬ 2" : "LEVEL 2");
  }
}

}  // namespace
}  // namespace sledrun
