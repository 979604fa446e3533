// The trees of a level: pines in front of the road and just behind it, and the big trunks behind. All of
// it draws from the build's seeded sequence, so a level number always has the same forest.
#include <cmath>

#include "core/data.h"
#include "core/globals.h"
#include "core/layers.h"
#include "level/level.h"
#include "level/level_builder.h"
#include "platform/engine/scene.h"
#include "util/extension_method.h"
#include "util/perlin.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// Foreground pines stand on the strip's top vertices, never on the first and last forty samples, on about
// one vertex in twenty; they sink up to this deep into the bank and stand up to this far nearer than it
// (or slightly behind), at this spread of sizes.
constexpr size_t kStripMarginVerts = 80;
constexpr float kForegroundChance = 0.95f;
constexpr float kForegroundDepthNear = -8.0f;
constexpr float kForegroundDepthFar = 0.5f;
constexpr float kForegroundSinkMin = -0.1f;
constexpr float kForegroundSinkMax = -6.0f;
constexpr float kForegroundScaleMin = 10.0f;
constexpr float kForegroundScaleMax = 15.0f;
// The near background starts this far along; a spot is looked at on every unit, with its neighbours
// this far to either side, and bare where either lies more than this much lower.
constexpr int kSceneryStartX = 30;
constexpr float kNeighbourDistance = 10.0f;
constexpr float kMaxNeighbourDrop = 4.0f;
constexpr float kBackChance = 0.9f;
constexpr float kBackDepthMin = 10.0f;
constexpr float kBackDepthMax = 20.0f;
constexpr float kBackScaleNear = 12.0f;  // at depth 0, down to
constexpr float kBackScaleFar = 6.0f;    // at depth 20
constexpr float kBackLift = 1.0f;
// The trunks' clusters: the noise advances by one every "frequency" units, drawn per level from this
// range, its input offset so no level sits on the noise's lattice; a trunk needs a draw above these.
constexpr float kTrunkFrequencyMin = 120.0f;
constexpr float kTrunkFrequencyMax = 2200.0f;
constexpr float kTrunkNoiseOffset = 6000.0f;
constexpr float kTrunkDensityFloor = 0.3f;
constexpr float kTrunkChance = 0.6f;
constexpr float kTrunkDepthMin = 3.0f;
constexpr float kTrunkDepthMax = 20.0f;
constexpr float kTrunkScaleNear = 30.0f;  // at depth 0, down to
constexpr float kTrunkScaleFar = 24.0f;   // at depth 20
constexpr float kTrunkSinkMin = 5.0f;
constexpr float kTrunkSinkMax = 15.0f;

}  // namespace

void LevelBuilder::CreateForegroundPineTrees(const std::vector<Wave>& waves) {
  const Data& data = *Globals::Of(scene()).data;
  Random& random = scene().random();
  for (const Wave& wave : waves) {
    Object* strip = wave.go.get();
    for (size_t j = kStripMarginVerts; j + kStripMarginVerts < wave.verts.size(); j += 2) {
      if (random.Value() <= kForegroundChance) continue;
      Object* tree = scene().Instantiate(ExtensionMethod::GetRandom(random, data.pfb_PineTrees), Vec3{}, 0.0f);
      const float dy = Sys::Map(random.Range(kForegroundDepthFar, kForegroundDepthNear), kForegroundDepthFar,
                                kForegroundDepthNear, kForegroundSinkMin, kForegroundSinkMax);
      const Vec3 p = strip->TransformPoint(wave.verts[j]);
      tree->SetPosition({p.x, p.y + dy, p.z + random.Range(kForegroundDepthFar, kForegroundDepthNear)});
      tree->SetLocalScale(tree->localScale() * random.Range(kForegroundScaleMin, kForegroundScaleMax));
      tree->SetParent(strip);
    }
  }
}

void LevelBuilder::ProbeSceneryGround() {
  const Level& level = *Globals::Of(scene()).currentLevel;
  const int reach = static_cast<int>(kNeighbourDistance);
  int end = kSceneryStartX;
  while (static_cast<float>(end) < level.roadLengthFull) ++end;
  sceneryProbeFirst_ = kSceneryStartX - reach;
  GroundProbes(sceneryProbeFirst_, end + reach, Layers::kGroundMask, sceneryProbes_);
}

const RaycastHit& LevelBuilder::SceneryGroundAt(int x) const {
  return sceneryProbes_.at(static_cast<size_t>(x - sceneryProbeFirst_));
}

void LevelBuilder::CreateNearBackgroundPineTrees(Object* container) {
  const Data& data = *Globals::Of(scene()).data;
  const Level& level = *Globals::Of(scene()).currentLevel;
  Random& random = scene().random();
  // Every spot's neighbours are other spots' own probes: the ground is asked once per whole x for the
  // pines and the trunks both. Nothing of the scenery stands on the road's layer, so no tree placed
  // meanwhile could change an answer.
  ProbeSceneryGround();
  const int reach = static_cast<int>(kNeighbourDistance);
  for (int a = kSceneryStartX; static_cast<float>(a) < level.roadLengthFull; ++a) {
    const RaycastHit& q1 = SceneryGroundAt(a - reach);
    const RaycastHit& q2 = SceneryGroundAt(a);
    const RaycastHit& q3 = SceneryGroundAt(a + reach);
    if (!q1 || !q2 || !q3) continue;
    if (q1.point.y <= q2.point.y - kMaxNeighbourDrop || q3.point.y <= q2.point.y - kMaxNeighbourDrop) continue;
    // Stood this much lower, a tree on a falling slope does not float over the ground in front of it.
    const float drop = q3.point.y < q2.point.y ? q2.point.y - q3.point.y : 0.0f;
    if (random.Value() <= kBackChance) continue;
    Object* tree = scene().Instantiate(ExtensionMethod::GetRandom(random, data.pfb_PineTreesBack), container);
    const float d = random.Range(kBackDepthMin, kBackDepthMax);
    const float s = Sys::Lerp(kBackScaleNear, kBackScaleFar, d / kBackDepthMax);
    tree->SetLocalScale({s, s, 1});
    tree->SetPosition({q2.point.x, q2.point.y + kBackLift - drop, d});
  }
}

std::vector<Ref<Object>> LevelBuilder::CreateTreeTrunks(Object* container) {
  const Data& data = *Globals::Of(scene()).data;
  const Level& level = *Globals::Of(scene()).currentLevel;
  Random& random = scene().random();
  std::vector<Ref<Object>> trunks;
  const float frequency = random.Range(kTrunkFrequencyMin, kTrunkFrequencyMax);
  for (int b = kSceneryStartX; static_cast<float>(b) < level.roadLengthFull; ++b) {
    const float x = static_cast<float>(b);
    const float n = Perlin((x + kTrunkNoiseOffset) / frequency, 0);
    if (random.Range(0.0f, n) <= kTrunkDensityFloor) continue;
    if (random.Value() <= kTrunkChance) continue;
    const RaycastHit& hit = SceneryGroundAt(b);
    if (!hit) continue;
    Object* trunk = scene().Instantiate(ExtensionMethod::GetRandom(random, data.pfb_TreeTrunks), container);
    trunks.emplace_back(trunk);
    const float d = random.Range(kTrunkDepthMin, kTrunkDepthMax);
    const float s = Sys::Lerp(kTrunkScaleNear, kTrunkScaleFar, d / kTrunkDepthMax);
    trunk->SetLocalScale({s, s, 1});
    trunk->SetPosition({x, hit.point.y - random.Range(kTrunkSinkMin, kTrunkSinkMax), d});
  }
  return trunks;
}

}  // namespace sledrun
