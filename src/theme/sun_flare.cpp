// The sky body's visibility, and the glare's size, place and brightness, frame by frame.
#include "theme/sun_flare.h"

#include <algorithm>

#include "core/data.h"
#include "core/globals.h"
#include "core/layers.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/material.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/scene.h"

namespace sledrun {
namespace {

// The glare's scale at the standard half-height, grown with the view so that it keeps its size on screen.
constexpr float kStandardHalfHeight = 5.0f;
constexpr float kGlareScale = 30.0f;
// Something solid in front of the body leaves this share of the glare; it moves at most this much a
// real second, so a bird passing over it is a flicker and not a blink.
constexpr float kOccludedShare = 0.3f;
constexpr float kBrightnessPerSecond = 2.0f;

void Show(Ref<Object>& o, bool shown) {
  if (Object* obj = o.get(); obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

}  // namespace

void SunFlare::ApplyVisibility() {
  switch (sunType) {
    case SunType::None:
      Show(sunQuad, false), Show(moonQuad, false), Show(sunFlare, false);
      break;
    case SunType::Sun:
      Show(sunQuad, true), Show(moonQuad, false), Show(sunFlare, true);
      break;
    case SunType::Moon:
      Show(sunQuad, false), Show(moonQuad, true), Show(sunFlare, true);
      break;
  }
}

void SunFlare::Init() { ApplyVisibility(); }

void SunFlare::Update() {
  ApplyVisibility();
  if (sunType == SunType::None) return;
  const Object* body = (sunType == SunType::Moon ? moonQuad : sunQuad).get();
  Object* glare = sunFlare.get();
  if (!body || !glare) return;

  if (const Camera* camera = Camera::Main(scene())) {
    const float s = camera->ViewHalfHeight() / kStandardHalfHeight * kGlareScale;
    glare->SetLocalScale({s, s, 1});
  }
  const Vec3 b = body->position();
  glare->SetPosition({b.x, b.y, glare->position().z});

  // Outside play (an authoring preview) no palette is loaded and the glare shows at full strength.
  const Data::Palette* palette = Globals::Of(scene()).currentPalette;
  float target = palette ? palette->maxSunBrightness : 1.0f;
  const Vec3 anchor = gameObject().position();
  if (const Collider* c = Physics2D::OverlapPoint(scene(), {anchor.x, anchor.y})) {
    const std::string& tag = c->gameObject().tag;
    // A pickup over the sun holds the glare as it is: coins in the sky are not clouds.
    if (tag == Tags::kBonusCoin || tag == Tags::kBonusAircraft) return;
    target *= kOccludedShare;
  }
  const float step = kBrightnessPerSecond * time().unscaledDeltaTime;
  brightness = brightness < target ? std::min(target, brightness + step) : std::max(target, brightness - step);
  if (mat_sunFlare) mat_sunFlare->SetFloat("_Brightness", brightness);
}

}  // namespace sledrun
