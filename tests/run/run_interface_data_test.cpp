// The run keeps no interface position or wording of its own: what the scene author puts in Data is what
// the player sees, wherever the run places or writes something itself.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "ui/run_world.h"

namespace sledrun {
namespace {

float StartOverY(RunWorld& w) {
  return w.menu().txt_TapToStartOver->gameObject().GetComponent<RectTransform>()->anchoredPosition().y;
}

TEST(RunInterfaceData, TheLevelsTitleIsPlacedAndWordedFromData) {
  for (const char* language : {"en_US", "ru_RU"}) {
    SCOPED_TRACE(language);
    RunWorld w(2, language);
    // The data is changed before StartRun because the label is created and worded as the run
    // starts.
    Data& data = *w.g().data;
    data.screenPositions.levelName = {12, 300};
    data.wordings.levelName = {"STAGE ", "ЭТАП "};
    w.StartRun();
    Object* label = w.gc().go_LevelName.get();
    ASSERT_NE(label, nullptr);
    // Levels count from 0 inside the game and from 1 on screen, so level 2 reads 3. The wording
    // pair holds English first, Russian second.
    EXPECT_EQ(label->GetComponent<Text>()->text, std::string(language) == "ru_RU" ? "ЭТАП 3" : "STAGE 3");
    EXPECT_EQ(label->GetComponent<RectTransform>()->anchoredPosition(), (Vec2{12, 300}));
  }
}

TEST(RunInterfaceData, TheOffersPromptAndTheCountdownArePlacedAndWordedFromData) {
  RunWorld w(4);
  Data& data = *w.g().data;
  // These values differ from the usual -114 and -271, so a position fixed in the run's own code
  // would fail here.
  data.screenPositions.tapToStartOverY = -100;
  data.screenPositions.tapToStartOverLowY = -300;
  data.screenPositions.countdownNumber = {0, 40};
  data.wordings.countdown = {"three", "two", "one"};
  data.wordings.countdownGo = {"OFF!", "ПОШЛИ!"};
  w.StartRun();
  // 240 lies beyond the first 200 units, where the second chance is offered; the offer itself
  // opens two seconds after the crash, hence the 2.3.
  w.PlaceRider(240);
  w.Crash();
  w.Seconds(2.3);
  EXPECT_FLOAT_EQ(StartOverY(w), -300) << "below the second-chance control";
  w.TapNow("btn_RewardedSecondChance");
  EXPECT_FLOAT_EQ(StartOverY(w), -100) << "back when the offer is taken";

  ASSERT_TRUE(w.RunUntil([&] { return w.g().gameState == State::game; }, 3.5));
  const auto numbers = w.EventLines("countdown");
  ASSERT_EQ(numbers.size(), 4u);
  const char* texts[] = {"\"three\"", "\"two\"", "\"one\"", "\"OFF!\""};
  for (int i = 0; i < 4; ++i) EXPECT_NE(numbers[i].find(texts[i]), std::string::npos) << numbers[i];
  int shown = 0;
  for (Object* child : w.menu().scr_Game->children()) {
    // The numbers share one name, and one already being destroyed can still be among the children,
    // so only live ones are checked.
    if (child->name != "SecondChanceNum" || child->IsDestroying()) continue;
    ++shown;
    EXPECT_EQ(child->GetComponent<RectTransform>()->anchoredPosition(), (Vec2{0, 40}));
  }
  // Without this count the loop could find no number at all and the position check would pass
  // unnoticed.
  EXPECT_GT(shown, 0) << "the go is still on screen";
}

TEST(RunInterfaceData, TheFinishCentresTheCoinAndTotalWithTheGapFromData) {
  RunWorld w(0);
  w.g().data->screenPositions.finishCoinsGap = 100;
  w.StartRun();
  // Finish is called directly, since only the layout matters here and no crossing is needed.
  w.gc().Finish();
  Text& total = *w.menu().txt_FinishCoinsVal;
  const auto& group = *total.gameObject().parent()->GetComponent<RectTransform>();
  ASSERT_GT(total.PreferredWidth(), 0);
  EXPECT_FLOAT_EQ(group.anchoredPosition().x, -(total.PreferredWidth() + 100) / 2);
}

}  // namespace
}  // namespace sledrun
