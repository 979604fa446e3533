// The vehicle's blended mesh, propeller flicker and engine volume.
#include "player/sleigh.h"

#include <cmath>

#include "platform/engine/scene.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// The two blades flicker at these cycles per second, once the blend is this close to the plane.
constexpr float kBladeRates[] = {5.0f, 5.5f};
constexpr float kPlaneShown = 0.999f;
// Below this volume the engine stops rather than playing unheard.
constexpr float kSilent = 0.001f;
// The engine's volume goal is the blend over this, reached at this multiple of the frame time.
constexpr float kEngineVolumeDivisor = 3;
constexpr float kEngineVolumeRate = 3;

float Repeat01(float x) { return x - std::floor(x); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void Sleigh::Start() {
  propellerSwitcher = false;
  oldFade = 1;
  fade = 0;  // differs from oldFade, so the first frame builds the sled
}

void Sleigh::Update() {
  if (!mainMesh) mainMesh = std::make_shared<Mesh>();
  if (fade != oldFade) {
    oldFade = fade;
    Rebuild();
  }

  const float t = static_cast<float>(time().time);
  propellerSwitcher = fade > kPlaneShown;
  for (size_t i = 0; i < propeller.size(); ++i) {
    Object* blade = propeller[i].get();
    if (!blade) continue;
    const float rate = kBladeRates[i == 0 ? 0 : 1];
    blade->SetActive(propellerSwitcher && i < 2 && Repeat01(rate * t) > 0.5f);
  }

  if (AudioSource* engine = aSrc.get()) {
    if (engine->volume() < kSilent) {
      if (engine->isPlaying()) engine->Stop();
    } else if (!engine->isPlaying()) {
      engine->Play();
    }
    engine->SetVolume(MoveTowards(engine->volume(), fade / kEngineVolumeDivisor, kEngineVolumeRate * time().deltaTime));
  }
}

void Sleigh::Rebuild() {
  if (!mesh1 || !mesh2) return;
  const float k = Sys::Clamp01(fade);
  const size_t n = mesh1->vertices.size();
  Mesh& m = *mainMesh;
  m.vertices.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec3 a = mesh1->vertices[i];
    const Vec3 b = i < mesh2->vertices.size() ? mesh2->vertices[i] : a;
    m.vertices[i] = a + (b - a) * k;
  }
  m.triangles = mesh1->triangles;
  m.normals = mesh1->normals;
  m.uv = mesh1->uv;
  // Each shape has its own paint, and the paint blends with the shape.
  m.colors = mesh1->colors;
  if (mesh2->colors.size() == m.colors.size())
    for (size_t i = 0; i < m.colors.size(); ++i) m.colors[i] = Mix(mesh1->colors[i], mesh2->colors[i], k);
  if (MeshRenderer* r = meshFilter.get()) r->mesh = mainMesh;
  if (mat) mat->SetFloat("_Fade", fade);
}

}  // namespace sledrun
