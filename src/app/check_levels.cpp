// The level check rides each level in a host of its own, on a store in memory, and reads the run back
// from its event stream, as a tester reading --events would. Only the report reads the level record.
#include "app/check_levels.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "app/host.h"
#include "autoplay/autoplay_driver.h"
#include "core/globals.h"
#include "core/pref_keys.h"
#include "core/state.h"
#include "level/level.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/step_frame.h"
#include "platform/headless/memory_preferences.h"
#include "platform/headless/null_renderer.h"
#include "platform/headless/recorded_device.h"
#include "platform/headless/silent_audio.h"
#include "player/player.h"

namespace sledrun {
namespace {

// A turn in the air counts as a flip from this far short of a whole one: the sled lands tilted.
constexpr float kFlipSlack = 40;
// A gap is too wide when it is wider than a jump at the top speed carries the sled: the jump's
// flight time (up and back down to the take-off height) at that speed.
constexpr float kLongestJumpTime = 1.25f;
// How far on either side of a gap a crash is blamed on it, and how far past its far edge an obstacle
// counts as lying on its landing.
constexpr float kGapBefore = 15;
constexpr float kGapAfter = 4;
constexpr float kLandingLength = 12;

// The number after "key": in one event line; nan when it is not there.
double Field(std::string_view line, std::string_view key) {
  const std::string k = "\"" + std::string(key) + "\":";
  const size_t at = line.find(k);
  if (at == std::string_view::npos) return NAN;
  return std::strtod(std::string(line.substr(at + k.size(), 32)).c_str(), nullptr);
}

std::string StrField(std::string_view line, std::string_view key) {
  const std::string k = "\"" + std::string(key) + "\":\"";
  const size_t at = line.find(k);
  if (at == std::string_view::npos) return {};
  const size_t end = line.find('"', at + k.size());
  return std::string(line.substr(at + k.size(), end - at - k.size()));
}

bool Is(std::string_view line, std::string_view ev) {
  return line.find("\"ev\":\"" + std::string(ev) + "\"") != std::string_view::npos;
}

// Reads the run's events: the crashes, jumps, coins and second chances.
void ReadEvents(std::string_view text, LevelCheck& c) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (Is(line, "jump")) ++c.jumps;
    if (Is(line, "coin")) ++c.coinsTaken;
    if (Is(line, "sequence") && StrField(line, "name") == "SecondChanceContinueCoroutine") ++c.secondChances;
    if (Is(line, "crash")) {
      c.x = static_cast<float>(Field(line, "x"));
      c.y = static_cast<float>(Field(line, "y"));
      c.cause = StrField(line, "cause");
    }
  }
}

// Why a run ended where it did, from the level's shape around the crash.
std::string WhyNotFinished(const Level& level, const LevelCheck& c) {
  if (c.cause.empty()) return "ran out of time (" + std::to_string(static_cast<int>(c.time)) + " s) short of the finish";
  const float longest = Player::kMaxSpeed * kLongestJumpTime;
  char buf[200];
  for (size_t i = 0; i + 1 < level.waves.size(); ++i) {
    const float from = level.waves[i].vertexR.x, to = level.waves[i + 1].vertexL.x;
    if (c.x < from - kGapBefore || c.x > to + kGapAfter + kLandingLength) continue;
    if (to - from > longest) {
      std::snprintf(buf, sizeof buf, "the gap at x %.0f is %.1f wide, wider than the longest jump (%.1f)", from,
                    to - from, longest);
      return buf;
    }
    for (const Level::Obstacle& o : level.obstacles) {
      const Object* obj = o.object.get();
      if (!obj) continue;
      const float ox = obj->position().x;
      if (ox >= to && ox <= to + kLandingLength && std::fabs(ox - c.x) < kLandingLength) {
        std::snprintf(buf, sizeof buf, "an obstacle at x %.0f lies on the landing of the gap at x %.0f", ox, from);
        return buf;
      }
    }
  }
  return "the autoplayer's misjudgement (" + c.cause + ")";
}

Backends CheckBackends(std::unique_ptr<Preferences> prefs) {
  Backends b;
  b.prefs = std::move(prefs);
  b.renderer = std::make_unique<NullRenderer>();
  b.input = std::make_unique<QueuedInput>();
  b.audio = std::make_unique<SilentAudio>();
  b.device = std::make_unique<RecordedDevice>();
  return b;
}

