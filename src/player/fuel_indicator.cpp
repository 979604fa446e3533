// The fuel gauge's run over one flight.
#include "player/fuel_indicator.h"

#include <cmath>

#include "core/globals.h"
#include "platform/engine/material.h"
#include "platform/engine/scene.h"
#include "util/check.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// The warning colour is reached at kWarningAt of the flight, so the blend runs this much faster.
constexpr float kWarningBlend = 1.43f;

float Repeat01(float x) { return x - std::floor(x); }

Rgba Mix(Rgba a, Rgba b, float t) {
  t = Sys::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

Material& FuelIndicator::GaugeMaterial() const {
  SLEDRUN_CHECK(rend->material, "the fuel gauge has no material");
  return *rend->material;
}

void FuelIndicator::Start() {
  // The rider is made long after the screens, so it finds the gauge in the registry.
  const Globals& g = Globals::Of(scene());
  if (!indicator) indicator = g.go_FuelIndicator;
  if (!rend) rend = g.img_FuelIndicator;
}

void FuelIndicator::Init(float durationTime) {
  duration = durationTime;
  startTime = static_cast<float>(time().time);
  if (AudioSource* s = aSrc.get()) s->Stop();
  GaugeMaterial().SetFloat("Fill", 1);
  isStarted = true;
}

void FuelIndicator::Hide() {
  isStarted = false;
  if (AudioSource* s = aSrc.get()) s->Stop();
  indicator->SetActive(false);
}

float FuelIndicator::FuelLeft(float t) const {
  if (duration <= 0) return 1;
  return 1 - Sys::Clamp01((t - startTime) / duration);
}

void FuelIndicator::Update() {
  if (!isStarted) return;
  const float t = static_cast<float>(time().time);
  const float f = (t - startTime) / duration;
  Material& m = GaugeMaterial();
  m.SetFloat("_Fill", Sys::Lerp(0, 1, f));
  if (f > 0) {
    Rgba colour = Mix(normalColor, warningColor, kWarningBlend * f);
    if (f > kWarningAt) {
      colour = Repeat01(kBlinkRate * t) > 0.5f ? warningColor : normalColor;
      if (AudioSource* s = aSrc.get(); s && !s->isPlaying()) s->Play();
    }
    m.SetColor("_ColorFill", colour);
  }
  if (f >= 1) {
    isStarted = false;
    m.SetColor("_ColorFill", normalColor);
    if (AudioSource* s = aSrc.get()) s->Stop();
    indicator->SetActive(false);
  }
}

void FuelIndicator::OnDestroy() {
  // A rider taken off the road mid-flight (a finish, a rebuild) leaves no gauge on the next run's screen.
  if (Object* shown = indicator.get()) shown->SetActive(false);
}

}  // namespace sledrun
