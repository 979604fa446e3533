// A body's physical voice: impact loudness by speed, angle and camera distance, the gate against
// impacts in quick succession, rolling impacts, and the scrape that follows a slide and fades.
#include "audio/phys_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/backends.h"
#include "core/sound.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/camera.h"
#include "platform/engine/contact.h"
#include "platform/engine/event_log.h"
#include "platform/engine/physics_system.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"
#include "platform/headless/silent_audio.h"

namespace sledrun {
namespace {

constexpr float kFrame = 1.0f / 120.0f;

struct Start {
  std::string clip;
  float volume = 0, pitch = 0;
};

// A scene with the silent clock and an event stream, whose sound lines a test reads back as starts.
class SoundScene : public ::testing::Test {
 protected:
  SoundScene() : file(std::tmpfile()), events(file, &scene.time()) {
    scene.services().audio = &audio;
    scene.services().events = &events;
  }
  ~SoundScene() override { std::fclose(file); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene.Frame(kFrame);
      AudioSource::EndFrame(scene);
    }
  }
  // The sounds started so far (refused starts are not heard and not listed).
  std::vector<Start> Starts() {
    AudioSource::EndFrame(scene);
    std::fflush(file);
    std::rewind(file);
    std::vector<Start> out;
    char line[512];
    while (std::fgets(line, sizeof line, file)) {
      const std::string s = line;
      const size_t c = s.find("\"clip\":\""), v = s.find("\"volume\":"), p = s.find("\"pitch\":");
      if (c == std::string::npos || v == std::string::npos || p == std::string::npos) continue;
      Start st;
      st.clip = s.substr(c + 8, s.find('"', c + 8) - (c + 8));
      st.volume = std::stof(s.substr(v + 9));
      st.pitch = std::stof(s.substr(p + 8));
      out.push_back(st);
    }
    return out;
  }
  std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.1f));
  }
  // A PhysSound whose impact volume is the impact strength itself, and whose pitch position is 0.5.
  PhysSound* Voice(Object* o, float clipSeconds = 0.01f) {
    PhysSound* ps = o->AddComponent<PhysSound>();
    ps->impactType = ImpactType::AllImpact;
    ps->clips_Impact = {Clip("impact", clipSeconds)};
    ps->impactVolumeByOverloud = ResponseCurve::Linear(0, 0, 1, 1);
    ps->impactPitchByOverloud = ResponseCurve::Constant(0.5f);
    return ps;
  }

  SilentAudio audio;  // outlives the scene
  Scene scene;
  std::FILE* file;
  EventLog events;
};

// The contact handlers driven with hand-made contacts; the body's motion and the camera distance are
// set as the physics step would have left them.
class PhysSoundRules : public SoundScene {
 protected:
  PhysSoundRules() {
    ps = Voice(scene.CreateObject("sled"));
    Frames(1);  // its start
    ps->orthoSize = 5;
    ps->camDist = 0;
  }
  static Collision Hit(Vec2 normal) {
    Collision c;
    c.contacts.push_back({{0, 0}, normal});
    return c;
  }
  PhysSound* ps;
};

TEST_F(PhysSoundRules, ImpactVolumeFollowsTheAngleAndTheCamera) {
  struct Case {
    Vec2 velocity, normal;
    float camDist;  // in camera half-heights
    float volume;   // -1: no sound at all
  };
  const float s = 10;  // 0.08 * 10 = 0.8 on the curve
  const Case cases[] = {
      {{0, -s}, {0, 1}, 0, 0.8f},                          // head on
      {{0, s}, {0, 1}, 0, 0.8f},                           // along the normal the other way
      {{s, 0}, {0, 1}, 0, 0},                              // a graze at right angles
      {{s * 0.70710678f, -s * 0.70710678f}, {0, 1}, 0, 0.4f},  // 45 degrees: half
      {{0, -s}, {0, 1}, 1, 0.8f},                          // up to one half-height: full
      {{0, -s}, {0, 1}, 2.5f, 0.4f},                       // halfway through the fade
      {{0, -s}, {0, 1}, 3.01f, -1},                        // beyond three half-heights: never
      {{0, -0.05f}, {0, 1}, 0, -1},                        // too slow to sound
  };
  float t = 0;
  for (const Case& c : cases) {
    Frames(30);  // well past the gate of the last case
    t += 0.25f;
    const size_t before = Starts().size();
    ps->oldVelocity = c.velocity;
    ps->oldAngularVelocity = 0;
    ps->camDist = c.camDist * ps->orthoSize;
    ps->OnCollisionEnter(Hit(c.normal));
    const std::vector<Start> after = Starts();
    if (c.volume < 0) {
      EXPECT_EQ(after.size(), before) << "velocity " << c.velocity.x << "," << c.velocity.y << " at " << c.camDist;
      continue;
    }
    ASSERT_EQ(after.size(), before + 1) << "velocity " << c.velocity.x << "," << c.velocity.y;
    EXPECT_NEAR(after.back().volume, c.volume, 1e-3f) << "velocity " << c.velocity.x << "," << c.velocity.y
                                                     << " at " << c.camDist;
    EXPECT_NEAR(after.back().pitch, 0.95f, 1e-3f) << "halfway between 0.7 and 1.2";
  }
}

