// The game states held in Globals::gameState. Only the first five are ever assigned.
#pragma once

#include <iosfwd>
#include <string_view>

namespace sledrun {

enum class State {
  menu,
  game,
  pause,
  finish,
  gameOver,
  // Reserved names; nothing assigns them.
  exit,
  editor,
  editorMenu,
  editorPlay,
};

// The state's name as the event stream writes it ("menu", "gameOver" …).
std::string_view StateName(State state);
std::ostream& operator<<(std::ostream& out, State state);

}  // namespace sledrun
