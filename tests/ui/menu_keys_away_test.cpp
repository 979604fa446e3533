// The whole game from a keyboard and a gamepad, and a player who goes away from the window: Space,
// Enter and the south button start a ride from the main screen and jump in it, the focus works the
// other screens, Start pauses and resumes, and losing the window pauses a ride and fades the sound.
#include <gtest/gtest.h>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/time.h"
#include "ui/menu.h"
#include "ui/run_world.h"

namespace sledrun {
namespace {

using Pad = QueuedInput::Pad;

// A press and release of a button (a key's or the pad's) within one frame.
void Press(RunWorld& w, const char* button) {
  // Both halves of the press are queued before the single Frame call, so the game meets the press
  // and its release in one frame. What needs a further frame to show is left to the caller, which
  // runs its own Frame or Seconds.
  const Vec2 centre{640, 360};
  // The name becomes a std::string because == on two const char pointers would compare addresses,
  // not letters.
  if (std::string(button) == "pad") {
    w.input().PadDown(Pad::South, centre);
    w.input().PadUp(Pad::South, centre);
  } else {
    w.input().KeyDown(button, false, centre);
    w.input().KeyUp(button, centre);
  }
  w.Frame();
}

TEST(MenuKeys, SpaceEnterAndTheSouthButtonStartARideAndThenJump) {
  for (const char* button : {"space", "return", "pad"}) {
    SCOPED_TRACE(button);
    // A new world for each button, so that a ride started by one cannot count for the next.
    RunWorld w(5);
    Press(w, button);
    EXPECT_EQ(w.g().gameState, State::game);
    // Half a second gives the start animation time to end and would bring out a jump wrongly
    // carried over from the starting press. The same button is then pressed again, now in the
    // ride.
    w.Seconds(0.5);
    EXPECT_TRUE(w.EventLines("jump").empty()) << "the press that started the ride was no jump";
    EXPECT_FALSE(w.Active(w.menu().scr_Pause));
    Press(w, button);
    w.Frame();
    // The count is one although a press and a release both arrived: the pair makes a single jump.
    EXPECT_EQ(w.EventLines("jump").size(), 1u) << "in a ride the button is the tap, not the pause control";
  }
}

TEST(MenuKeys, TheFocusStartsOnStartMovesThroughTheRiderSelectionToTheSoundAndIsOffInARide) {
  RunWorld w(5);
  Canvas& canvas = *Canvas::All(w.scene()).front();
  // The first move only brings the focus up on the start control; its direction is not used. The
  // moves after it travel: left to the previous-rider control, then up to the sound control.
  w.input().FocusMove(Input::Move::Up);
  w.Frame();
  EXPECT_EQ(w.EventLines("focus", {"btn_TapToStart"}).size(), 1u);
  w.input().FocusMove(Input::Move::Left);
  w.Frame();
  EXPECT_EQ(w.EventLines("focus", {"btn_PrevCharacter"}).size(), 1u);
  w.input().FocusMove(Input::Move::Up);
  w.Frame();
  EXPECT_EQ(w.EventLines("focus", {"btn_Sound"}).size(), 1u);
  Press(w, "return");
  EXPECT_EQ(w.g().settingsSound, 0) << "the sound control pressed from the keyboard";
  // Pressing the sound control swaps btn_Sound's shown face, so the focus is read a frame later,
  // when it has passed to btn_SoundOff.
  w.Frame();
  EXPECT_EQ(canvas.focus().focused()->gameObject().name, "btn_SoundOff") << "its other face keeps the focus";
  w.input().FocusMove(Input::Move::Previous);  // back round to the last in reading order
  w.Frame();
  ASSERT_EQ(canvas.focus().focused()->gameObject().name, "btn_TapToStart");
  Press(w, "space");
  EXPECT_EQ(w.g().gameState, State::game);
  w.Frame();
  EXPECT_FALSE(canvas.focusEnabled);
  EXPECT_NE(w.EventLines("focus").back().find("\"name\":\"\""), std::string::npos) << "the ring goes when the ride starts";
}

TEST(MenuKeys, TheRiderSelectionAndTheBuyControlWorkFromTheGamepad) {
  RunWorld w(5);
  Canvas& canvas = *Canvas::All(w.scene()).front();
  auto focused = [&] { return canvas.focus().focused()->gameObject().name; };
  w.input().PadDown(Pad::Right, {640, 360});  // shows the focus, on start
  // Two presses wait in the queue for one frame. The first shows the focus on start and the second
  // moves it right, so both must be handled in order, not merged into one.
  w.input().PadDown(Pad::Right, {640, 360});
  w.Frame();
  ASSERT_EQ(focused(), "btn_NextCharacter");
  Press(w, "pad");
  w.Frame();
  EXPECT_EQ(w.g().charID, 1);
  EXPECT_EQ(focused(), "btn_NextCharacter") << "browsing on stays on the browse control";
  // Rider 1 is locked in a fresh store, so the way down from the browse control leads to the buy
  // control. For rider 0, further on, the same move has to land on start.
  w.input().PadDown(Pad::Down, {640, 360});
  w.Frame();
  EXPECT_EQ(focused(), "btn_BuyForCoins") << "a locked rider puts the buy control where start was";
  Press(w, "pad");
  w.Seconds(0.3);
  EXPECT_EQ(w.g().gameState, State::menu) << "too few coins: the rider stays for sale";
  EXPECT_FALSE(w.EventLines("buy").empty()) << w.Events();
  // Browsing back to a rider the player has: the start control takes the focus in the same place.
  w.input().PadDown(Pad::Left, {640, 360});
  w.Frame();
  Press(w, "pad");
  w.Frame();
  EXPECT_EQ(w.g().charID, 0);
  w.input().PadDown(Pad::Down, {640, 360});
  w.Frame();
  EXPECT_EQ(focused(), "btn_TapToStart");
}

TEST(MenuKeys, StartPausesAndResumesARideAndDoesNothingOnTheMainScreen) {
  RunWorld w(5);
  // Start is queued here as a press without a release, three times in this test, so the pause and
  // the resume have to come from the press itself.
  w.input().PadDown(Pad::Start, {640, 360});
  w.Seconds(0.3);
  EXPECT_EQ(w.g().gameState, State::menu);
  EXPECT_TRUE(w.Shown(w.menu().scr_Main));
  w.StartRun();
  w.input().PadDown(Pad::Start, {640, 360});
  // Screens are shown after a delay of a tenth and a fade of a tenth, 0.2 s in all, so 0.3 s sees
  // the change through. It passes although timeScale is 0, because the screens run on real time.
  w.Seconds(0.3);
  EXPECT_EQ(w.g().gameState, State::pause);
  EXPECT_TRUE(w.Shown(w.menu().scr_Pause));
  EXPECT_EQ(w.scene().time().timeScale, 0);
  w.input().PadDown(Pad::Start, {640, 360});
  w.Seconds(0.3);
  EXPECT_EQ(w.g().gameState, State::game);
  EXPECT_TRUE(w.Shown(w.menu().scr_Game));
}

TEST(MenuKeys, ThePauseScreenAndTheExitConfirmationStartOnTheirSafeControls) {
  RunWorld w(5);
  w.Back();
  w.Seconds(0.3);
  ASSERT_TRUE(w.Shown(w.menu().scr_ExitConfirm));
  // No focus move comes first: Enter acts on the control the new screen gives the focus to. Were
  // that the yes control, this press would request the quit.
  Press(w, "return");
  w.Seconds(0.3);
  EXPECT_FALSE(w.device().QuitRequested()) << "Enter after Escape stays in the game";
  EXPECT_TRUE(w.Shown(w.menu().scr_Main));
  w.StartRun();
  w.Back();
  w.Seconds(0.3);
  // Space is the jump button in a ride, but on the pause screen it presses the focused control,
  // which must be resume.
  Press(w, "space");
  w.Seconds(0.3);
  EXPECT_EQ(w.g().gameState, State::game) << "the pause screen's first control resumes";
}

TEST(MenuAway, LosingTheWindowInARidePausesItAsThePauseControlDoesAndFadesTheSound) {
  RunWorld w(5);
  w.StartRun();
  ASSERT_FLOAT_EQ(w.audio().MasterVolume(), 1);
  w.input().SetAway(true);
  // One frame is enough for the pause and the stopped time, while the volume takes longer and is
  // sampled further on.
  w.Frame();
  EXPECT_EQ(w.g().gameState, State::pause);
  EXPECT_EQ(w.scene().time().timeScale, 0);
  EXPECT_EQ(w.EventLines("away", {"\"on\":true"}).size(), 1u);
  w.Seconds(0.1);
  // The bounds are wide because the sample falls about a tenth of a second into the fade. They
  // rule out a volume that dropped at once as well as one that has not moved.
  const float midway = w.audio().MasterVolume();
  EXPECT_GT(midway, 0.3f);
  EXPECT_LT(midway, 0.9f) << "a fade, not a cut";
  w.Seconds(0.4);
  EXPECT_EQ(w.audio().MasterVolume(), 0);
  EXPECT_TRUE(w.Shown(w.menu().scr_Pause));
  // The position is kept to show that the ride does not move on during the half second after the
  // window is back.
  const Vec2 at = w.body().position();
  w.input().SetAway(false);
  w.Seconds(0.5);
  EXPECT_EQ(w.g().gameState, State::pause) << "the player comes back to the pause screen";
  EXPECT_TRUE(w.Shown(w.menu().scr_Pause));
  EXPECT_EQ(w.body().position(), at);
  // The window is back but the ride is still paused, and a pause mutes too. The sound returns with
  // the resume, not with the window.
  EXPECT_EQ(w.audio().MasterVolume(), 0);
  w.TapNow("btn_Resume");
  w.Seconds(0.3);
  EXPECT_EQ(w.g().gameState, State::game);
  EXPECT_EQ(w.audio().MasterVolume(), 1);
}

TEST(MenuAway, InTheMenuItOnlyMutesAndComingBackBringsTheSettingBack) {
  // The setting 0 matters as much as 1: a return that simply put the volume to 1 would pass the
  // first round and fail the second.
  for (const int sound : {1, 0}) {
    SCOPED_TRACE(sound);
    RunWorld w(5);
    w.menu().SetSettingsVolume(sound);
    w.input().SetAway(true);
    w.Seconds(0.5);
    EXPECT_EQ(w.audio().MasterVolume(), 0);
    EXPECT_EQ(w.g().gameState, State::menu);
    EXPECT_TRUE(w.Shown(w.menu().scr_Main));
    w.input().SetAway(false);
    // A single frame after the return the volume must equal the setting exactly, so coming back
    // has no fade of its own here.
    w.Frame();
    EXPECT_EQ(w.audio().MasterVolume(), static_cast<float>(sound));
  }
}

TEST(MenuAway, ComingBackDuringTheFadeEndsItAtTheRightVolume) {
  RunWorld w(5);
  w.input().SetAway(true);
  // At 0.05 s the fade down is still running. If it were not ended by the return, it would go on
  // to 0 and the check half a second later would find silence.
  w.Seconds(0.05);
  w.input().SetAway(false);
  w.Seconds(0.5);
  EXPECT_EQ(w.audio().MasterVolume(), 1);
}

TEST(MenuAway, WhileTheStartAnimatesThePauseWaitsForIt) {
  RunWorld w(5);
  w.TapNow("btn_TapToStart");
  // The lock shows that the start animation is still running when the window is lost, so the pause
  // cannot be given at once and has to be remembered until the lock goes.
  ASSERT_TRUE(w.menu().escLocked);
  w.input().SetAway(true);
  w.Seconds(0.5);
  EXPECT_EQ(w.g().gameState, State::pause);
  EXPECT_TRUE(w.Shown(w.menu().scr_Pause));
  // The game screen's own show belongs to the start, so this makes sure it was taken down again
  // and does not lie with the pause screen.
  EXPECT_FALSE(w.Active(w.menu().scr_Game));
}

TEST(MenuAway, TheScreenIsKeptAwakeOnlyWhileARideIsOn) {
  RunWorld w(5);
  w.Frame();
  EXPECT_NE(w.scene().time().sleepTimeout, kNeverSleep);
  w.StartRun();
  EXPECT_EQ(w.scene().time().sleepTimeout, kNeverSleep);
  // A paused ride no longer counts as on: the timeout has to leave kNeverSleep again, not just be
  // set at the start.
  w.Back();
  w.Seconds(0.3);
  EXPECT_NE(w.scene().time().sleepTimeout, kNeverSleep);
}

}  // namespace
}  // namespace sledrun