// Without a main camera nothing is in view: no impact sounds, and the fade is a number, not a NaN.
TEST_F(PhysSoundRules, WithoutACameraNothingIsHeard) {
  ps->orthoSize = 0;
  ps->camDist = 0;
  EXPECT_EQ(ps->CameraFade(), 0);
  const size_t before = Starts().size();
  ps->oldVelocity = {0, -10};
  ps->OnCollisionEnter(Hit({0, 1}));
  EXPECT_EQ(Starts().size(), before);
}

TEST_F(PhysSoundRules, AQuickSecondImpactMustBeLouderByTheMargin) {
  struct Case {
    bool rollingFirst;
    float second;  // volume of the impact 0.05 s after the first
    bool sounds;
  };
  // A first impact of 0.4: the next within 0.1 s needs more than 0.7 (0.3 above), or more than 0.6
  // (0.2 above) when the first was a rolling impact.
  const Case cases[] = {{false, 0.68f, false}, {false, 0.72f, true}, {true, 0.58f, false}, {true, 0.62f, true}};
  for (const Case& c : cases) {
    Frames(30);
    ps->oldAngularVelocity = c.rollingFirst ? 200 : 0;  // 0.002 * 200 = 0.4 on the curve
    ps->oldVelocity = {0, -5};                          // 0.08 * 5 = 0.4
    if (c.rollingFirst) {
      ps->OnCollisionStay(Hit({0, 1}));
    } else {
      ps->OnCollisionEnter(Hit({0, 1}));
    }
    const size_t afterFirst = Starts().size();
    Frames(6);  // 0.05 s; the first clip (0.01 s) has ended, so only the gate can refuse
    ps->oldAngularVelocity = 0;
    ps->oldVelocity = {0, -c.second / 0.08f};
    ps->OnCollisionEnter(Hit({0, 1}));
    EXPECT_EQ(Starts().size(), afterFirst + (c.sounds ? 1 : 0))
        << (c.rollingFirst ? "after a rolling impact, " : "after an impact, ") << c.second;
  }
  // After 0.1 s any impact sounds again, however soft.
  Frames(13);
  const size_t before = Starts().size();
  ps->oldVelocity = {0, -1};
  ps->OnCollisionEnter(Hit({0, 1}));
  EXPECT_EQ(Starts().size(), before + 1);
}

TEST_F(PhysSoundRules, RollingImpactsFollowTheSpinUnlessTheBodyIsLinear) {
  ps->oldAngularVelocity = 300;  // 0.002 * 300 = 0.6
  ps->oldVelocity = {};
  ps->camDist = 2.5f * ps->orthoSize;  // half the volume
  ps->OnCollisionStay(Hit({0, 1}));
  ASSERT_EQ(Starts().size(), 1u);
  EXPECT_NEAR(Starts().back().volume, 0.3f, 1e-3f);

  Frames(30);
  ps->impactType = ImpactType::LinearImpact;
  ps->OnCollisionStay(Hit({0, 1}));
  ps->impactType = ImpactType::AllImpact;
  ps->oldAngularVelocity = 9;  // below 10 degrees per second: no roll
  ps->OnCollisionStay(Hit({0, 1}));
  EXPECT_EQ(Starts().size(), 1u);
}

