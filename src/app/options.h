// The command line of the desktop and tooling builds. The game itself is configured by its content and
// the saved progress; these options only choose backends, limits and diagnostics.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sledrun {

struct Options {
  std::string dataDir;  // empty: the platform's per-user data folder
  bool headless = false;
  std::optional<long long> frames;
  std::optional<double> seconds;
  bool printPrefs = false;
  bool events = false;
  std::vector<float> view;         // x, y, half-height of the camera for the screenshot; empty: the game's
  std::string screenshot;          // PNG of the last frame drawn; empty: none
  std::optional<int> level;        // play or show this level number without saving it
  std::optional<int> dumpLevel;    // print this level as JSON and exit
  std::string audioWav;            // record the run's mix into this WAV file; empty: none
  std::string input;               // headless input script; empty: no presses
  bool autostart = false;          // tap the start control once the first frame has run
  bool trace = false;              // add the rider's state to --events every 0.1 s of game time
  bool devKeys = false;            // the development keys and the palette browser answer
  std::string record;              // write a replay of this run here; empty: none
  std::string replay;              // play this replay back instead of taking input; empty: none
  bool autoplay = false;           // the autoplayer plays
  int checkFirst = -1, checkLast = -1;  // --check-levels A-B; -1: no check
  std::optional<int> mapLevel;     // --map N FILE: draw level N whole into mapFile and exit
  std::string mapFile;
  float mapScale = 0;              // pixels per world unit; 0: as fine as fits
  std::string mapReplay;           // draw this replay's path over the map; empty: none
  std::string ads = "fill";        // the house advertisement: "fill" loads, "nofill" never does
  std::string frameTimes;          // one line per frame of its start, work, present and sleep; empty: none
  bool startupReport = false;      // one line on standard error with the start-up's phases
  std::optional<int> fps;          // the frame rate a window holds instead of the game's own 120
  int windowWidth = 1280;          // the window (or the screenshot, or the headless screen) in points
  int windowHeight = 720;
  bool windowGiven = false;        // --window was on the command line: it wins over the remembered place
};

struct ParseResult {
  Options options;
  // Set when the process should end at once with this code (help, version, or a bad command line);
  // message is what to print (to stdout for help and version, to stderr for errors).
  std::optional<int> exitCode;
  std::string message;
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// "1280x720" into its two numbers; false (and nothing written) for anything else or a size out of range.
bool ParseWindowSize(const std::string& text, int& width, int& height);
// Whether a window may have this size: from 160x160 to 8192x8192 points.
bool WindowSizeInRange(int width, int height);

}  // namespace sledrun
