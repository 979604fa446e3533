// --check-levels: rides levels headless with the autoplayer and reports, level by level, whether it
// finished and, where it did not, why as far as the level's shape tells.
#pragma once

#include <string>
#include <vector>

namespace sledrun {

struct LevelCheck {
  int level = 0;
  bool finished = false;
  float x = 0, y = 0;        // where the run ended: the finish, or the crash that ended it
  std::string cause;         // the crash's cause as the event stream names it; empty when finished
  double time = 0;           // game seconds from the start to the end of the run
  int coinsTaken = 0, coinsPlaced = 0;
  int jumps = 0, flips = 0, secondChances = 0;
  std::string why;           // for a run that did not finish: the likeliest reason
};

// Rides level n from its launch pad on a store of a player who has seen the lessons, to the finish
// or the end of its last chance (or, failing both, maxSeconds of game time).
LevelCheck CheckLevel(int n, double maxSeconds = 600);
std::string CheckLine(const LevelCheck& c);

// "A-B" or "N" into its ends; false for anything else (a range out of 0..max, or backwards).
bool ParseLevelRange(const std::string& text, int maxLevel, int& first, int& last);

// Checks first..last, prints one line a level and a summary to stdout; the exit code is 0.
int CheckLevels(int first, int last);

}  // namespace sledrun
