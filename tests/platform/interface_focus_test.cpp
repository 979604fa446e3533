// The keyboard and gamepad focus on a canvas: where it starts (the first control in reading order, or
// the one marked to go first), how Tab and the arrows move it, that a key's press goes to the focused
// control and nowhere else, that it is drawn from the first key until the next click, and what it skips.
#include <gtest/gtest.h>

#include <string>

#include "interface_fixture.h"
#include "platform/engine/interface_query.h"

namespace sledrun {
namespace {

using Dir = Input::Move;
using Source = QueuedInput::Source;

// Asks every frame, before the canvas routes (as the rider does), whether the press is the interface's.
class CaptureProbe : public Component {
 public:
  void Update() override { seen.push_back(PointerCapturedByInterface(scene())); }
  std::vector<bool> seen;
};

// Three controls as a main screen lays them out: a corner control, a wide one in the middle, and one
// to the right of it, a little lower.
class FocusTest : public InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    // A scene of its own, so that the probe steps before the canvas.
    Services services = scene->services();
    scene = std::make_unique<Scene>(services);
    probe = scene->CreateObject("rider")->AddComponent<CaptureProbe>();
    canvas = scene->CreateObject("Canvas")->AddComponent<Canvas>();
    corner = AddButton("btn_Corner", {-540, 280}, {120, 120}, &cornerClicks);
    middle = AddButton("btn_Middle", {0, 0}, {400, 150}, &middleClicks);
    right = AddButton("btn_Right", {420, -60}, {200, 150}, &rightClicks);
    Frame();
  }
  std::string Focused() { return canvas->focus().focused() ? canvas->focus().focused()->gameObject().name : "-"; }
  void Moves(std::initializer_list<Dir> moves) {
    for (Dir m : moves) input.FocusMove(m);
    Frame();
  }
  // Space down and up within one frame.
  void Space() {
    input.KeyDown("space", false, {640, 360});
    input.KeyUp("space", {640, 360});
    Frame();
  }
  CaptureProbe* probe = nullptr;
  int cornerClicks = 0, middleClicks = 0, rightClicks = 0;
  Button *corner = nullptr, *middle = nullptr, *right = nullptr;
};

TEST_F(FocusTest, StartsOnTheFirstControlInReadingOrderOrOnTheOneMarkedFirst) {
  EXPECT_EQ(Focused(), "btn_Corner");
  EXPECT_FALSE(canvas->focus().visible()) << "nothing is drawn before a key is used";
  right->firstFocus = true;
  canvas->focus().Clear();
  Frame();
  EXPECT_EQ(Focused(), "btn_Right");
}

TEST_F(FocusTest, TheFirstMoveShowsItAndTheNextOnesMoveIt) {
  struct Case {
    const char* name;
    std::initializer_list<Dir> moves;
    const char* focused;
  };
  const Case cases[] = {
      {"the first move only shows", {Dir::Right}, "btn_Corner"},
      {"right from the corner: the middle, nearer in line than the right one", {Dir::Right, Dir::Right}, "btn_Middle"},
      {"right twice more", {Dir::Right, Dir::Right, Dir::Right}, "btn_Right"},
      {"nothing further right keeps it", {Dir::Right, Dir::Right, Dir::Right, Dir::Right}, "btn_Right"},
      {"down from the corner", {Dir::Down, Dir::Down}, "btn_Middle"},
      {"left from the right one", {Dir::Right, Dir::Right, Dir::Right, Dir::Left}, "btn_Middle"},
      {"up from the middle", {Dir::Down, Dir::Down, Dir::Up}, "btn_Corner"},
      {"tab in reading order", {Dir::Next, Dir::Next, Dir::Next}, "btn_Right"},
      {"tab wraps around", {Dir::Next, Dir::Next, Dir::Next, Dir::Next}, "btn_Corner"},
      {"shift+tab wraps backwards", {Dir::Next, Dir::Previous}, "btn_Right"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas->focus().Clear();
    Frame();
    Moves(c.moves);
    EXPECT_EQ(Focused(), c.focused);
    EXPECT_TRUE(canvas->focus().visible());
  }
}

TEST_F(FocusTest, AKeysPressGoesToTheFocusedControlAndIsTheInterfacesUntilItsRelease) {
  Moves({Dir::Next, Dir::Next});
  ASSERT_EQ(Focused(), "btn_Middle");
  probe->seen.clear();
  input.KeyDown("return", false, {640, 360});
  Frame();
  EXPECT_TRUE(middle->IsPressed());
  EXPECT_EQ(middleClicks, 0) << "a control clicks on the release";
  input.KeyUp("return", {640, 360});
  Frame();
  EXPECT_EQ(middleClicks, 1);
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, true})) << "the rider must not jump on a press that works a control";
  EXPECT_EQ(cornerClicks + rightClicks, 0);
}

