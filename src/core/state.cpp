#include "core/state.h"

namespace sledrun::State {

std::string_view Name(int state) {
  static constexpr std::string_view kNames[] = {"menu",   "game",       "pause",     "finish", "gameOver",
                                                "exit",   "editor",     "editorMenu", "editorPlay"};
  if (state < 0 || state >= static_cast<int>(std::size(kNames))) return "unknown";
  return kNames[state];
}

}  // namespace sledrun::State
