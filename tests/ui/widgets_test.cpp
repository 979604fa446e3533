// The small interface widgets on a bare canvas: the label's poses, the short message, the control
// that tints several graphics, and the page dots.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/interface_fixture.h"
#include "ui/button_multiple_gfx.h"
#include "ui/count_indicator.h"
#include "ui/ui_label.h"
#include "ui/ui_label_info.h"

namespace sledrun {
namespace {

// Drives each widget alone: a test places its graphics on the fixture's canvas, adds the
// component, fills in its public fields and then steps frames by hand. Timed expectations are
// counted in frames of a sixtieth of a second. LabelTest and TintTest build their widget in SetUp
// and end it with one frame, so their tests begin with the widget already settled.
class Widgets : public InterfaceTest {
 protected:
  // Rounds to the nearest whole frame: 0.05 s is 3 frames, 0.06 s is 3.6 and so 4, 1/16 s is 3.75
  // and also 4. Zero runs none.
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) Frame();
  }
};

// --- UI_Label -------------------------------------------------------------------------------------

class LabelTest : public Widgets {
 protected:
  // The target starts at the shown position, so the label has nowhere to move when the first frame
  // runs.
  void SetUp() override {
    Widgets::SetUp();
    RectTransform* rt = AddRect("Label", {0, 0}, {200, 80});
    rt->gameObject().AddComponent<CanvasGroup>();
    label = rt->gameObject().AddComponent<UI_Label>();
    label->showedPosition = {0, 0};
    label->showedAlpha = 1;
    label->hidedPosition = {0, 300};
    label->hidedScale = {0.5f, 0.5f};
    label->hidedAlpha = 0;
    label->targetPosition = label->showedPosition;
    Frame();
  }
  Vec2 Position() const { return label->gameObject().GetComponent<RectTransform>()->anchoredPosition(); }
  float Alpha() const { return label->gameObject().GetComponent<CanvasGroup>()->alpha; }
  UI_Label* label = nullptr;
};

TEST_F(LabelTest, ToggledTwiceInOneFrameItSnapsToTheHiddenPoseAndAnimatesBackToTheShownOne) {
  // No frame runs between the calls, so the first sends the label into hiding and the second turns
  // it back at once; the hidden pose checked next is set by the calls themselves.
  label->ShowHide();
  label->ShowHide();
  EXPECT_FALSE(label->isHided);
  EXPECT_EQ(Position(), label->hidedPosition);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  Frame();
  // One frame at 1000 units a second covers at most 1000 / 60 = 16.7, so y is still at least 283.
  // The whole 300 takes 0.3 s, and the 0.4 s below is enough.
  EXPECT_GT(Position().y, 200) << "at most 1000 units a second";
  EXPECT_LT(Position().y, 300);
  Seconds(0.4f);
  EXPECT_EQ(Position(), label->showedPosition);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_TRUE(label->gameObject().activeSelf());
}

