// The input service's frame state, and the headless backend: the --input script's lines, its errors
// with their line numbers, and when each event lands.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/script_input.h"
#include "platform/input.h"

namespace sledrun {
namespace {

using Source = QueuedInput::Source;

// Feeds events to the input queue, by hand or from a parsed script, then calls NewFrame and reads
// what that frame reports. Presses, releases, keys, back, pause and focus moves last for one
// frame, while held and away stay until something ends them. Script text becomes a list of events
// sorted by time, and the scripted backend delivers those whose time has been reached by the value
// given to NewFrame. The order is therefore always events first, then NewFrame, then the queries.
struct Latched {
  bool pressed, held, released;
};

// The values must follow the order of the struct's fields: all three are bools, so a swapped pair
// would still compile.
Latched State(const Input& in) { return {in.PointerPressed(), in.PointerHeld(), in.PointerReleased()}; }

// Each flag has its own expectation, so one failing run shows all the wrong ones, labelled with
// the frame they belong to.
void ExpectState(const Input& in, Latched want, const char* when) {
  const Latched got = State(in);
  EXPECT_EQ(got.pressed, want.pressed) << when;
  EXPECT_EQ(got.held, want.held) << when;
  EXPECT_EQ(got.released, want.released) << when;
}

TEST(QueuedInput, APressHeldOverFramesIsPressedOnceAndReleasedOnce) {
  QueuedInput in;
  in.PointerDown(Source::Mouse, {10, 20});
  in.NewFrame(0);
  ExpectState(in, {true, true, false}, "first frame");
  EXPECT_EQ(in.PointerPosition(), (Vec2{10, 20}));
  // Moving while held updates the position without counting as a new press.
  in.PointerMove({30, 40});
  in.NewFrame(0);
  ExpectState(in, {false, true, false}, "held");
  EXPECT_EQ(in.PointerPosition(), (Vec2{30, 40}));
  in.PointerUp(Source::Mouse, {31, 41});
  in.NewFrame(0);
  ExpectState(in, {false, false, true}, "released");
  in.NewFrame(0);
  ExpectState(in, {false, false, false}, "after");
}

// Held describes the pointer at the end of the frame, while pressed and released remember what
// happened since the last one. A quick tap thus reads as pressed and released but not held, and
// code that looked only at held would miss it.
TEST(QueuedInput, ATapBetweenTwoFramesIsStillSeen) {
  QueuedInput in;
  in.PointerDown(Source::Touch, {5, 5});
  in.PointerUp(Source::Touch, {5, 5});
  in.NewFrame(0);
  ExpectState(in, {true, false, true}, "the frame after the tap");
}

// The pointer goes down with the first source and up with the last. The key pressed while the
// mouse is down gives no second press, and letting go of the mouse gives no release, because the
// key still holds it.
TEST(QueuedInput, TwoSourcesMakeOnePointerHeldWhileEitherIs) {
  QueuedInput in;
  in.PointerDown(Source::Mouse, {1, 1});
  in.NewFrame(0);
  in.PointerDown(Source::Key, {640, 360});
  in.NewFrame(0);
  ExpectState(in, {false, true, false}, "second source down");
  in.PointerUp(Source::Mouse, {1, 1});
  in.NewFrame(0);
  ExpectState(in, {false, true, false}, "one source still down");
  in.PointerUp(Source::Key, {640, 360});
  in.NewFrame(0);
  ExpectState(in, {false, false, true}, "both up");
  // A release nobody pressed for is ignored.
  in.PointerUp(Source::Touch, {0, 0});
  in.NewFrame(0);
  ExpectState(in, {false, false, false}, "stray release");
}

TEST(QueuedInput, KeysAndBackLastOneFrameAndKeyNamesIgnoreCase) {
  QueuedInput in;
  in.Key("R");
  in.Back();
  in.NewFrame(0);
  EXPECT_TRUE(in.KeyPressed("r"));
  EXPECT_TRUE(in.KeyPressed("R"));
  EXPECT_FALSE(in.KeyPressed("G"));
  EXPECT_TRUE(in.BackPressed());
  in.NewFrame(0);
  EXPECT_FALSE(in.KeyPressed("R"));
  EXPECT_FALSE(in.BackPressed());
}

TEST(QueuedInput, DevelopmentKeysAnswerOnlyWhenSwitchedOn) {
  // The switch affects only the development query. The plain key query answers the same in both
  // passes, and both queries ignore case.
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    QueuedInput in;
    in.SetDevKeys(on);
    in.Key("R");
    in.NewFrame(0);
    EXPECT_EQ(in.DevKeysOn(), on);
    EXPECT_EQ(in.DevKeyPressed("r"), on);
    EXPECT_TRUE(in.KeyPressed("R")) << "the key itself still arrives";
    EXPECT_FALSE(in.DevKeyPressed("M"));
    in.NewFrame(0);
    EXPECT_FALSE(in.DevKeyPressed("R"));
  }
}

// One key with its shift state, and everything it should cause; a field left false or empty is
// checked as well, so a key may not have extra effects.
struct KeyCase {
  const char* key;
  bool shift;
  bool tap;  // holds the pointer at the centre, as a button
  bool back;
  std::vector<Input::Move> moves;
};

TEST(QueuedInput, EachKeyMeansWhatAPlayerExpects) {
  using M = Input::Move;
  // Tab appears twice because shift turns it from next to previous. The "R" row stands for a key
  // with no meaning of its own: it must arrive as a key and do nothing else.
  const KeyCase cases[] = {
      {"space", false, true, false, {}},  {"Return", false, true, false, {}}, {"Keypad Enter", false, true, false, {}},
      {"Escape", false, false, true, {}}, {"AC Back", false, false, true, {}}, {"Tab", false, false, false, {M::Next}},
      {"Tab", true, false, false, {M::Previous}}, {"Up", false, false, false, {M::Up}}, {"Down", false, false, false, {M::Down}},
      {"Left", false, false, false, {M::Left}}, {"Right", false, false, false, {M::Right}}, {"R", false, false, false, {}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.shift ? " with shift" : ""));
    QueuedInput in;
    // The point passed along is where a button press lands, since a key has no position; keys that
    // are not buttons leave it unused here.
    in.KeyDown(c.key, c.shift, {640, 360});
    in.NewFrame(0);
    EXPECT_EQ(in.PointerPressed(), c.tap);
    if (c.tap) {
      EXPECT_TRUE(in.PointerFromButton());
      EXPECT_EQ(in.PointerPosition(), (Vec2{640, 360}));
    }
    EXPECT_EQ(in.BackPressed(), c.back);
    EXPECT_EQ(in.FocusMoves(), c.moves);
    EXPECT_TRUE(in.KeyPressed(c.key)) << "every key is still a key";
    in.KeyUp(c.key, {640, 360});
    in.NewFrame(0);
    // Only keys that pressed the pointer may release it, so letting go of Tab or an arrow must not
    // report a release.
    EXPECT_EQ(in.PointerReleased(), c.tap);
    EXPECT_TRUE(in.FocusMoves().empty()) << "a move lasts one frame";
  }
}