TEST_F(FocusTest, AKeysPressIsNotAPressAtTheScreensCentre) {
  // The middle control lies under the centre, where the key presses; the focus is on the corner.
  Space();
  EXPECT_EQ(cornerClicks, 1);
  EXPECT_EQ(middleClicks, 0);
  // With the focus switched off (a ride), the key presses nothing at all and belongs to the game.
  canvas->focusEnabled = false;
  probe->seen.clear();
  input.KeyDown("space", false, {640, 360});
  Frame();
  input.KeyUp("space", {640, 360});
  Frame();
  EXPECT_EQ(probe->seen, (std::vector<bool>{false, false}));
  EXPECT_EQ(cornerClicks + middleClicks + rightClicks, 1);
  EXPECT_EQ(canvas->focus().focused(), nullptr) << "switched off, the focus is forgotten";
}

TEST_F(FocusTest, AClickHidesTheFocusAndAKeyBringsItBack) {
  Moves({Dir::Down});
  EXPECT_TRUE(canvas->focus().visible());
  Press({100, 100});
  Release({100, 100});
  Frame();
  EXPECT_FALSE(canvas->focus().visible());
  EXPECT_EQ(Focused(), "btn_Corner") << "it stays where it was, unseen";
  Space();
  EXPECT_TRUE(canvas->focus().visible());
}

TEST_F(FocusTest, SkipsWhatCannotBePressedAndMovesOffAControlThatGoes) {
  Moves({Dir::Next, Dir::Next});
  ASSERT_EQ(Focused(), "btn_Middle");
  middle->interactable = false;
  Frame();
  EXPECT_EQ(Focused(), "btn_Corner") << "the focus leaves a control that no longer answers";
  Moves({Dir::Next, Dir::Next});
  EXPECT_EQ(Focused(), "btn_Corner") << "only two are left";

  auto* group = corner->gameObject().AddComponent<CanvasGroup>();
  group->alpha = 0;
  Frame();
  EXPECT_EQ(Focused(), "btn_Right") << "what cannot be seen cannot have the focus";
  right->gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(canvas->focus().focused(), nullptr);
  EXPECT_FALSE(canvas->focus().visible());
}

TEST_F(FocusTest, AControlCoveredByWhatCatchesTheFingerIsSkipped) {
  // A backdrop over everything but the corner, as a tooltip's is over the run's controls.
  Image* backdrop = AddImage("img_Backdrop", {120, -60}, {1040, 600}, {0, 0, 0, 0.4f});
  backdrop->raycastTarget = true;
  Frame();
  Moves({Dir::Next, Dir::Next, Dir::Next});
  EXPECT_EQ(Focused(), "btn_Corner");
  backdrop->raycastTarget = false;
  Moves({Dir::Next});
  EXPECT_EQ(Focused(), "btn_Middle") << "a picture that lets touches through hides nothing";
}

TEST_F(FocusTest, AToggleSwappedForItsOtherFaceKeepsTheFocusInItsPlace) {
  int offClicks = 0;
  Button* off = AddButton("btn_Off", {-540, 280}, {120, 120}, &offClicks);
  off->gameObject().SetActive(false);
  corner->onClick = [&] {
    corner->gameObject().SetActive(false);
    off->gameObject().SetActive(true);
  };
  right->firstFocus = true;
  canvas->focus().Clear();
  Frame();
  Moves({Dir::Next, Dir::Previous, Dir::Previous});
  ASSERT_EQ(Focused(), "btn_Corner");
  Space();
  Frame();
  EXPECT_EQ(Focused(), "btn_Off") << "not back to the control marked first";
}

TEST_F(FocusTest, TheRingIsDrawnAroundTheFocusedControlOnlyWhileItShows) {
  Draw();
  const size_t plain = screen.AllVertices().size();
  Moves({Dir::Down, Dir::Down});
  Draw();
  const std::vector<ScreenVertex> v = screen.AllVertices();
  ASSERT_GT(v.size(), plain);
  // The ring's quads come last, around the middle control (x 440..840, y 285..435) and outside it.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (size_t i = plain; i < v.size(); ++i) {
    minX = std::min(minX, v[i].position.x);
    maxX = std::max(maxX, v[i].position.x);
    minY = std::min(minY, v[i].position.y);
    maxY = std::max(maxY, v[i].position.y);
  }
  const UiRect r = middle->gameObject().GetComponent<RectTransform>()->ScreenRect();
  EXPECT_LT(minX, r.pos.x - r.size.x / 2);
  EXPECT_GT(maxX, r.pos.x + r.size.x / 2);
  EXPECT_LT(minY, r.pos.y - r.size.y / 2);
  EXPECT_GT(maxY, r.pos.y + r.size.y / 2);
  EXPECT_LT(maxX - minX, r.size.x + 60) << "hugging the control";
  Press({100, 100});
  Release({100, 100});
  Frame();
  Draw();
  EXPECT_EQ(screen.AllVertices().size(), plain);
}

}  // namespace
}  // namespace sledrun
