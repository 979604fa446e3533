// --dump-level: builds one level in a scene of its own and prints it as one JSON object.
#pragma once

#include <string>

namespace sledrun {

class GameController;
class Level;

// The level as one line of JSON: its sizes, the ends and point counts of every wave, the cliffs, the
// launch pad, finish line and wall, and which palette it got.
std::string LevelJson(const Level& level, int levelNum);

// Builds level levelNum with the game's content against an in-memory store and Box2D physics, without
// a renderer, and returns LevelJson of it. Saved progress on disk is never touched.
std::string BuildLevelJson(int levelNum);

// Prints BuildLevelJson(levelNum) and a newline to stdout; returns the process exit code (0).
int DumpLevel(int levelNum);

}  // namespace sledrun