// Real bodies on a real Box2D ground, watched by a camera.
class PhysSoundWorld : public SoundScene {
 protected:
  PhysSoundWorld() : physics(AttachBox2DPhysics(scene)) {
    Object* cam = scene.CreateObject("camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;
    Object* ground = scene.CreateObject("ground");
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {400, 1};
  }
  Rigidbody* Sled(Vec2 at, bool scrape) {
    Object* o = scene.CreateObject("sled");
    o->SetPosition({at.x, at.y, 0});
    Rigidbody* rb = o->AddComponent<Rigidbody>();
    rb->freezeRotation = true;
    o->AddComponent<BoxCollider>()->size = {1, 0.5f};
    PhysSound* ps = Voice(o, 0.3f);
    if (scrape) ps->clip_scrape = Clip("scrape", 1);
    return rb;
  }
  PhysSound* VoiceOf(Rigidbody* rb) { return rb->gameObject().GetComponent<PhysSound>(); }

  std::unique_ptr<PhysicsSystem> physics;
  Camera* camera;
};

TEST_F(PhysSoundWorld, ALandingSoundsAsHardAsItHit) {
  Rigidbody* sled = Sled({0, 3.25f}, false);  // falls 3 m: about 7.7 m/s at the ground
  Frames(120);
  std::vector<Start> starts = Starts();
  ASSERT_GE(starts.size(), 1u);
  EXPECT_EQ(starts[0].clip, "impact");
  EXPECT_NEAR(starts[0].volume, 0.08f * std::sqrt(2 * 9.81f * 3), 0.05f) << "head on, next to the camera";
  EXPECT_EQ(VoiceOf(sled)->scrapeSrc, nullptr) << "no scrape clip, no scrape voice";
}

TEST_F(PhysSoundWorld, ALandingOutOfViewIsNotHeard) {
  Sled({16, 3.25f}, false);  // 16 units away: beyond three half-heights of 5
  Frames(120);
  EXPECT_TRUE(Starts().empty());
}

TEST_F(PhysSoundWorld, ASlideScrapesAndTheScrapeFadesOnceItStops) {
  Rigidbody* sled = Sled({0, 0.25f}, true);
  Frames(2);  // settle on the ground
  sled->SetVelocity({8, 0});
  PhysSound* ps = VoiceOf(sled);
  AudioSource* scrape = ps->scrapeSrc.get();
  ASSERT_NE(scrape, nullptr);
  EXPECT_TRUE(scrape->loop());
  Frames(12);
  EXPECT_TRUE(scrape->isPlaying());
  // While sliding the target follows the speed: (speed - 1) * 0.1, near the camera.
  EXPECT_NEAR(ps->scrapeVolume, (sled->velocity().Length() - 1) * 0.1f, 0.02f);
  EXPECT_GT(scrape->volume(), 0.2f) << "the voice has risen towards it";
  // Friction stops the sled within two seconds; the voice then falls at 5 per second and stops.
  Frames(300);
  EXPECT_LT(sled->velocity().Length(), 1);
  EXPECT_EQ(ps->scrapeVolume, 0);
  EXPECT_FALSE(scrape->isPlaying());
}

TEST_F(PhysSoundWorld, TheScrapeFollowsTheCameraFadeAndFallsSilentAtFourHalfHeights) {
  struct Case {
    float halfHeights;
    float fade;
  };
  for (const Case& c : {Case{1, 1}, Case{2.5f, 0.5f}, Case{4, 0}}) {
    Rigidbody* sled = Sled({100 - 30 * c.halfHeights, 0.25f}, true);
    camera->gameObject().SetPosition({sled->position().x - c.halfHeights * 5, 0, 0});  // it slides away
    Frames(2);
    sled->SetVelocity({6, 0});
    Frames(6);
    PhysSound* ps = VoiceOf(sled);
    const float d = ps->camDist / ps->orthoSize;
    const float fade = std::clamp(1 - (d - 1) / 3, 0.0f, 1.0f);
    EXPECT_NEAR(fade, c.fade, 0.05f) << c.halfHeights;
    EXPECT_NEAR(ps->scrapeVolume, (sled->velocity().Length() - 1) * 0.1f * fade, 0.01f) << c.halfHeights;
    if (c.fade == 0) {
      for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_LT(ps->scrapeSrc->volume(), 0.01f) << "silent at four half-heights";
      }
    }
    scene.Destroy(&sled->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace sledrun
