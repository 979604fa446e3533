/*
 * Names a State by using its numeric value as an index into a fixed table; the stream operator
 * prints the same word.
 */
#include "core/state.h"

#include <iterator>
#include <ostream>

namespace sledrun {

std::string_view StateName(State state) {
  // Same order as the enumerators in State: gameOver is 4 and picks the fifth entry.
  static constexpr std::string_view kNames[] = {"menu",   "game",   "pause",      "finish",    "gameOver",
                                                "exit",   "editor", "editorMenu", "editorPlay"};
  const auto i = static_cast<std::size_t>(state);
  // A negative value casts to a huge index, so it also ends as "unknown".
  return i < std::size(kNames) ? kNames[i] : "unknown";
}

std::ostream& operator<<(std::ostream& out, State state) { return out << StateName(state); }

}  // namespace sledrun