// One queue is used throughout, so each part depends on the one before having let go of its
// buttons.
TEST(QueuedInput, GamepadButtonsAndTheWindowsFocus) {
  using Pad = QueuedInput::Pad;
  QueuedInput in;
  in.PadDown(Pad::South, {640, 360});
  in.NewFrame(0);
  EXPECT_TRUE(in.PointerPressed());
  EXPECT_TRUE(in.PointerFromButton());
  in.NewFrame(0);
  EXPECT_TRUE(in.PointerHeld()) << "held is held";
  // Four buttons change within one frame, and each effect must show up: South ends the hold, East
  // is back, Start is pause and Left is a focus move.
  in.PadUp(Pad::South, {640, 360});
  in.PadDown(Pad::East, {640, 360});
  in.PadDown(Pad::Start, {640, 360});
  in.PadDown(Pad::Left, {640, 360});
  in.NewFrame(0);
  EXPECT_TRUE(in.PointerReleased());
  EXPECT_TRUE(in.BackPressed());
  EXPECT_TRUE(in.PausePressed());
  EXPECT_EQ(in.FocusMoves(), std::vector<Input::Move>{Input::Move::Left});
  in.NewFrame(0);
  EXPECT_FALSE(in.PausePressed());

  // A mouse press is a place, not a button.
  in.PointerDown(Source::Mouse, {10, 10});
  in.NewFrame(0);
  EXPECT_FALSE(in.PointerFromButton());
  in.PointerUp(Source::Mouse, {10, 10});

  // Away lasts until the window comes back, not one frame.
  in.SetAway(true);
  in.NewFrame(0);
  EXPECT_TRUE(in.Away());
  in.NewFrame(0);
  EXPECT_TRUE(in.Away());
  in.SetAway(false);
  in.NewFrame(0);
  EXPECT_FALSE(in.Away());
}

