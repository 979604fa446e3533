// The fuel gauge on its own: its colour over a flight, the blinking and the warning sound past 70 %,
// and how it hides itself when the fuel is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "platform/engine/audio_clip.h"
#include "platform/engine/image.h"
#include "platform/engine/material.h"
#include "platform/engine/scene.h"
#include "platform/headless/silent_audio.h"
#include "player/fuel_indicator.h"

namespace sledrun {
namespace {

constexpr double kStep = 1.0 / 120;
constexpr Rgba kNormal{1, 1, 1, 0.2f};
constexpr Rgba kWarning{0.9f, 0.2f, 0.1f, 1};

bool Near(Rgba a, Rgba b, float tolerance = 1e-3f) {
  return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance &&
         std::fabs(a.a - b.a) < tolerance;
}

class FuelGauge : public ::testing::Test {
 protected:
  void SetUp() override {
    Services s;
    s.audio = &audio;
    scene = std::make_unique<Scene>(s);
    Object* shown = scene->CreateObject("FuelIndicator");
    Image* ring = shown->AddComponent<Image>();
    ring->material = std::make_shared<Material>(MaterialKind::RingFill);
    Object* o = scene->CreateObject("Gauge");
    gauge = o->AddComponent<FuelIndicator>();
    gauge->indicator = shown;
    gauge->rend = ring;
    gauge->aSrc = o->AddComponent<AudioSource>();
    gauge->aSrc->SetClip(AudioClip::Create("low_fuel", std::vector<float>(4410, 0.1f)));
    gauge->aSrc->SetLoop(true);
    gauge->normalColor = kNormal;
    gauge->warningColor = kWarning;
    scene->Frame(kStep);
    gauge->Init(15);
  }
  Material& material() { return *gauge->rend->material; }
  // The next frame at share f of the flight.
  Rgba At(float f) {
    gauge->startTime = static_cast<float>(scene->time().time + kStep) - f * gauge->duration;
    scene->Frame(kStep);
    return material().GetColor("_ColorFill");
  }

  SilentAudio audio;
  std::unique_ptr<Scene> scene;
  FuelIndicator* gauge = nullptr;
};

TEST_F(FuelGauge, TheColourTurnsFromNormalToTheWarningByTheTimeSeventyPercentIsUsed) {
  EXPECT_EQ(material().GetFloat("Fill"), 1);
  struct Case {
    float f;
    Rgba colour;
  };
  const Case cases[] = {
      {0.0001f, kNormal},
      {0.35f, {0.95f, 0.6f, 0.55f, 0.6f}},  // halfway to the warning colour
      {0.6993f, kWarning},                   // 1.43 of the way: the warning, a hair short of 70 %
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f);
    const Rgba shown = At(c.f);
    EXPECT_TRUE(Near(shown, c.colour, 2e-3f))
        << shown.r << " " << shown.g << " " << shown.b << " " << shown.a;
    EXPECT_NEAR(material().GetFloat("_Fill"), c.f, 1e-4f);
    EXPECT_FALSE(gauge->aSrc->isPlaying());
    EXPECT_TRUE(gauge->isStarted);
  }
}

TEST_F(FuelGauge, PastSeventyPercentItBlinksTwiceASecondWithTheWarningSoundAndAtTheEndHidesInSilence) {
  std::set<bool> warned;
  int flips = 0;
  bool last = false;
  for (int i = 0; i < 120; ++i) {  // one second
    const Rgba c = At(0.75f);
    ASSERT_TRUE(Near(c, kWarning) || Near(c, kNormal));
    if (i > 0 && Near(c, kWarning) != last) ++flips;
    last = Near(c, kWarning);
    warned.insert(last);
    EXPECT_TRUE(gauge->aSrc->isPlaying());
  }
  EXPECT_EQ(warned.size(), 2u);
  // Two blinks a second: a change every quarter of a second, three or four of them in the frames of one.
  EXPECT_GE(flips, 3);
  EXPECT_LE(flips, 4);

  EXPECT_TRUE(Near(At(1), kNormal));
  EXPECT_FALSE(gauge->isStarted);
  EXPECT_FALSE(gauge->aSrc->isPlaying());
  EXPECT_FALSE(gauge->indicator->activeSelf());
  EXPECT_EQ(gauge->FuelLeft(static_cast<float>(scene->time().time)), 0);
}

TEST_F(FuelGauge, AFlightCutShortHidesTheGaugeAndSilencesTheWarning) {
  At(0.8f);
  ASSERT_TRUE(gauge->aSrc->isPlaying());
  gauge->Hide();
  EXPECT_FALSE(gauge->isStarted);
  EXPECT_FALSE(gauge->aSrc->isPlaying());
  EXPECT_FALSE(gauge->indicator->activeSelf());
  scene->Frame(kStep);
  EXPECT_FALSE(gauge->aSrc->isPlaying()) << "a stopped gauge starts no sound";
}

TEST_F(FuelGauge, ARiderRemovedMidFlightTakesItsGaugeOffTheScreen) {
  At(0.3f);
  ASSERT_TRUE(gauge->indicator->activeSelf());
  const Ref<Object> shown = gauge->indicator;
  scene->Destroy(&gauge->gameObject());
  scene->Frame(kStep);
  ASSERT_TRUE(shown);
  EXPECT_FALSE(shown->activeSelf());
}

}  // namespace
}  // namespace sledrun
