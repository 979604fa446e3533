// The game states held in Globals::gameState. Only the first five are ever assigned.
#pragma once

#include <string_view>

namespace sledrun::State {

inline constexpr int menu = 0;
inline constexpr int game = 1;
inline constexpr int pause = 2;
inline constexpr int finish = 3;
inline constexpr int gameOver = 4;
// Reserved names; nothing assigns them.
inline constexpr int exit = 5;
inline constexpr int editor = 6;
inline constexpr int editorMenu = 7;
inline constexpr int editorPlay = 8;

// The state's name as the event stream writes it ("menu", "gameOver" …).
std::string_view Name(int state);

}  // namespace sledrun::State