TEST(InputScript, ParsesEveryKindOfLineInTimeOrder) {
  const ScriptParse p = ParseInputScript(
      "# a tap, a hold and the keys\n"
      "\n"
      "1.5 down\n"
      "  1.55   up  \n"
      "0.25 down 100 200\n"
      "3 back\n"
      "2 key space\n"
      "2 key R\n");
  ASSERT_TRUE(p.ok()) << p.errorLine << ": " << p.error;
  ASSERT_EQ(p.events.size(), 6u);
  EXPECT_DOUBLE_EQ(p.events[0].time, 0.25);
  EXPECT_EQ(p.events[0].position, (Vec2{100, 200}));
  EXPECT_EQ(p.events[1].kind, ScriptEvent::Kind::Down);
  // A missing position stays empty instead of becoming zero, so the player of the script can tell
  // it from a press at the corner and use the centre.
  EXPECT_FALSE(p.events[1].position.has_value());
  EXPECT_EQ(p.events[2].kind, ScriptEvent::Kind::Up);
  EXPECT_EQ(p.events[3].key, "space");
  EXPECT_EQ(p.events[4].key, "R") << "events of one time keep their order";
  EXPECT_EQ(p.events[5].kind, ScriptEvent::Kind::Back);
}

// Lines count from 1 and include comments and blanks, so the bad line in "\n\n1 key\n" is number
// 3.
struct BadLine {
  const char* name;
  const char* text;
  int line;
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

// One bad line discards the whole script: "1 down\n2\n" returns no events although its first line
// is good, so a caller cannot play half a script by accident.
TEST_P(InputScriptErrors, NameTheFirstMalformedLine) {
  const ScriptParse p = ParseInputScript(GetParam().text);
  EXPECT_FALSE(p.ok());
  EXPECT_EQ(p.errorLine, GetParam().line);
  EXPECT_FALSE(p.error.empty());
  EXPECT_TRUE(p.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, InputScriptErrors,
                         ::testing::Values(BadLine{"no_verb", "1 down\n2\n", 2},
                                           BadLine{"unknown_verb", "1 jump\n", 1},
                                           BadLine{"time_not_a_number", "# c\nsoon down\n", 2},
                                           BadLine{"negative_time", "-1 down\n", 1},
                                           BadLine{"one_coordinate", "1 down 5\n", 1},
                                           BadLine{"coordinate_not_a_number", "1 down 5 y\n", 1},
                                           BadLine{"up_with_a_position", "1 down\n2 up 3 4\n", 2},
                                           BadLine{"key_without_a_name", "\n\n1 key\n", 3},
                                           BadLine{"time_with_trailing_junk", "1.5s down\n", 1},
                                           BadLine{"pad_without_a_button", "1 pad\n", 1},
                                           BadLine{"pad_unknown_button", "1 pad x\n", 1},
                                           BadLine{"pad_bad_phase", "1 pad a sideways\n", 1},
                                           BadLine{"focus_without_a_side", "1 focus\n", 1},
                                           BadLine{"focus_bad_side", "1 focus away\n", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputScript, AByteOrderMarkBeforeTheFirstLineIsNotPartOfIt) {
  // The literal is split after the mark because a hex escape takes in every hex digit that
  // follows, and the 0 of "0.5" would become part of it.
  const ScriptParse p = ParseInputScript("\xEF\xBB\xBF" "0.5 down\n1 up\n");
  ASSERT_TRUE(p.ok()) << p.errorLine << ": " << p.error;
  EXPECT_EQ(p.events.size(), 2u);
}

// A huge line is quoted by its start and its length, whichever of its words is wrong.
TEST(InputScript, AnErrorQuotesAHugeWordShortly) {
  // About a million characters, placed in turn as the time, as the verb, and glued to a valid
  // verb, so that each of those errors has to shorten what it quotes.
  const std::string huge(1 << 20, 'x');
  for (const std::string& text : {huge + " down\n", "1 " + huge + "\n", "1 up" + huge + "\n"}) {
    const ScriptParse p = ParseInputScript(text);
    ASSERT_FALSE(p.ok());
    EXPECT_LT(p.error.size(), 200u) << p.error.substr(0, 200);
    EXPECT_NE(p.error.find("xxxxxxxx"), std::string::npos) << "the start of the word is shown";
  }
}

// A read failure comes back in the same result type as a malformed line, with the path in its
// text, so callers need only one check.
TEST(InputScript, AFileThatCannotBeReadIsAnError) {
  const ScriptParse p = LoadInputScript("/nonexistent/input.txt");
  EXPECT_FALSE(p.ok());
  EXPECT_NE(p.error.find("/nonexistent/input.txt"), std::string::npos);
}

TEST(ScriptInput, EventsLandInTheFrameThatReachesTheirTime) {
  // The size given here sets the default press position: half of 800 by 600 is 400, 300.
  ScriptInput in(ParseInputScript("0.5 down\n0.75 up\n1 key space\n1 key G\n2 back\n").events, {800, 600});
  const double step = 1.0 / 120;
  int pressedFrame = -1, releasedFrame = -1, spaceFrame = -1, backFrame = -1;
  // At 120 frames a second, 300 frames reach 2.5 seconds, past the last event at 2. Multiplying
  // the frame number by the step avoids the error that repeated adding would build up.
  for (int frame = 1; frame <= 300; ++frame) {
    in.NewFrame(frame * step);
    // Only the first press is kept; the space key presses again at frame 120 and would otherwise
    // overwrite it.
    if (in.PointerPressed() && pressedFrame < 0) {
      pressedFrame = frame;
      EXPECT_EQ(in.PointerPosition(), (Vec2{400, 300})) << "a press without a position is at the centre";
    }
    if (in.PointerReleased() && releasedFrame < 0) releasedFrame = frame;
    if (frame == 120) {
      // The space bar is a tap of the pointer at the centre, and still a key.
      ExpectState(in, {true, false, true}, "space");
      EXPECT_TRUE(in.KeyPressed("G"));
      EXPECT_TRUE(in.KeyPressed("space"));
      spaceFrame = frame;
    }
    // There is no first-time guard here, so the last frame reporting back wins. If back lasted
    // longer than one frame, the result would be later than 240.
    if (in.BackPressed()) backFrame = frame;
  }
  // The frame is the event's time multiplied by 120: 0.5 gives 60, 0.75 gives 90, 1 gives 120 and
  // 2 gives 240.
  EXPECT_EQ(pressedFrame, 60);
  EXPECT_EQ(releasedFrame, 90);
  EXPECT_EQ(spaceFrame, 120);
  EXPECT_EQ(backFrame, 240);
}

TEST(ScriptInput, PadButtonsKeysWithShiftAndTheWindowsFocus) {
  ScriptInput in(ParseInputScript("0.1 pad a down\n0.2 pad a up\n0.3 pad start\n0.4 key shift+tab\n"
                                  "0.5 focus out\n0.6 focus in\n0.7 pad down\n0.8 key return\n")
                     .events,
                 {800, 600});
  // Each call passes exactly the time of one script line, so an event is due when the clock equals
  // its time, not only once it has gone past.
  auto at = [&](double t) { in.NewFrame(t); };
  at(0.1);
  EXPECT_TRUE(in.PointerPressed());
  EXPECT_TRUE(in.PointerFromButton());
  EXPECT_FALSE(in.PointerReleased()) << "held until its up";
  at(0.2);
  EXPECT_TRUE(in.PointerReleased());
  at(0.3);
  EXPECT_TRUE(in.PausePressed());
  at(0.4);
  // The modifier is written as part of the key's name, and shift+tab must give the same move as
  // Tab with shift held.
  EXPECT_EQ(in.FocusMoves(), std::vector<Input::Move>{Input::Move::Previous});
  at(0.5);
  EXPECT_TRUE(in.Away());
  at(0.6);
  EXPECT_FALSE(in.Away());
  at(0.7);
  // Here "down" is the direction button itself, whereas in "pad a down" it is the phase of button
  // a.
  EXPECT_EQ(in.FocusMoves(), std::vector<Input::Move>{Input::Move::Down});
  at(0.8);
  EXPECT_TRUE(in.PointerPressed() && in.PointerReleased()) << "return taps as space does";
}

}  // namespace
}  // namespace sledrun
