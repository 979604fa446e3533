// The sky body and its glare: which shows, how the glare keeps its size, dims behind solid things and
// holds still under a pickup.
#include "theme/sun_flare.h"

#include <gtest/gtest.h>

#include "../platform/physics_fixture.h"
#include "core/globals.h"
#include "core/layers.h"
#include "platform/engine/camera.h"
#include "platform/engine/material.h"

namespace sledrun {
namespace {

// Steps a small physics scene and reads the glare's brightness back from the material that the
// flare writes to. The constructor hangs the flare from the camera and makes a test palette the
// current one; a test then picks the body, lets time pass and may put a box over the sky body.
// Brightness climbs at two per second towards the palette's maximum, sinks to 0.3 behind something
// solid and stands still behind a pickup.
class SunFlareTest : public PhysicsTest {
 protected:
  SunFlareTest() {
    Object* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->SetPosition({10, 0, -10});
    camera = cam->AddComponent<Camera>();
    Object* anchor = scene.CreateObject("SunFlare", cam);
    // Relative to the camera at (10, 0, -10) this puts the anchor at (14, 3, 89), well behind the
    // box that Over() places at z = 0.
    anchor->SetLocalPosition({4, 3, 99});
    flare = anchor->AddComponent<SunFlare>();
    flare->sunQuad = scene.CreateObject("Sun", anchor);
    flare->moonQuad = scene.CreateObject("Moon", anchor);
    flare->sunFlare = scene.CreateObject("Glare", anchor);
    flare->mat_sunFlare = material;
    palette.maxSunBrightness = 1;
    // The globals hold the address, so a test can change the palette's maximum later and the flare
    // sees it.
    Globals::Of(scene).currentPalette = &palette;
  }

  // Something at the anchor's point in the world, (14, 3).
  Object* Over(const char* tag, bool trigger) {
    Object* o = scene.CreateObject("over");
    o->tag = tag;
    o->SetPosition({14, 3, 0});
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {1, 1};
    box->isTrigger = trigger;
    return o;
  }
  float Brightness() const { return material->GetFloat("_Brightness"); }

  std::shared_ptr<Material> material = std::make_shared<Material>(MaterialKind::Flare);
  Data::Palette palette;
  Camera* camera = nullptr;
  SunFlare* flare = nullptr;
};

struct VisibilityCase {
  SunType type;
  bool sun, moon, glare;
};

// Takes the parameter interface alone, because SunFlareTest already derives from the gtest base
// class and TestWithParam would bring in a second one.
class SunFlareVisibility : public SunFlareTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(SunFlareVisibility, InitShowsOnlyThePaletteBody) {
  flare->sunType = GetParam().type;
  flare->Init();
  EXPECT_EQ(flare->sunQuad->activeSelf(), GetParam().sun);
  EXPECT_EQ(flare->moonQuad->activeSelf(), GetParam().moon);
  EXPECT_EQ(flare->sunFlare->activeSelf(), GetParam().glare);
}

INSTANTIATE_TEST_SUITE_P(Types, SunFlareVisibility,
                         ::testing::Values(VisibilityCase{SunType::None, false, false, false},
                                           VisibilityCase{SunType::Sun, true, false, true},
                                           VisibilityCase{SunType::Moon, false, true, true}),
                         [](const auto& info) { return "type_" + std::to_string(static_cast<int>(info.param.type)); });

TEST_F(SunFlareTest, WithoutABodyTheGlareStaysHiddenAndTheMaterialUntouched) {
  flare->sunType = SunType::None;
  Seconds(1);
  EXPECT_FALSE(flare->sunFlare->activeSelf());
  // The material starts without the parameter, so its absence proves that nothing was written
  // during the whole second.
  EXPECT_FALSE(material->HasProperty("_Brightness"));
}

TEST_F(SunFlareTest, TheGlareFadesInAtTwoPerSecondAndStopsAtThePaletteMaximum) {
  flare->sunType = SunType::Moon;
  palette.maxSunBrightness = 0.8f;
  // 0.25 s at two per second gives 0.5. Another 0.25 s would give 1.0, but the palette's 0.8 stops
  // it.
  Seconds(0.25f);
  EXPECT_NEAR(Brightness(), 0.5f, 1e-4f);
  Seconds(0.25f);
  EXPECT_NEAR(Brightness(), 0.8f, 1e-4f) << "never past the maximum";
  EXPECT_NEAR(flare->sunFlare->position().x, flare->moonQuad->position().x, 1e-5f) << "it sits on the moon";
}

TEST_F(SunFlareTest, SomethingSolidInFrontDimsItToThirtyPercentAndItComesBackAfter) {
  flare->sunType = SunType::Sun;
  Seconds(0.5f);
  ASSERT_NEAR(Brightness(), 1.0f, 1e-4f);
  Object* bird = Over("Untagged", false);
  Seconds(0.35f);
  EXPECT_NEAR(Brightness(), 0.3f, 1e-4f);
  scene.Destroy(bird);
  Steps(1);  // gone from the world at the end of this frame
  // The way back takes all of this time: 0.3 plus 2 times 0.35 is 1.0.
  Seconds(0.35f);
  EXPECT_NEAR(Brightness(), 1.0f, 1e-4f);
}

TEST_F(SunFlareTest, APickupOverTheSunHoldsTheGlareWhereItIs) {
  for (const char* tag : {Tags::kBonusCoin, Tags::kBonusAircraft}) {
    SCOPED_TRACE(tag);
    // Starts the second tag from dark as well. At 0.2 s the glare is near 0.4, between the dimmed
    // 0.3 and the full 1.0, so a move either way would show.
    flare->brightness = 0;
    flare->sunType = SunType::Sun;
    Seconds(0.2f);
    const float before = Brightness();
    Object* pickup = Over(tag, true);
    Seconds(1);
    EXPECT_NEAR(Brightness(), before, 1e-5f) << "neither dims nor recovers";
    scene.Destroy(pickup);
    Seconds(0.5f);
    EXPECT_NEAR(Brightness(), 1.0f, 1e-4f);
  }
}

TEST_F(SunFlareTest, TheGlareGrowsWithTheViewSoItsSizeOnScreenStays) {
  flare->sunType = SunType::Sun;
  Steps(1);
  EXPECT_NEAR(flare->sunFlare->localScale().x, 30, 1e-4f);
  camera->orthographicSize = 10;
  Steps(1);
  // Twice the scale of 30 at first: the glare has to grow in step with orthographicSize to look
  // the same on screen.
  EXPECT_NEAR(flare->sunFlare->localScale().x, 60, 1e-4f);
}

}  // namespace
}  // namespace sledrun
