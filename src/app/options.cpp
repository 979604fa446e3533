// Command-line parsing with CLI11; every mistake ends in one clear message and exit code 2.
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>

#include "app/check_levels.h"
#include "core/globals.h"

namespace sledrun {

// Turns the command line into a ParseResult. Each option is bound to a field of Options or to a
// local string, and its check runs while CLI11 parses. ParseOptions then converts the texts that
// need a second step (--window, --map, --check-levels) and lastly asks Conflict about combinations
// a single option's check cannot see. Once exitCode is set, the --map, --scale and Conflict steps
// are passed over, so the first message found is the one kept.
bool WindowSizeInRange(int width, int height) {
  constexpr int kSmallest = 160, kLargest = 8192;
  return width >= kSmallest && height >= kSmallest && width <= kLargest && height <= kLargest;
}

// The second %c is there to catch trailing text: "1280x720" fills three fields and passes, while
// "1280x720p" fills four and "1280x" only two, so both are refused. The outputs are written after
// the range test, which is what keeps the caller's defaults intact on failure.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
  if (!WindowSizeInRange(w, h)) return false;
  width = w;
  height = h;
  return true;
}

namespace {

// Limits a run can honour: beyond them a run would end only when the machine does.
constexpr long long kMostFrames = 1'000'000'000;  // 96 days at 120 frames a second
constexpr double kMostSeconds = 1e6;              // 11 days

// Floating-point text CLI11 would take as nan or inf, or as a number too big to mean a limit.
std::string SecondsError(const std::string& text) {
  // strtod moves end past what it could read. If end has not moved there was no number, and if it
  // stops before the terminator something follows, as in "5s". The finite test must stay beside
  // the comparisons, since nan is neither <= 0 nor above the limit and would pass both.
  char* end = nullptr;
  const double s = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || !std::isfinite(s) || s <= 0 || s > kMostSeconds) {
    return "expected a number of seconds above 0 and at most 1000000";
  }
  return "";
}

// CLI11 takes an empty string from a check as acceptance and any other text as the error to show;
// the checks here all follow that.
std::string FramesError(const std::string& text) {
  // Ten characters are enough for the limit itself, 1000000000, and keep std::stoll from throwing
  // for a number too big. The || below calls it only once the text is known to be plain digits, so
  // "-5", "1e3" and "" are turned away before any conversion.
  const bool digits = !text.empty() && text.size() <= 10 &&
                      text.find_first_not_of("0123456789") == std::string::npos;
  if (!digits || std::stoll(text) < 1 || std::stoll(text) > kMostFrames) {
    return "expected a whole number of frames from 1 to 1000000000";
  }
  return "";
}

// An empty path in Options means the option was not given, so an explicit --record "" would
// otherwise look like no recording at all instead of a mistake.
std::string NotEmpty(const std::string& text) { return text.empty() ? "expected a value, got an empty one" : ""; }

// What the parsed options cannot do together; empty when they can.
std::string Conflict(const Options& o) {
  // An empty view means --view was not given. When it was, expected(3) has made sure that the
  // three elements indexed below exist.
  if (!o.view.empty()) {
    if (o.screenshot.empty()) return "--view frames the picture of --screenshot, and there is none";
    if (!std::isfinite(o.view[0]) || !std::isfinite(o.view[1])) return "--view: X and Y must be finite numbers";
    // Infinity is above 0 and nan compares false with everything, so the sign test alone would let
    // both through.
    if (!std::isfinite(o.view[2]) || o.view[2] <= 0) return "--view: the half-height H must be a positive number";
  }
  return "";
}

}  // namespace

