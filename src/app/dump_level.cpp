// JSON by hand, as the event stream does: the record is flat and its numbers must print the same way
// on every run, which the shortest round-trip form of each float guarantees.
#include "app/dump_level.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "app/host.h"
#include "core/data.h"
#include "core/placement.h"
#include "level/background.h"
#include "level/finish_trigger.h"
#include "level/parallaxer.h"
#include "level/pine_tree.h"
#include "run/game_controller.h"
#include "core/globals.h"
#include "level/level.h"
#include "platform/engine/edge_collider.h"
#include "platform/headless/memory_preferences.h"
#include "util/number_text.h"
#include "level/launch_pad.h"

namespace sledrun {
namespace {

void Num(std::string& out, float v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  if (v == 0.0f) v = 0.0f;  // no "-0"
  out += FloatText(v);
}

void Point(std::string& out, Vec2 p) {
  out += '[';
  Num(out, p.x);
  out += ',';
  Num(out, p.y);
  out += ']';
}

void Point(std::string& out, const Object* o) {
  if (!o) {
    out += "null";
    return;
  }
  const Vec3 p = o->position();
  Point(out, Vec2{p.x, p.y});
}

void Waves(std::string& out, const std::vector<Wave>& waves) {
  out += '[';
  for (size_t i = 0; i < waves.size(); ++i) {
    const Wave& w = waves[i];
    if (i) out += ',';
    out += "{\"vertexL\":";
    Point(out, w.vertexL);
    out += ",\"vertexR\":";
    Point(out, w.vertexR);
    // The collider's count where there is one; the strips have only their mesh.
    const EdgeCollider* edge = w.go ? w.go->GetComponent<EdgeCollider>() : nullptr;
    const int points = edge ? edge->pointCount() : static_cast<int>(w.verts.size() / 2);
    out += ",\"points\":" + std::to_string(points) + "}";
  }
  out += ']';
}

const char* KindName(Level::ObstacleKind kind) {
  switch (kind) {
    case Level::ObstacleKind::Stone: return "stone";
    case Level::ObstacleKind::Branch: return "branch";
    case Level::ObstacleKind::Stump: return "stump";
    case Level::ObstacleKind::Hedgehog: return "hedgehog";
  }
  return "?";
}

// "x" and "y" of o's position, without the braces, so a record can add its own fields.
void XY(std::string& out, const Object& o) {
  const Vec3 p = o.position();
  out += "\"x\":";
  Num(out, p.x);
  out += ",\"y\":";
  Num(out, p.y);
}

// What stands on the road: the coins still there by id, the obstacles, birds, plane pickup and clouds.
void RoadContent(std::string& out, const Level& level) {
  out += ",\"coins\":[";
  bool first = true;
  for (const Ref<Object>& c : level.coinsArray) {
    const Object* coin = c.get();
    if (!coin) continue;
    if (!first) out += ',';
    first = false;
    const CoinSlot* slot = coin->GetComponent<CoinSlot>();
    out += "{\"id\":" + std::to_string(slot ? slot->id : -1) + ",";
    XY(out, *coin);
    out += '}';
  }
  out += "],\"obstacles\":[";
  first = true;
  for (const Level::Obstacle& o : level.obstacles) {
    if (!o.object) continue;
    if (!first) out += ',';
    first = false;
    out += std::string("{\"kind\":\"") + KindName(o.kind) + "\",";
    XY(out, *o.object);
    out += '}';
  }
  // Birds and clouds share their container; a bird is what carries a flight height.
  std::string birds, clouds;
  if (const Object* sky = level.cloudsContainer.get()) {
    for (const Object* child : sky->children()) {
      const FlightHeight* flight = child->GetComponent<FlightHeight>();
      std::string& list = flight ? birds : clouds;
      if (!list.empty()) list += ',';
      list += '{';
      XY(list, *child);
      if (flight) {
        list += ",\"height\":";
        Num(list, flight->height);
      }
      list += '}';
    }
  }
  out += "],\"birds\":[" + birds + "],\"aircraft\":";
  if (const Object* aircraft = level.bonusAircraft.get()) {
    out += '{';
    XY(out, *aircraft);
    out += '}';
  } else {
    out += "null";
  }
  out += ",\"clouds\":[" + clouds + "]";
}

// Scenery as [{"x","y","z","scale"}]: the position (world, or local where local says so) and the uniform
// scale, which the mirrored background elements carry in y.
void Placed(std::string& out, const Object& o, bool local) {
  const Vec3 p = local ? o.localPosition() : o.position();
  out += "{\"x\":";
  Num(out, p.x);
  out += ",\"y\":";
  Num(out, p.y);
  out += ",\"z\":";
  Num(out, p.z);
  out += ",\"scale\":";
  Num(out, local ? o.localScale().y : o.lossyScale().y);
  out += '}';
}

template <class List, class Get>
void PlacedList(std::string& out, const List& list, Get get, bool local) {
  out += '[';
  bool first = true;
  for (const auto& item : list) {
    const Object* o = get(item);
    if (!o) continue;
    if (!first) out += ',';
    first = false;
    Placed(out, *o, local);
  }
  out += ']';
}

std::vector<const Object*> PinesUnder(const Object* parent) {
  std::vector<const Object*> pines;
  if (parent)
    for (const Object* child : parent->children())
      if (child->GetComponent<PineTree>()) pines.push_back(child);
  return pines;
}

const char* SunName(SunType t) {
  switch (t) {
    case SunType::Sun: return "sun";
    case SunType::Moon: return "moon";
    case SunType::None: break;
  }
  return "none";
}

// The trees, the background rows after the fill (in the camera-following background's frame) and the sky's
// body (in the camera's frame).
void Scenery(std::string& out, const Level& level, const Globals& g) {
  auto self = [](const Object* o) { return o; };
  std::vector<const Object*> foreground;
  for (const Wave& w : level.wavesForeground)
    for (const Object* p : PinesUnder(w.go.get())) foreground.push_back(p);
  out += ",\"pinesForeground\":";
  PlacedList(out, foreground, self, false);
  out += ",\"pinesBack\":";
  PlacedList(out, PinesUnder(level.nearBackgroundContainer.get()), self, false);
  out += ",\"trunks\":";
  PlacedList(out, level.treeTrunks, [](const Ref<Object>& r) { return r.get(); }, false);
  out += ",\"background\":{";
  const Background* bg = level.background.get();
  auto row = [&](const char* name, Background::Row r) {
    out += std::string("\"") + name + "\":";
    static const std::vector<Ref<Parallaxer>> none;
    PlacedList(out, bg ? bg->Elements(r) : none,
               [](const Ref<Parallaxer>& p) { return p ? &p->gameObject() : nullptr; }, true);
  };
  row("mountains", Background::kMountains);
  out += ',';
  row("farHills", Background::kFarHills);
  out += ',';
  row("nearHills", Background::kNearHills);
  out += "},\"sun\":{\"type\":\"";
  const Data::Palette* palette = g.currentPalette;
  out += SunName(palette ? palette->sunType : SunType::None);
  out += "\",\"x\":";
  Num(out, palette ? palette->sunPosition.x : 0);
  out += ",\"y\":";
  Num(out, palette ? palette->sunPosition.y : 0);
  out += '}';
}

}  // namespace

std::string LevelJson(const Level& level, int levelNum) {
  const Globals& g = Globals::Of(level.scene());
  const Object& root = level.gameObject();
  std::string out = "{\"levelNum\":" + std::to_string(levelNum);
  out += ",\"finishPosX\":";
  Num(out, level.finishPosX);
  out += ",\"roadLength\":";
  Num(out, level.roadLength);
  out += ",\"roadLengthFull\":";
  Num(out, level.roadLengthFull);
  out += ",\"slope\":";
  Num(out, level.slope);
  out += ",\"waves\":";
  Waves(out, level.waves);
  out += ",\"wavesForeground\":";
  Waves(out, level.wavesForeground);

  out += ",\"cliffs\":[";
  bool first = true;
  const Object* wall = nullptr;
  for (const Object* child : root.children()) {
    if (child->name == "WallCliff") wall = child;
    if (child->tag != Tags::kCliff) continue;
    if (!first) out += ',';
    first = false;
    Point(out, child);
  }
  out += "],\"launchPad\":";
  Point(out, level.launchPad ? &level.launchPad->gameObject() : nullptr);
  out += ",\"finish\":";
  Point(out, level.finishTrigger ? level.finishTrigger->main.get() : nullptr);
  out += ",\"wall\":";
  Point(out, wall);

  int set = -1, index = -1;
  if (g.data && g.currentPalette) {
    const auto& sets = g.data->paletteSet;
    for (size_t s = 0; s < sets.size() && set < 0; ++s)
      for (size_t p = 0; p < sets[s].palette.size(); ++p)
        if (&sets[s].palette[p] == g.currentPalette) {
          set = static_cast<int>(s);
          index = static_cast<int>(p);
          break;
        }
  }
  out += ",\"palette\":[" + std::to_string(set) + "," + std::to_string(index) + "]";
  RoadContent(out, level);
  Scenery(out, level, g);
  out += '}';
  return out;
}

std::string BuildLevelJson(int levelNum) {
  Host host(StoreOnlyBackends(std::make_unique<MemoryPreferences>()));
  // The level to dump replaces the store's before the first frame, whose before-first-frame steps
  // build it; that frame takes no time.
  host.StartGame(levelNum);
  host.Frame(0.0f);
  const Globals& g = Globals::Of(host.scene());
  if (!g.currentLevel) return "{}";
  return LevelJson(*g.currentLevel, levelNum);
}

int DumpLevel(int levelNum) {
  const std::string json = BuildLevelJson(levelNum);
  std::fputs(json.c_str(), stdout);
  std::fputc('\n', stdout);
  return 0;
}

}  // namespace sledrun
