// The input service: one pointer (mouse button 0 or the first touch), the back key, the interface focus's
// moves and presses from a keyboard or gamepad, the window's focus, and the development keys, as the
// game reads them once per frame. Backends feed events into QueuedInput, which turns them into this
// frame's state when the app starts the frame. Development keys answer only in a process started with
// them (--dev-keys), so a player's build never crashes or pauses on a stray key.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "util/vec.h"

namespace sledrun {

class Input {
 public:
  virtual ~Input() = default;

  // Makes what arrived since the previous call this frame's input. The app calls it once a frame,
  // before Scene::Frame, with the real time (seconds since start-up) that frame ends at.
  virtual void NewFrame(double realSeconds) = 0;

  // The pointer went down during this frame (a press and release between two frames counts too).
  virtual bool PointerPressed() const = 0;
  // The pointer is down now.
  virtual bool PointerHeld() const = 0;
  // The pointer came up during this frame.
  virtual bool PointerReleased() const = 0;
  // Pixels from the screen's bottom-left corner, y up; where the pointer was last seen.
  virtual Vec2 PointerPosition() const = 0;
  // The back key (Escape, the Android back key) went down during this frame.
  virtual bool BackPressed() const = 0;
  // A keyboard key, by its SDL name compared without case ("R", "G", "space"), went down this frame.
  virtual bool KeyPressed(std::string_view name) const = 0;
  // KeyPressed for a development key (the crash key, the palette browser's pause): false whenever
  // development keys are off.
  virtual bool DevKeyPressed(std::string_view name) const = 0;
  // Whether development keys are on; the scene author builds the development aids' controls only then.
  virtual bool DevKeysOn() const = 0;

  // Moves of the interface's focus: Tab and Shift+Tab, the arrow keys, a gamepad's d-pad and left stick.
  enum class Move { Up, Down, Left, Right, Next, Previous };
  // This frame's moves, in the order they came.
  virtual const std::vector<Move>& FocusMoves() const = 0;
  // The pointer being pressed this frame (or held, or released) is a key's or a gamepad button's: Space,
  // Enter and the south button press at the screen's centre with no place of their own, so the
  // interface gives that press to its focused control rather than to what lies at the centre.
  virtual bool PointerFromButton() const = 0;
  // A gamepad's Start went down this frame.
  virtual bool PausePressed() const = 0;
  // The window has lost the keyboard focus or is minimised: the player has gone elsewhere.
  virtual bool Away() const = 0;
  // Forgets every press, release, key and hold not yet read, and any the platform still holds: what
  // happened while the game was starting is not the player's first move.
  virtual void Reset() = 0;
};

// The shared half of the backends: events queue up between frames and NewFrame latches them.
class QueuedInput : public Input {
 public:
  // What holds the pointer down; it is held while any of them is. Key and Pad are buttons (Space,
  // Enter, a gamepad's south button), pressing at the screen's centre.
  enum class Source { Mouse = 1, Touch = 2, Key = 4, Script = 8, Pad = 16, Autoplayer = 32 };
  enum class Kind { Down, Up, Move, Back, Key, Focus, Pause, Away };
  struct Event {
    Kind kind;
    Source source = Source::Mouse;
    Vec2 position;
    std::string key;
    Input::Move move = Input::Move::Next;
    bool on = false;
  };
  // Sees every frame's events just before they are latched, in order: what a recording keeps.
  using LatchTap = std::function<void(const std::vector<Event>&)>;

  void NewFrame(double realSeconds) override;
  bool PointerPressed() const override { return pressed_; }
  bool PointerHeld() const override { return holders_ != 0; }
  bool PointerReleased() const override { return released_; }
  Vec2 PointerPosition() const override { return position_; }
  bool BackPressed() const override { return back_; }
  bool KeyPressed(std::string_view name) const override;
  bool DevKeyPressed(std::string_view name) const override { return devKeys_ && KeyPressed(name); }
  bool DevKeysOn() const override { return devKeys_; }
  const std::vector<Move>& FocusMoves() const override { return moves_; }
  bool PointerFromButton() const override { return fromButton_; }
  bool PausePressed() const override { return pause_; }
  bool Away() const override { return away_; }
  void Reset() override;
  // Opens the devices that are not needed to show the first frame (game controllers): called once, in
  // the frame after the first was presented.
  virtual void OpenDevices() {}
  // Any press, hold, release, back or key in this frame: a player's hand on the game.
  bool Touched() const { return pressed_ || released_ || back_ || pause_ || holders_ != 0 || !keys_.empty() || !moves_.empty(); }

  // Off until the app, or a test world, turns them on before the scene is built.
  void SetDevKeys(bool on) { devKeys_ = on; }

  // Events, in the order they happened.
  void PointerDown(Source source, Vec2 pixels);
  void PointerUp(Source source, Vec2 pixels);
  void PointerMove(Vec2 pixels);
  void Back();
  void Key(std::string_view name);
  void FocusMove(Move move);
  void Pause();
  void SetAway(bool away);

  // A keyboard key went down or up, by its SDL name, with what the game makes of it: Space, Enter and
  // the keypad's Enter hold the pointer at centre, Escape and the Android back key are back, Tab (with
  // shift, backwards) and the arrows move the focus. A key's auto-repeat is no new press.
  void KeyDown(std::string_view name, bool shift, Vec2 centre);
  void KeyUp(std::string_view name, Vec2 centre);
  // A gamepad button went down or up, with what the game makes of it: the south button holds the
  // pointer at centre, east is back, Start is pause, the d-pad moves the focus.
  enum class Pad { South, East, Start, Up, Down, Left, Right };
  void PadDown(Pad button, Vec2 centre);
  void PadUp(Pad button, Vec2 centre);
  // An event as a recording kept it.
  void Push(Event event) { queue_.push_back(std::move(event)); }

  void SetLatchTap(LatchTap tap) { tap_ = std::move(tap); }

 private:
  std::vector<Event> queue_;
  LatchTap tap_;
  unsigned holders_ = 0;
  bool pressed_ = false;
  bool released_ = false;
  bool back_ = false;
  Vec2 position_;
  std::vector<std::string> keys_;
  std::vector<Move> moves_;
  bool fromButton_ = false;
  bool pause_ = false;
  bool away_ = false;
  bool devKeys_ = false;
};

}  // namespace sledrun