// The order of the steps matters: options are declared first, then parsed, then the local texts
// are converted, then combinations are judged.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  // CLI11 keeps references to the fields of o and writes them during app.parse, so result must
  // stay in place until then.
  Options& o = result.options;
  CLI::App app{"sledrun - a one-button sled ride down a snowy forest road", "sledrun"};
  app.set_version_flag("--version", std::string("sledrun ") + SLEDRUN_VERSION);
  app.add_option("--data-dir", o.dataDir, "Folder of the saved progress (default: the per-user data folder)")
      ->check(NotEmpty);
  app.add_flag("--headless", o.headless,
               "No window and no sound device; a virtual clock steps 1/120 s a frame as fast as it can. "
               "With neither --frames nor --seconds it runs until the game quits or is stopped");
  app.add_option("--frames", o.frames, "Stop after N frames (1 to 1000000000)")->check(FramesError);
  app.add_option("--seconds", o.seconds,
                 "Stop after S seconds of real time (of the virtual clock when headless), above 0 and at most 1000000")
      ->check(SecondsError);
  app.add_flag("--print-prefs", o.printPrefs, "Print the saved progress, one key<TAB>type<TAB>value line per key, and exit");
  app.add_flag("--events", o.events, "Write the game's events to standard output as JSON lines");
  app.add_option("--screenshot", o.screenshot,
                 "Write the last frame drawn before the run stops (the first frame without --frames or --seconds) as PNG")
      ->check(NotEmpty);
  app.add_option("--view", o.view,
                 "With --screenshot: frame the picture on world point X Y with half-height H, instead of the game's camera")
      ->expected(3);
  app.add_option("--audio-wav", o.audioWav, "Record the run's sound mix into a WAV file (rendered, not played)")
      ->check(NotEmpty);
  // Both ends are included, so level 0 is a valid choice.
  const CLI::Range levels(0, Globals::kMaxLevelNum);
  app.add_option("--level", o.level,
                 "Play or show level number N in this process; nothing of the run is saved")
      ->check(levels);
  app.add_option("--dump-level", o.dumpLevel,
                 "Build level N against an in-memory store, print it as one JSON object and exit")
      ->check(levels);
  // Kept as text here because Options holds two integers; they are filled in after the parse.
  std::string window;
  app.add_option("--window", window,
                 "Window size in points, WIDTHxHEIGHT from 160x160 to 8192x8192 (default 1280x720); "
                 "screenshots and headless runs use it too")
      ->check([](const std::string& text) -> std::string {
        // These two numbers are thrown away: the check only decides whether the text is
        // acceptable.
        int w = 0, h = 0;
        return ParseWindowSize(text, w, h) ? "" : "expected WIDTHxHEIGHT, each from 160 to 8192";
      });
  app.add_option("--input", o.input,
                 "Input script (in a window, instead of the mouse and keyboard): one '<seconds> down [x y]', '<seconds> up', '<seconds> back', "
                 "'<seconds> key <K>' or '<seconds> tap <name>' (a tap at the centre of the named interface "
                 "element, btn_TapToStart ...) a line, at seconds of real time since start-up")
      ->check(CLI::ExistingFile);
  app.add_option("--ads", o.ads,
                 "The house advertisement on the finish screen: fill (default) loads it, nofill never does")
      ->check(CLI::IsMember({"fill", "nofill"}));
  app.add_option("--frame-times", o.frameTimes,
                 "Write one line per frame to FILE: its number, its start since start-up, and the milliseconds of "
                 "its work (the frame's step and drawing), its present and its sleep");
  app.add_option("--fps", o.fps,
                 "The frame rate the window holds, 30 to 240, instead of the game's 120 (60 saves a battery); "
                 "a display that syncs holds its own refresh")
      ->check(CLI::Range(30, 240));
  app.add_flag("--startup-report", o.startupReport,
               "Print one line on standard error with the milliseconds of each start-up phase up to the first frame "
               "presented, and the wall-clock time it was presented at");
  app.add_flag("--autostart", o.autostart, "Tap the start control as soon as the first frame has run");
  app.add_flag("--trace", o.trace,
               "With --events, also report the rider's position, velocity, angle, ground contact, plane mode and fuel left every 0.1 s of game time");
  app.add_flag("--dev-keys", o.devKeys,
               "Development aids: key R crashes the rider, key G turns the sled into a plane (and a plane back into the sled), key M pauses and resumes, and the palette browser "
               "(its label and controls at the screen's left edge) shows and changes the palette in force");

  app.add_option("--record", o.record,
                 "Write a replay of this run to FILE: the start (version, level, rider, the store, the screen) "
                 "and every frame's duration and input")
      ->check(NotEmpty);
  // The pointer is kept so that the options a replay cannot be combined with can be named once all
  // of them exist.
  CLI::Option* replay =
      app.add_option("--replay", o.replay,
                     "Play the replay FILE back: windowed at its recorded pace, or with --headless as fast as "
                     "possible; saved progress is not touched")
          ->check(CLI::ExistingFile);
  // The loop below looks its names up among the options already added, and CLI11 throws for a name
  // it does not know. This flag and the other four therefore have to be declared above it.
  app.add_flag("--autoplay", o.autoplay,
               "The autoplayer plays: it sees only what is on screen and presses the button as a player would");
  // A replay brings its own level, input and start; anything else would ride a different run.
  for (const char* other : {"--input", "--level", "--autostart", "--record", "--autoplay"}) replay->excludes(other);
  // Like window, a text that is checked during the parse and converted after it; checkFirst and
  // checkLast stay -1 when it is empty.
  std::string checkRange;
  app.add_option("--check-levels", checkRange,
                 "Ride levels A-B (or one level N) headless with the autoplayer, print one line a level and a "
                 "summary, and exit")
      ->check([](const std::string& text) -> std::string {
        int a = 0, b = 0;
        return ParseLevelRange(text, Globals::kMaxLevelNum, a, b) ? "" : "expected A-B, levels from 0 to 999999, A not above B";
      });

  // The two values have different types, a number and a path, so both arrive as text and the
  // number is checked by hand after the parse.
  std::vector<std::string> map;
  app.add_option("--map", map,
                 "--map N FILE.png: draw level N whole (road, gaps, obstacles, coins, birds, the plane pickup, "
                 "trees, launch pad, finish) with a ruler in world units along the bottom, and exit")
      ->expected(2);
  // An accepted scale is above 0, which lets the default 0 stand for "not given" further down.
  app.add_option("--scale", o.mapScale, "With --map: pixels per world unit (default: as fine as fits 8192 pixels)")
      ->check(CLI::PositiveNumber);
  app.add_option("--map-replay", o.mapReplay, "With --map: draw the path of this replay's rider over the level")
      ->check(CLI::ExistingFile);

  // CLI11's parse of a vector takes the arguments from the back, so they are handed over in
  // reverse order.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // Help and version arrive as exceptions derived from ParseError, so their handlers must come
    // before the general one, or they would end with exit code 2.
    result.exitCode = 0;
    result.message = app.help();
  } catch (const CLI::CallForVersion&) {
    result.exitCode = 0;
    result.message = std::string("sledrun ") + SLEDRUN_VERSION + "\n";
  } catch (const CLI::ParseError& e) {
    result.exitCode = 2;
    result.message = std::string("sledrun: ") + e.what() + "\nRun with --help for the options.\n";
  }
  // A non-empty text has already passed its check. Without --window the size stays 1280x720 and
  // windowGiven stays false.
  if (!window.empty()) o.windowGiven = ParseWindowSize(window, o.windowWidth, o.windowHeight);
  // This asks whether a code is set, not whether it is zero: help and version hold 0 and skip the
  // step too.
  if (!result.exitCode && !map.empty()) {
    int n = -1;
    char rest = 0;
    // Exactly one field may be read: "12" gives 1, "12a" gives 2 because %c catches the letter,
    // and "abc" gives 0.
    if (std::sscanf(map[0].c_str(), "%d%c", &n, &rest) != 1 || n < 0 || n > Globals::kMaxLevelNum || map[1].empty()) {
      result.exitCode = 2;
      result.message = "sledrun: --map: expected a level number from 0 to 999999 and a PNG file, got '" + map[0] + "'\n";
    } else {
      o.mapLevel = n;
      o.mapFile = map[1];
    }
  }
  // Either option without --map would have no effect, so it is reported rather than ignored.
  if (!result.exitCode && map.empty() && (o.mapScale > 0 || !o.mapReplay.empty())) {
    result.exitCode = 2;
    result.message = "sledrun: --scale and --map-replay go with --map\n";
  }
  if (!checkRange.empty()) ParseLevelRange(checkRange, Globals::kMaxLevelNum, o.checkFirst, o.checkLast);
  // Conflict comes last because it relies on values that parsed correctly and must not replace an
  // earlier message.
  if (!result.exitCode) {
    if (std::string conflict = Conflict(o); !conflict.empty()) {
      result.exitCode = 2;
      result.message = "sledrun: " + conflict + "\n";
    }
  }
  return result;
}

}  // namespace sledrun