// Whole turns in the air, counted at each landing.
class FlipCounter {
 public:
  void AfterFrame(const Player* player, int& flips) {
    const Rigidbody* body = player ? player->rb.get() : nullptr;
    if (!body || player != last_) {
      last_ = player;
      air_ = false;
      return;
    }
    const float angle = body->rotation();
    if (!player->isGrounded && !air_) {
      air_ = true;
      takeoff_ = angle;
    } else if (player->isGrounded && air_) {
      air_ = false;
      flips += static_cast<int>((std::fabs(angle - takeoff_) + kFlipSlack) / 360);
    }
  }

 private:
  const Player* last_ = nullptr;
  bool air_ = false;
  float takeoff_ = 0;
};

}  // namespace

LevelCheck CheckLevel(int n, double maxSeconds) {
  LevelCheck c;
  c.level = n;
  PrefMap seen;
  for (const char* key : {PrefKeys::kTooltipJumpIsShowed, PrefKeys::kTooltipBackflipIsShowed, PrefKeys::kTooltipPlaneIsShowed})
    seen[key] = 1;
  char* text = nullptr;
  size_t size = 0;
  std::FILE* stream = open_memstream(&text, &size);
  {
    Host host(CheckBackends(std::make_unique<MemoryPreferences>(seen)), stream);
    host.StartGame(n);
    Scene& scene = host.scene();
    QueuedInput& input = *host.input();
    AutoplayDriver driver;
    FlipCounter flipCounter;
    const Globals& g = Globals::Of(scene);
    bool started = false;
    const int limit = static_cast<int>(maxSeconds / kHeadlessFrameStep);
    for (int frame = 0; frame < limit; ++frame) {
      host.Frame(kHeadlessFrameStep);
      if (frame == 0 && g.currentLevel) c.coinsPlaced = static_cast<int>(g.currentLevel->coinsArray.size());
      if (g.gameState == State::game && !started) {
        started = true;
        c.time = -g.startLevelTime;
      }
      flipCounter.AfterFrame(g.player.get(), c.flips);
      if (g.gameState == State::finish) {
        c.finished = true;
        break;
      }
      // Back on the main screen: the last chance has gone.
      if (started && g.gameState == State::menu) break;
      driver.AfterFrame(scene, input);
    }
    c.time += scene.time().time;
    std::fflush(stream);
    ReadEvents(std::string_view(text, size), c);
    if (c.finished) {
      c.cause.clear();
      if (const Player* p = g.player.get()) {
        c.x = p->gameObject().position().x;
        c.y = p->gameObject().position().y;
      }
    } else if (const Level* level = g.currentLevel.get()) {
      c.why = WhyNotFinished(*level, c);
    }
  }
  std::fclose(stream);
  std::free(text);
  return c;
}

std::string CheckLine(const LevelCheck& c) {
  char buf[400];
  char where[120];
  if (c.finished)
    std::snprintf(where, sizeof where, "finished");
  else if (!c.cause.empty())
    std::snprintf(where, sizeof where, "crashed at x %.1f (%s)", c.x, c.cause.c_str());
  else
    std::snprintf(where, sizeof where, "not finished");
  std::snprintf(buf, sizeof buf, "level %3d  %-30s  time %6.1f s  coins %4d/%-4d  jumps %3d  flips %2d  second chances %d",
                c.level, where, c.time, c.coinsTaken, c.coinsPlaced, c.jumps, c.flips, c.secondChances);
  std::string line = buf;
  if (!c.finished) line += "  why: " + c.why;
  return line;
}

bool ParseLevelRange(const std::string& text, int maxLevel, int& first, int& last) {
  int a = 0, b = 0;
  char dash = 0, rest = 0;
  const int got = std::sscanf(text.c_str(), "%d%c%d%c", &a, &dash, &b, &rest);
  if (got == 1 && text.find_first_not_of("0123456789") == std::string::npos) {
    b = a;
  } else if (got != 3 || dash != '-' || text.find_first_not_of("0123456789-") != std::string::npos) {
    return false;
  }
  if (a < 0 || b < a || b > maxLevel) return false;
  first = a;
  last = b;
  return true;
}

int CheckLevels(int first, int last) {
  const auto start = std::chrono::steady_clock::now();
  int finished = 0;
  for (int n = first; n <= last; ++n) {
    const LevelCheck c = CheckLevel(n);
    if (c.finished) ++finished;
    std::printf("%s\n", CheckLine(c).c_str());
    std::fflush(stdout);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("finished %d of %d levels (%d-%d) in %.1f s\n", finished, last - first + 1, first, last, seconds);
  return 0;
}

}  // namespace sledrun