TEST_F(LabelTest, HidingFadesItOutInATenthWhileTheOtherElementFadesInThenItSwitchesOff) {
  RectTransform* other = AddRect("Other", {0, -200}, {200, 80});
  auto* otherGroup = other->gameObject().AddComponent<CanvasGroup>();
  otherGroup->alpha = 0;
  label->otherCanvas = otherGroup;
  label->ShowHide();
  // Three frames of the six in a tenth of a second, so both alphas are half-way. The four frames
  // that follow make seven, one past the end.
  Seconds(0.05f);
  EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
  EXPECT_NEAR(otherGroup->alpha, 0.5f, 0.05f);
  Seconds(0.06f);
  EXPECT_FALSE(label->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(otherGroup->alpha, 1);
  EXPECT_EQ(Position(), label->hidedPosition) << "snapped to the hidden pose as it went";
}

TEST_F(LabelTest, HideImmediatelyTakesTheHiddenPoseAndSwitchesOffAtOnce) {
  label->HideImmediately();
  EXPECT_TRUE(label->isHided);
  EXPECT_FALSE(label->gameObject().activeSelf());
  EXPECT_EQ(Position(), label->hidedPosition);
  EXPECT_FLOAT_EQ(label->gameObject().localScale().x, 0.5f);
}

// --- UI_LabelInfo ---------------------------------------------------------------------------------

TEST_F(Widgets, TheMessageShowsForOneAndAHalfSecondsFadesOverOneAndRestartsWhileFading) {
  RectTransform* rt = AddRect("Message", {0, 0}, {400, 100});
  auto* group = rt->gameObject().AddComponent<CanvasGroup>();
  auto* info = rt->gameObject().AddComponent<UI_LabelInfo>();
  info->canvasGroup = group;
  info->Init();
  Frame();
  Seconds(1.0f / 16);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  // The frames so far are 1 + 4 + 84 = 89, or 1.48 s, just short of 1.5 s. Thirty more reach 1.98
  // s, 0.48 s into the fade, which leaves alpha near 0.52.
  Seconds(1.4f);
  EXPECT_FLOAT_EQ(group->alpha, 1) << "still within its 1.5 s";
  Seconds(0.5f);
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f) << "half-way through its fade";
  // Pressed again while it fades: visible again within 1/16 s, for another 1.5 s.
  info->Init();
  Seconds(1.0f / 16 + 1.0f / 60);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  Seconds(1.4f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_TRUE(rt->gameObject().activeSelf());
  // From the second Init it is 5 + 84 + 66 = 155 frames, or 2.58 s, past the 1.5 s shown and the 1
  // s of fading.
  Seconds(1.1f);
  EXPECT_FALSE(rt->gameObject().activeSelf());
}

// --- ButtonMultipleGfx ----------------------------------------------------------------------------

class TintTest : public Widgets {
 protected:
  // The channels differ so that a tint multiplied into the graphic's own colour can be told from
  // one that replaces it: the pressed face is {0.5, 0.25, 0.1, 1}, the disabled wording's alpha
  // 0.8 * 0.5 = 0.4.
  static constexpr Rgba kFace{1.0f, 0.5f, 0.2f, 1};
  static constexpr Rgba kWording{1, 1, 1, 0.8f};
  static constexpr Rgba kPressed{0.5f, 0.5f, 0.5f, 1};
  static constexpr Rgba kDisabled{1, 1, 1, 0.5f};

  void SetUp() override {
    Widgets::SetUp();
    button = AddButton("btn", {0, 0}, {300, 120}, &clicks);
    face = button->gameObject().GetComponent<Image>();
    face->color = kFace;
    wording = AddImage("Wording", {0, 0}, {200, 60}, kWording, &button->gameObject());
    tint = button->gameObject().AddComponent<ButtonMultipleGfx>();
    for (Graphic* g : {static_cast<Graphic*>(face), static_cast<Graphic*>(wording)}) {
      ButtonMultipleGfx::Transition t;
      t.targetGraphic = g;
      t.color_Pressed = kPressed;
      t.color_Disabled = kDisabled;
      tint->transitions.push_back(t);
    }
    Frame();
  }
  static Rgba Times(Rgba a, Rgba b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
  static void ExpectColor(Rgba got, Rgba want) {
    EXPECT_NEAR(got.r, want.r, 1e-4f);
    EXPECT_NEAR(got.g, want.g, 1e-4f);
    EXPECT_NEAR(got.b, want.b, 1e-4f);
    EXPECT_NEAR(got.a, want.a, 1e-4f);
  }
  Vec2 Outside() const { return {60, 60}; }

  int clicks = 0;
  Button* button = nullptr;
  Image* face = nullptr;
  Image* wording = nullptr;
  ButtonMultipleGfx* tint = nullptr;
};

TEST_F(TintTest, PressedInsideEveryGraphicTakesThePressedTintAndReleasedOutsideTheNormalOne) {
  Press(Centre(button));
  Frame();
  EXPECT_TRUE(tint->btnLocked);
  // Twelve frames. The wording has the longer way, 0.87 as a 4-vector, and at 1/6 a frame it
  // arrives in six.
  Seconds(0.2f);
  ExpectColor(face->color, Times(kFace, kPressed));
  ExpectColor(wording->color, Times(kWording, kPressed));
  Release(Outside());
  Frame();
  EXPECT_FALSE(tint->btnLocked);
  Seconds(0.2f);
  ExpectColor(face->color, kFace);
  ExpectColor(wording->color, kWording);
  EXPECT_EQ(clicks, 0);
}

TEST_F(TintTest, PressedAndReleasedOutsideNothingChanges) {
  Press(Outside());
  Frame();
  Release(Outside());
  Seconds(0.2f);
  EXPECT_FALSE(tint->btnLocked);
  ExpectColor(face->color, kFace);
  ExpectColor(wording->color, kWording);
}

TEST_F(TintTest, APressThatAPanelOverTheControlCatchesDoesNotTintIt) {
  AddImage("Panel", {0, 0}, {600, 400}, {0, 0, 0, 0.5f});
  Press(Centre(button));
  Seconds(0.2f);
  EXPECT_FALSE(tint->btnLocked);
  ExpectColor(face->color, kFace);
}

TEST_F(TintTest, TurnedNonInteractableWhilePressedItFadesToTheDisabledTintAndStopsAnswering) {
  Press(Centre(button));
  Seconds(0.2f);
  button->interactable = false;
  Frame();  // sees the change
  // Read after the frame that sees the change, so that exactly one step is measured. The way from
  // the pressed to the disabled face is 0.76 long, more than four steps, so this one is not cut
  // short by arriving.
  const Rgba from = face->color;
  Frame();
  // The colour, as a 4-vector, moves 1 / fadeDuration a second: a sixtieth of a second moves it 1/6.
  const Rgba d{face->color.r - from.r, face->color.g - from.g, face->color.b - from.b, face->color.a - from.a};
  EXPECT_NEAR(std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a), 1.0f / 6, 1e-3f);
  EXPECT_LT(face->color.a, 1) << "towards the disabled tint";
  Seconds(0.2f);
  ExpectColor(face->color, Times(kFace, kDisabled));
  ExpectColor(wording->color, Times(kWording, kDisabled));
  Release(Centre(button));
  Press(Centre(button));
  Seconds(0.2f);
  // A disabled control ignores the pointer.
  ExpectColor(face->color, Times(kFace, kDisabled));
  EXPECT_FALSE(tint->btnLocked);
}

TEST_F(TintTest, AControlThatStartsDisabledShowsTheDisabledTintFromItsFirstFrame) {
  Button* off = AddButton("btn_Off", {0, 250}, {300, 120}, &clicks);
  off->interactable = false;
  Image* offFace = off->gameObject().GetComponent<Image>();
  offFace->color = kFace;
  auto* offTint = off->gameObject().AddComponent<ButtonMultipleGfx>();
  ButtonMultipleGfx::Transition t;
  t.targetGraphic = offFace;
  t.color_Disabled = kDisabled;
  offTint->transitions.push_back(t);
  // A single frame: a fade would need three to take the alpha from 1 to 0.5 at 1/6 a frame, so the
  // tint has to be there from the start.
  Frame();
  ExpectColor(offFace->color, Times(kFace, kDisabled));
  // The authored colour is kept for the way back.
  ExpectColor(offTint->graphicColors[0], kFace);
}

// --- CountIndicator -------------------------------------------------------------------------------

TEST_F(Widgets, SevenDotsOnTheFourthOnlyItsTwoNeighboursEachSideShowFadingOut) {
  RectTransform* row = AddRect("Dots", {0, 0}, {0, 0});
  auto* indicator = row->gameObject().AddComponent<CountIndicator>();
  indicator->img_MainCircle = AddImage("Dot", {0, 0}, {20, 20}, {1, 1, 1, 1}, &row->gameObject());
  indicator->Init(7);
  ASSERT_EQ(indicator->img_Circles.size(), 7u);
  // SetNum counts from zero, so 3 is the fourth dot. Alpha goes by distance from it: 1, 0.35, 0.1,
  // then 0.
  indicator->SetNum(3);
  const float alphas[] = {0, 0.1f, 0.35f, 1, 0.35f, 0.1f, 0};
  for (int i = 0; i < 7; ++i) {
    const Image& dot = *indicator->img_Circles[static_cast<size_t>(i)];
    EXPECT_FLOAT_EQ(dot.color.a, alphas[i]) << "dot " << i;
    // The dots stand 36 units apart, centred on the row: the first at -108, the last at 108.
    EXPECT_FLOAT_EQ(dot.gameObject().GetComponent<RectTransform>()->anchoredPosition().x, 36.0f * (i - 3)) << "dot " << i;
  }
  EXPECT_FLOAT_EQ(indicator->img_Circles[0]->color.r, 1) << "the colour is kept";
}

}  // namespace
}  // namespace sledrun
