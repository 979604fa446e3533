// The per-type shift rules of the parallax layers.
#include "level/parallaxer.h"

#include <cmath>

#include "core/globals.h"
#include "core/state.h"
#include "level/level.h"
#include "platform/engine/camera.h"
#include "platform/engine/scene.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// Near hills follow the camera by up to this share, fully at this depth, and only while within this
// distance of it across.
constexpr float kNearFollow = 0.6f;
constexpr float kNearFullDepth = 20;
constexpr float kNearReach = 26;
// The foreground races against the camera by up to its move, fully at this depth in front, within
// this distance across.
constexpr float kForegroundFullDepth = 10;
constexpr float kForegroundReach = 22;
// Far scenery lags by up to this share, less the deeper it lies, not at all at this depth.
constexpr float kFarLag = 0.04f;
constexpr float kFarStillDepth = 100;

}  // namespace

Vec3 Parallaxer::CameraPosition(const Scene& scene) {
  const Camera* camera = Camera::Main(scene);
  return camera ? camera->gameObject().position() : Vec3{};
}

void Parallaxer::Start() {
  camOldPos = CameraPosition(scene());
  startPos = gameObject().position();
  startLocalPos = gameObject().localPosition();
}

void Parallaxer::LateUpdate() {
  Globals& g = Globals::Of(scene());
  if (g.gameState == State::menu) return;
  const Vec3 c = CameraPosition(scene());
  const Vec3 delta = c - camOldPos;
  camOldPos = c;
  Vec3 p = gameObject().position();
  switch (type) {
    case Type::NearBackground: {
      const float f = Sys::Clamp01(p.z / kNearFullDepth);
      if (std::fabs(c.x - p.x) < kNearReach) {
        p.x += kNearFollow * f * delta.x;
        p.y += kNearFollow * f * delta.y;
      }
      break;
    }
    case Type::Foreground: {
      const float f = Sys::Clamp01(std::fabs(p.z) / kForegroundFullDepth);
      if (std::fabs(c.x - p.x) < kForegroundReach) {
        p.x -= f * delta.x;
        p.y = std::min(p.y - f * delta.y, startPos.y);
      }
      break;
    }
    case Type::RoadForeground: {
      // The stretched strip slides so that its point under the camera lines up with the road there.
      const Level* level = g.currentLevel.get();
      if (!level || level->roadLengthFull <= 0) return;
      const float l = level->roadLengthFull;
      p.x = Sys::Lerp(0, l - l * gameObject().localScale().x, c.x / l);
      break;
    }
    case Type::FarBackground:
    default:
      p.x -= kFarLag * (1 - Sys::Clamp01(p.z / kFarStillDepth)) * delta.x;
      break;
  }
  gameObject().SetPosition(p);
}

void Parallaxer::Reset(Scene& scene) {
  const Vec3 c = CameraPosition(scene);
  for (Object* root : scene.roots())
    for (Parallaxer* p : root->GetComponentsInChildren<Parallaxer>(true)) p->camOldPos = c;
}

void Parallaxer::ResetPositions(Scene& scene) {
  const Vec3 c = CameraPosition(scene);
  for (Object* root : scene.roots())
    for (Parallaxer* p : root->GetComponentsInChildren<Parallaxer>(true)) {
      p->gameObject().SetLocalPosition(p->startLocalPos);
      p->camOldPos = c;
    }
}

}  // namespace sledrun
