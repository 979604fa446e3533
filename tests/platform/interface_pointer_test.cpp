// Pointer routing: a control clicks only for a press and a release both inside it, the topmost element
// takes the press, groups that do not interact or catch nothing let presses through to the game, and a
// press on a control belongs to the interface (the rider never sees it) until its release.
#include <gtest/gtest.h>

#include "interface_fixture.h"
#include "platform/engine/interface_query.h"

namespace sledrun {
namespace {

// The button covers x 573..706, y 293..426 on the 1280x720 screen.
constexpr Vec2 kInside{640, 360};
// Only about 7 pixels in from the right and bottom edges: the 200-unit button is 133.3 pixels wide
// at the 2/3 scale, so it ends at x 706.7 and starts at y 293.3.
constexpr Vec2 kInsideEdge{700, 300};
constexpr Vec2 kOutside{900, 360};

struct Gesture {
  const char* what;
  // Each inner list is queued whole before one frame runs, and an empty list runs a frame with no
  // new events, which is how a hold is written.
  std::vector<std::vector<std::pair<char, Vec2>>> frames;  // per frame: d(own), m(ove), u(p)
  int clicks;
};

class Gestures : public InterfaceTest, public ::testing::WithParamInterface<Gesture> {};

// The frames are played in order and the clicks compared only at the end. A drag out and back
// still counts once because only the places of the press and the release matter, while a press
// outside gives the later release no control to click.
TEST_P(Gestures, ClickOnlyForPressAndReleaseInside) {
  int clicks = 0;
  AddButton("btn", {0, 0}, {200, 200}, &clicks);
  Frame();
  for (const auto& frame : GetParam().frames) {
    for (const auto& [kind, at] : frame) {
      if (kind == 'd') Press(at);
      if (kind == 'm') Move(at);
      if (kind == 'u') Release(at);
    }
    Frame();
  }
  EXPECT_EQ(clicks, GetParam().clicks);
}

// The text in what becomes part of the test's name, and GoogleTest accepts only letters, digits
// and underscores there, hence the underscores instead of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Gestures,
    ::testing::Values(Gesture{"press_and_release_inside", {{{'d', kInside}}, {}, {{'u', kInsideEdge}}}, 1},
                      Gesture{"release_outside", {{{'d', kInside}}, {{'u', kOutside}}}, 0},
                      Gesture{"press_outside_release_inside", {{{'d', kOutside}}, {{'u', kInside}}}, 0},
                      Gesture{"tap_within_one_frame", {{{'d', kInside}, {'u', kInside}}}, 1},
                      Gesture{"out_and_back_before_release", {{{'d', kInside}}, {{'m', kOutside}}, {{'m', kInside}}, {{'u', kInside}}}, 1},
                      Gesture{"held_without_release", {{{'d', kInside}}, {}, {}}, 0},
                      Gesture{"two_taps", {{{'d', kInside}}, {{'u', kInside}}, {{'d', kInside}}, {{'u', kInside}}}, 2}),
    [](const auto& info) { return std::string(info.param.what); });

// Asks every frame, as the rider does, whether the pointer is the interface's.
class CaptureProbe : public Component {
 public:
  void Update() override { seen.push_back(PointerCapturedByInterface(scene())); }
  // One entry per frame, so a test can compare the whole history with the frames it ran.
  std::vector<bool> seen;
};

TEST_F(InterfaceTest, APressOnAControlBelongsToTheInterfaceUntilItsRelease) {
  for (bool probeFirst : {true, false}) {
    SCOPED_TRACE(probeFirst ? "asked before the canvas routes" : "asked after the canvas routed");
    // Copied out first, because replacing the scene destroys the one that holds them.
    Services s = scene->services();
    scene = std::make_unique<Scene>(s);
    CaptureProbe* probe = nullptr;
    // Objects step in the order they are made, so creating the probe before or after the canvas
    // decides whether it asks before or after the routing. Both must get the same answers.
    if (probeFirst) probe = scene->CreateObject("rider")->AddComponent<CaptureProbe>();
    // The fixture's canvas went with the old scene; AddButton hangs its control on this pointer,
    // so it has to be set again before the button is made.
    canvas = scene->CreateObject("Canvas")->AddComponent<Canvas>();
    if (!probeFirst) probe = scene->CreateObject("rider")->AddComponent<CaptureProbe>();
    int clicks = 0;
    AddButton("btn", {0, 0}, {200, 200}, &clicks);
    Frame();
    EXPECT_TRUE(PointerOverInterface(*scene, kInside));
    EXPECT_FALSE(PointerOverInterface(*scene, kOutside));

    // Drops the entry of the settling frame, leaving one for each of the six frames below: press,
    // drag and release give true, then the idle frame and the outside press and release give
    // false.
    probe->seen.clear();
    Press(kInside);
    Frame();
    Move(kOutside);  // dragged off the control: still the interface's press
    Frame();
    Release(kOutside);  // the release frame is the control's too
    Frame();
    Frame();
    Press(kOutside);  // a press on no control is the game's
    Frame();
    Release(kOutside);
    Frame();
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(clicks, 0);
  }
}

struct GroupCase {
  const char* what;
  bool interactable, blocksRaycasts;
  float alpha;
  // One expectation for three questions: whether the point is over the interface, whether the
  // press is captured and whether the click arrives.
  bool answers;
};

class GroupFlags : public InterfaceTest, public ::testing::WithParamInterface<GroupCase> {};

// The press and the release go in separate frames so that the capture can be read while the button
// is held. Alpha matters only at zero: 0.5 still answers, 0 does not even with both flags set.
TEST_P(GroupFlags, OnlyALiveGroupsControlsTakePresses) {
  const GroupCase& c = GetParam();
  int clicks = 0;
  RectTransform* panel = AddScreen("scr");
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  group->interactable = c.interactable;
  group->blocksRaycasts = c.blocksRaycasts;
  group->alpha = c.alpha;
  AddButton("btn", {0, 0}, {200, 200}, &clicks, &panel->gameObject());
  Frame();
  EXPECT_EQ(PointerOverInterface(*scene, kInside), c.answers);
  Press(kInside);
  Frame();
  EXPECT_EQ(PointerCapturedByInterface(*scene), c.answers);
  Release(kInside);
  Frame();
  EXPECT_EQ(clicks, c.answers ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupFlags,
                         ::testing::Values(GroupCase{"live", true, true, 1, true},
                                           GroupCase{"half_faded", true, true, 0.5f, true},
                                           GroupCase{"not_interactable", false, true, 1, false},
                                           GroupCase{"catches_nothing", true, false, 1, false},
                                           GroupCase{"showing_starts", false, false, 0, false},
                                           GroupCase{"fully_transparent", true, true, 0, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(InterfaceTest, NestedGroupsMustAllAllowIt) {
  int clicks = 0;
  RectTransform* outer = AddScreen("outer");
  outer->gameObject().AddComponent<CanvasGroup>()->interactable = false;
  RectTransform* inner = AddScreen("inner", &outer->gameObject());
  inner->gameObject().AddComponent<CanvasGroup>();
  Button* b = AddButton("btn", {0, 0}, {200, 200}, &clicks, &inner->gameObject());
  Frame();
  EXPECT_FALSE(b->IsInteractable());
  // The inner group allows interaction itself, so cutting it off from the outer one is enough. No
  // frame runs in between: the answer must follow the flag at once.
  inner->gameObject().GetComponent<CanvasGroup>()->ignoreParentGroups = true;
  EXPECT_TRUE(b->IsInteractable());
  EXPECT_TRUE(PointerOverInterface(*scene, kInside));
}

// The upper button spans x 640 to 773 and the lower one 573 to 706, so x 700 lies in both and x
// 600 only in the lower.
TEST_F(InterfaceTest, TheTopmostElementTakesThePress) {
  int under = 0, over = 0;
  AddButton("under", {0, 0}, {200, 200}, &under);
  AddButton("over", {100, 0}, {200, 200}, &over);  // drawn later, overlaps the right half
  Frame();
  Press(kInsideEdge);
  Release(kInsideEdge);
  Frame();
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  Press({600, 360});  // only under
  Release({600, 360});
  Frame();
  EXPECT_EQ(under, 1);
}

TEST_F(InterfaceTest, APlainImageAboveAControlHidesIt) {
  int clicks = 0;
  AddButton("btn", {0, 0}, {200, 200}, &clicks);
  // A sibling of the button, not its child, so a hit on it does not lead to the control. It covers
  // x 623 to 657 around the centre and leaves the button's corner free.
  Image* cover = AddImage("cover", {0, 0}, {50, 50}, {0, 0, 0, 1});
  Frame();
  EXPECT_FALSE(PointerOverInterface(*scene, kInside)) << "the cover is no control; the press is the game's";
  EXPECT_TRUE(PointerOverInterface(*scene, kInsideEdge));
  cover->raycastTarget = false;
  EXPECT_TRUE(PointerOverInterface(*scene, kInside));
}

TEST_F(InterfaceTest, ALabelInsideAControlClicksTheControl) {
  int clicks = 0;
  Button* b = AddButton("btn", {0, 0}, {200, 200}, &clicks);
  // The label covers the pressed point as the cover does in the test above, but it is the button's
  // child, so the press must still reach the button.
  Text* label = AddRect("txt", {0, 0}, {180, 60}, &b->gameObject())->gameObject().AddComponent<Text>();
  label->text = "START";
  Frame();
  Press(kInside);
  Release(kInside);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceTest, AControlThatStopsAnsweringWhileHeldDoesNotClick) {
  int clicks = 0;
  Button* b = AddButton("btn", {0, 0}, {200, 200}, &clicks);
  Frame();
  Press(kInside);
  Frame();
  // Switched off after the press has been routed and before the release is, so the control's state
  // has to count at the release too.
  b->interactable = false;
  Release(kInside);
  Frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(InterfaceTest, AControlDestroyedWhileHeldLetsThePointerGo) {
  int clicks = 0;
  Button* b = AddButton("btn", {0, 0}, {200, 200}, &clicks);
  Frame();
  Press(kInside);
  Frame();
  // From here b must not be used. The canvas still has a press in progress on the control and has
  // to drop it without clicking.
  scene->Destroy(&b->gameObject());
  Frame();
  Release(kInside);
  Frame();
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(PointerCapturedByInterface(*scene));
}

TEST_F(InterfaceTest, AClickMayHideItsOwnScreen) {
  int clicks = 0;
  RectTransform* main = AddScreen("scr_Main");
  Button* b = AddButton("btn", {0, 0}, {200, 200}, &clicks, &main->gameObject());
  // Replaces the counter AddButton installed, so the handler counts for itself. It switches off
  // the button's own parent in the middle of the click, which the routing has to survive.
  b->onClick = [&] {
    ++clicks;
    main->gameObject().SetActive(false);
  };
  Frame();
  Press(kInside);
  Release(kInside);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(PointerOverInterface(*scene, kInside));
}

struct TintCase {
  const char* what;
  bool interactable, groupInteractable, held;
  // The tint multiplies the image's colour: 0.5 x 0.78 gives red 0.39 and 1 x 0.78 gives green
  // 0.78. A pressed control keeps alpha 1 and a disabled one drops to 0.5, which tells the two
  // apart.
  Rgba expected;  // the image is (0.5, 1, 1, 1)
};

class ControlLook : public InterfaceTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(ControlLook, TintsItsGraphic) {
  const TintCase& c = GetParam();
  int clicks = 0;
  RectTransform* panel = AddScreen("scr");
  panel->gameObject().AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
  Button* b = AddButton("btn", {0, 0}, {200, 200}, &clicks, &panel->gameObject());
  // A red other than 1 shows that the tint is multiplied in and does not replace the colour.
  b->gameObject().GetComponent<Image>()->color = {0.5f, 1, 1, 1};
  b->interactable = c.interactable;
  Frame();
  if (c.held) Press(kInside);
  Frame();
  Draw();
  const std::vector<ScreenVertex> v = screen.AllVertices();
  // One quad as two triangles. The panel has no graphic and no key has shown the focus ring, so
  // the first vertex is the button's.
  ASSERT_EQ(v.size(), 6u);
  EXPECT_NEAR(v[0].color.r, c.expected.r, 1e-5f);
  EXPECT_NEAR(v[0].color.g, c.expected.g, 1e-5f);
  EXPECT_NEAR(v[0].color.a, c.expected.a, 1e-5f);
}

// The last case holds the pointer down as well: a group that does not interact must give the
// disabled look, not the pressed one.
INSTANTIATE_TEST_SUITE_P(Cases, ControlLook,
                         ::testing::Values(TintCase{"normal", true, true, false, {0.5f, 1, 1, 1}},
                                           TintCase{"pressed", true, true, true, {0.39f, 0.78f, 0.78f, 1}},
                                           TintCase{"disabled", false, true, false, {0.39f, 0.78f, 0.78f, 0.5f}},
                                           TintCase{"group_not_interactable", true, false, true, {0.39f, 0.78f, 0.78f, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(InterfaceTest, AControlTintsTheGraphicItIsGiven) {
  int clicks = 0;
  Button* b = AddButton("btn", {0, 0}, {200, 200}, &clicks);
  Image* icon = AddImage("icon", {0, 0}, {50, 50}, {1, 1, 1, 1}, &b->gameObject());
  // Without this the button tints the image on its own object, as the cases above show; with it,
  // that image must stay at plain white.
  b->targetGraphic = icon;
  b->colors.disabledColor = {1, 0, 0, 1};
  b->interactable = false;
  Frame();
  Draw();
  EXPECT_EQ(icon->stateTint, (Rgba{1, 0, 0, 1}));
  EXPECT_EQ(b->gameObject().GetComponent<Image>()->stateTint, (Rgba{1, 1, 1, 1}));
}

}  // namespace
}  // namespace sledrun
