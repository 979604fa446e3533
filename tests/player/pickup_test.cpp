// The road's pickups and creatures in the whole game, with small templates built here: the coin's row
// of rising sounds, what counts as taking it, the plane pickup, the birds' and hedgehogs' wake rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/integrity.h"
#include "core/pref_keys.h"
#include "core/sound.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/circle_collider.h"
#include "platform/engine/contact.h"
#include "platform/engine/material.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "player/bird.h"
#include "player/bonus_aircraft.h"
#include "player/bonus_coin.h"
#include "player/hedgehog.h"
#include "player/rider_world.h"
#include "ui/menu.h"
#include "util/perlin.h"
#include "util/sys.h"

namespace sledrun {
namespace {

constexpr float kFrame = 1.0f / 120.0f;

class PickupTest : public ::testing::Test {
 protected:
  PickupTest() : world(0, nullptr, /*lessonsLearned=*/false) {
    riderStandIn = Collider_("rider stand-in", Layers::kRider);
    otherStandIn = Collider_("ragdoll stand-in", Layers::kTouchable);
  }

  Scene& scene() { return world.scene(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame();
  }

  // A collider for a pickup to be touched by, on layer.
  Collider* Collider_(const char* name, int layer) {
    Object* o = scene().CreateObject(name);
    o->layer = layer;
    // A thousand units below the pickups at -4000, so the physics doesn't bring the two together
    // and the touches come from the tests.
    o->SetPosition({0, -5000, 0});
    return o->AddComponent<BoxCollider>();
  }

  // A pickup template's shape: a trigger square with an image child.
  template <class T>
  T* Pickup(Vec2 at, const char* colorName) {
    Object* o = scene().CreateObject("pickup");
    o->SetPosition({at.x, at.y, 0});
    o->AddComponent<BoxCollider>()->isTrigger = true;
    Object* image = scene().CreateObject("image");
    // With false the child keeps its local placement, so it sits at the pickup's centre.
    image->SetParent(o, false);
    image->SetLocalScale({0.5f, 0.5f, 1});
    auto* r = image->AddComponent<SpriteRenderer>();
    // Each pickup has a material of its own, so fading one leaves the others' colour alone.
    r->sharedMaterial = std::make_shared<Material>();
    r->sharedMaterial->SetColor(colorName, {1, 0.8f, 0.2f, 1});
    T* pickup = o->AddComponent<T>();
    pickup->coinRenderer = r;
    return pickup;
  }
  // The id is the coin's slot in the level's coinsArray, which taking the coin empties. Two coins
  // with the same id share a slot.
  BonusCoin* Coin(float x, int id = 0) {
    BonusCoin* c = Pickup<BonusCoin>({x, -4000}, "_CoinColor");
    c->id = id;
    return c;
  }

  RiderWorld world;
  Collider* riderStandIn = nullptr;
  Collider* otherStandIn = nullptr;
};

TEST_F(PickupTest, CoinsInAQuickRowSoundHigherUpToTheCapAndAGapStartsAgain) {
  world.g().SetGameState(State::game);
  // Two coins bring 998 to 1000, so the row also carries the total from three digits to four.
  world.g().playerCoins = 998;
  // The cap of 1.75 is reached at i = 15, since 1 + 0.05 * 15 = 1.75; the last two coins would
  // give 1.80 and 1.85 without it.
  constexpr int kRow = 18;
  std::vector<BonusCoin*> coins;
  // Coins 2 units apart stay under the 2.5 that breaks a row.
  for (int i = 0; i < kRow; ++i) coins.push_back(Coin(100 + 2.0f * i, i));
  world.level().coinsArray.assign(kRow, {});
  for (int i = 0; i < kRow; ++i) world.level().coinsArray[i] = &coins[i]->gameObject();
  Frames(1);

  for (int i = 0; i < kRow; ++i) {
    // No frame runs between these touches, so the sounds pile up and meet the limit on voices.
    coins[i]->OnTriggerEnter(*riderStandIn);
    const float expected = std::min(1 + 0.05f * i, 1.75f);  // the first is far from x = 0: no row yet
    EXPECT_NEAR(BonusCoin::SharedRow(scene()).pitch, expected, 1e-4f) << "coin " << i;
    EXPECT_FALSE(world.level().coinsArray[i]) << "coin " << i << " counts as collected for the level";
  }
  EXPECT_EQ(world.g().playerCoins, 998 + kRow) << "every coin counts, also those whose sound was refused";
  const int coinClip = static_cast<int>(world.g().data->snd_Coin->id());
  // An entry may be an empty Ref, so it is tested before its id is read.
  const auto voices = std::count_if(Sound::soundCollection(scene()).begin(), Sound::soundCollection(scene()).end(),
                                    [&](const Ref<Sound>& v) { return v && v->id == coinClip; });
  EXPECT_EQ(voices, 10) << "at most ten coin sounds at once";
  EXPECT_EQ(world.prefs().GetInt(PrefKeys::kPlayerCoins), 998 + kRow);
  EXPECT_TRUE(CoinsVerified(world.prefs()));
  Menu& menu = *world.g().menu;
  EXPECT_EQ(menu.txt_GameCoinsVal->text, Sys::NormalizeBigNumber(std::to_string(998 + kRow)));
  EXPECT_EQ(menu.txt_MenuCoinsVal->text, menu.txt_GameCoinsVal->text);

  const std::vector<std::string> lines = world.EventLines("coin");
  ASSERT_EQ(lines.size(), static_cast<size_t>(kRow));
  // The second coin has id 1: 998 + 2 = 1000, and one step up from pitch 1 is 1.05.
  EXPECT_NE(lines[1].find("\"id\":1,\"total\":1000,\"pitch\":1.05"), std::string::npos) << lines[1];
  EXPECT_NE(lines.back().find("\"pitch\":1.75"), std::string::npos) << lines.back();

  const float last = 100 + 2.0f * (kRow - 1);
  struct Case {
    const char* what;
    float x;
    float pitch;
  };
  // The order matters, as each case is measured from the coin before it. From 134, the coin at
  // 136.5 is 2.5 on and resets the pitch to 1; going back to 134 is no gap, so 1.05; then 136.49
  // is 2.49 on, so 1.10.
  const Case cases[] = {
      {"2.5 units on is a gap", last + 2.5f, 1},
      {"left of the previous one is in the row", last, 1.05f},
      {"just under 2.5 units on is in the row", last + 2.49f, 1.10f},
  };
  for (const Case& c : cases) {
    BonusCoin* coin = Coin(c.x, 0);
    coin->OnTriggerEnter(*riderStandIn);
    EXPECT_NEAR(BonusCoin::SharedRow(scene()).pitch, c.pitch, 1e-4f) << c.what;
  }

  Frames(20);  // an eighth of a second and a frame

  // A level build makes new coins: the first frame of any of them starts the row again.
  Coin(500);
  Frames(1);
  // The cases left the pitch at 1.10, so 1 here shows a reset and not a leftover value.
  EXPECT_EQ(BonusCoin::SharedRow(scene()).pitch, 1);
  EXPECT_EQ(BonusCoin::SharedRow(scene()).lastPosX, 0);
}

TEST_F(PickupTest, ATakenCoinSwellsFadesAndGoes) {
  world.g().SetGameState(State::game);
  BonusCoin* coin = Coin(100);
  Frames(1);
  // A Ref turns false once its object is destroyed, which lets the test ask whether the coin is
  // gone without touching a dangling pointer.
  const Ref<Object> image = &coin->coinRenderer->gameObject();
  const Ref<Object> root = &coin->gameObject();
  coin->OnTriggerEnter(*riderStandIn);
  EXPECT_EQ(root->position().z, -0.5f);
  // Eight frames are 0.067 s, a little over half of the coin's eighth of a second. By then the
  // image must have grown from 0.5 to beyond 0.75 and the alpha have dropped from 1 to below 0.6.
  Frames(8);
  ASSERT_TRUE(root);
  EXPECT_GT(image->localScale().x, 0.5f * 1.5f);
  EXPECT_LT(coin->coinColor.a, 0.6f);
  // The coin still exists while it fades, so a second touch can reach it and must add nothing.
  coin->OnTriggerEnter(*riderStandIn);
  EXPECT_EQ(world.g().playerCoins, 1) << "a taken coin is taken once";
  // Eighteen frames in all make 0.15 s, past the 15 frames of an eighth of a second.
  Frames(10);
  EXPECT_FALSE(root) << "gone after an eighth of a second";
}

TEST_F(PickupTest, ACoinTouchedOutsideTheRunOrByAnythingButTheRiderCollectsNothing) {
  struct Case {
    const char* what;
    State state;
    bool byRider;
  };
  // Each case breaks one condition and keeps the other: the right collider in a wrong state, or
  // the right state with a wrong collider.
  const Case cases[] = {
      {"in the menu", State::menu, true},
      {"paused", State::pause, true},
      {"after a crash", State::gameOver, true},
      {"at the finish", State::finish, true},
      {"in the run, by the ragdoll", State::game, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.g().SetGameState(c.state);
    BonusCoin* coin = Coin(100);
    world.level().coinsArray.assign(1, &coin->gameObject());
    Frames(1);
    coin->OnTriggerEnter(c.byRider ? *riderStandIn : *otherStandIn);
    EXPECT_FALSE(coin->taken);
    EXPECT_EQ(world.g().playerCoins, 0);
    // No hash key means that nothing was saved at all, not just that the total stayed at 0.
    EXPECT_FALSE(world.prefs().HasKey(PrefKeys::kPlayerCoinsHash));
    EXPECT_TRUE(world.level().coinsArray[0]);
    // The world is shared by the cases, so this also covers the cases before it.
    EXPECT_TRUE(world.EventLines("coin").empty());
    scene().Destroy(&coin->gameObject());
  }
}

TEST_F(PickupTest, ThePlanePickupIsTakenOnceAndRemembersThePlaneWasMet) {
  world.g().SetGameState(State::game);
  world.player().isPlane = true;  // as plane mode leaves it
  BonusAircraft* plane = Pickup<BonusAircraft>({100, -4000}, "_Color");
  const Ref<Object> root = &plane->gameObject();
  plane->OnTriggerEnter(*riderStandIn);
  EXPECT_TRUE(plane->taken);
  EXPECT_TRUE(world.g().tooltipPlaneIsShowed);
  EXPECT_EQ(world.prefs().GetInt(PrefKeys::kTooltipPlaneIsShowed), 1);
  // The first plane ever brings up its tooltip.
  EXPECT_TRUE(world.gc().cor_Tooltip);
  // The pickup is still there, since no frame has run since the first touch; the single event
  // below shows that this one was ignored.
  plane->OnTriggerEnter(*riderStandIn);
  EXPECT_EQ(world.EventLines("pickup").size(), 1u);
  EXPECT_NE(world.EventLines("pickup")[0].find("\"kind\":\"aircraft\""), std::string::npos);
  Frames(20);
  EXPECT_FALSE(root);

  // Planes follow the same rule as coins: a touch while paused takes nothing.
  world.g().SetGameState(State::pause);
  BonusAircraft* paused = Pickup<BonusAircraft>({100, -4000}, "_Color");
  paused->OnTriggerEnter(*riderStandIn);
  EXPECT_FALSE(paused->taken);
}

// Through the physics: the rider's own colliders are what a coin's trigger area sees.
TEST_F(PickupTest, TheRiderRidingThroughACoinTakesIt) {
  world.RideToTheFlat();
  const Vec2 at = world.body().position();
  BonusCoin* coin = Coin(at.x + 6);
  // Coin() puts it at y = -4000; moving it before the next frame places it in the rider's path,
  // half a unit above the body's centre.
  coin->gameObject().SetPosition({at.x + 6, at.y + 0.5f, 0});
  // The ride goes 2 units beyond the coin's centre, so the rider has passed through it before the
  // count is read.
  ASSERT_TRUE(world.RunUntil([&] { return world.body().position().x > at.x + 8; }, 2));
  EXPECT_EQ(world.g().playerCoins, 1);
  EXPECT_EQ(world.EventLines("coin").size(), 1u);
}

// A bird template's shape: a kinematic body with a wing, its cries and flaps.
class BirdTest : public PickupTest {
 protected:
  Bird* MakeBird(float aheadOfRider, float height = 4) {
    Object* o = scene().CreateObject("bird");
    const float x = world.player().gameObject().position().x + aheadOfRider;
    // The height is measured from the sloping line roadSlope * x, not from y = 0, to match how the
    // bird flies.
    o->SetPosition({x, height + world.g().roadSlope * x, 0});
    auto* rb = o->AddComponent<Rigidbody>();
    // A kinematic body isn't pulled down by gravity; a hit turns it dynamic, and then it falls.
    rb->bodyType = BodyType::Kinematic;
    o->AddComponent<CircleCollider>();
    Object* wing = scene().CreateObject("wing");
    wing->SetParent(o, false);
    Bird* bird = o->AddComponent<Bird>();
    bird->wing = wing;
    bird->rb = rb;
    bird->audioSource = o->AddComponent<AudioSource>();
    // Borrowed clips: the bird needs something to play, and these tests don't check which sound it
    // is.
    bird->snd_BirdFlap = {world.g().data->snd_Coin};
    bird->snd_BirdPain = {world.g().data->snd_Bonus};
    bird->height = height;
    return bird;
  }
};

TEST_F(BirdTest, ASledMakesABirdGoAPlaneMakesItFlyAtTheRider) {
  // The two distances lie on either side of the bird's reach: 30 units is outside it and 10
  // inside.
  Bird* far = MakeBird(30);
  Bird* nearSled = MakeBird(10);
  const Ref<Object> farObject = &far->gameObject(), sledObject = &nearSled->gameObject();
  const float farX = far->gameObject().position().x;
  Frames(2);
  EXPECT_FALSE(sledObject) << "reached by a sled, the bird is gone";
  ASSERT_TRUE(farObject);
  EXPECT_EQ(far->gameObject().position().x, farX) << "out of reach, it waits";
  EXPECT_FALSE(far->isActivated);

  world.player().isPlane = true;
  Bird* flying = MakeBird(10);
  Frames(1);
  ASSERT_TRUE(flying->isActivated);
  // Measured after the waking frame, so the distance below covers exactly the 120 frames that
  // follow.
  const float x0 = flying->gameObject().position().x;
  constexpr int kFrames = 60;
  Frames(kFrames);
  world.player().isPlane = false;  // the flight ends; the bird keeps coming
  Frames(kFrames);
  const Vec3 p = flying->gameObject().position();
  // 8 units a second for 2 * 60 frames of 1/120 s is 8 units to the left, half of them after plane
  // mode ended.
  EXPECT_NEAR(x0 - p.x, 8 * kFrame * 2 * kFrames, 0.01f);
  // The flight height is worked out afresh from the time and the present x: the bird's own height,
  // a Perlin wobble and the slope.
  EXPECT_NEAR(p.y, flying->height + Perlin(world.now(), 0) + world.g().roadSlope * p.x, 1e-3f);
  EXPECT_EQ(far->gameObject().position().x, farX) << "the one still out of reach waits on";
}

TEST_F(BirdTest, ABodyFlyingIntoAFlyingBirdKnocksItDown) {
  world.player().isPlane = true;
  world.g().SetGameState(State::game);
  Bird* bird = MakeBird(10);
  Frames(1);
  const Vec3 p = bird->gameObject().position();
  Object* ball = scene().CreateObject("ball");
  ball->layer = Layers::kRider;
  ball->SetPosition({p.x - 2, p.y, 0});
  ball->AddComponent<CircleCollider>()->radius = 0.3f;
  // Without gravity the ball stays level with the bird and can't drop under it.
  ball->AddComponent<Rigidbody>()->gravityScale = 0;
  Frames(1);
  // The ball's 10 units a second and the bird's 8 close at 18, so the 2 units between their
  // centres take about 0.11 s, and less from edge to edge.
  ball->GetComponent<Rigidbody>()->SetVelocity({10, 0});
  // The ball closes the gap within a tenth of a second; the bird alone would not reach anything yet.
  ASSERT_TRUE(world.RunUntil([&] { return bird->isShotDown; }, 0.2));
  EXPECT_EQ(bird->rb->bodyType, BodyType::Dynamic);
}

TEST_F(BirdTest, OnlyAHitInTheRunKnocksABirdDown) {
  world.player().isPlane = true;
  Bird* bird = MakeBird(10);
  Frames(1);
  Collision hit;
  hit.collider = riderStandIn;
  // The same bird gets the same hit twice, so the state alone makes the difference. The ignored
  // hit has to come first, as isShotDown would already be true after the other.
  world.g().SetGameState(State::menu);
  bird->OnCollisionEnter(hit);
  EXPECT_FALSE(bird->isShotDown);
  EXPECT_EQ(bird->rb->bodyType, BodyType::Kinematic);

  world.g().SetGameState(State::game);
  bird->OnCollisionEnter(hit);
  EXPECT_TRUE(bird->isShotDown);
  EXPECT_EQ(bird->rb->bodyType, BodyType::Dynamic);
  const std::vector<std::string> lines = world.EventLines("bird");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"shotDown\":true,\"x\":"), std::string::npos) << lines[0];

  const float y = bird->gameObject().position().y;
  // Thirty frames are a quarter of a second, in which the fall must be more than 0.1 units.
  Frames(30);
  EXPECT_LT(bird->gameObject().position().y, y - 0.1f) << "it falls; no more flying";
}

// A hedgehog on a ground of its own, far below the level.
class HedgehogTest : public PickupTest {
 protected:
  static constexpr float kGroundTop = -3000;
  static constexpr float kHogX = 1000;

  HedgehogTest() {
    Object* ground = scene().CreateObject("ground");
    ground->layer = Layers::kRoad;
    // The box is 1 high, so its centre lies half a unit down to put its upper face at kGroundTop.
    // Its width of 200 covers x from 900 to 1100, enough for the rider 60 units away.
    ground->SetPosition({kHogX, kGroundTop - 0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {200, 1};
  }

  Hedgehog* MakeHedgehog() {
    Object* o = scene().CreateObject("hedgehog");
    // Starts half a unit above the road, so standing on it after the first frame shows that the
    // hedgehog finds the ground by itself.
    o->SetPosition({kHogX, kGroundTop + 0.5f, 0});
    Hedgehog* hog = o->AddComponent<Hedgehog>();
    // Goes through pointers to the two fields, so each gets a leg of its own as a child at local x
    // = 0.
    for (Ref<Object>* leg : {&hog->legL, &hog->legR}) {
      Object* l = scene().CreateObject("leg");
      l->SetParent(o, false);
      *leg = l;
    }
    hog->hitMask = Layers::kGroundMask;
    hog->snd_Footstep = {world.g().data->snd_Coin};
    return hog;
  }
  void PutRiderAt(float x) {
    Object& r = world.player().gameObject();
    r.SetPosition({x, kGroundTop + 1, r.position().z});
  }
  // Where a crash would have thrown the ragdoll: out of the rider, at x.
  void ThrowRagdollTo(float x) {
    Object& doll = world.player().ragdoll->gameObject();
    // Once it has no parent, the ragdoll stays where it is put, even when the rider is moved.
    doll.SetParent(nullptr, true);
    doll.SetPosition({x, kGroundTop + 1, doll.position().z});
  }
};

TEST_F(HedgehogTest, AHedgehogWakesNearTheRiderOrItsRagdollAndWalksTheRoad) {
  struct Case {
    const char* what;
    float riderX;  // relative to the hedgehog
    float dollX;   // relative to the hedgehog; 0 leaves the ragdoll inside the rider
    bool walks;
  };
  // The limit lies between 19 and 21 units, and either the rider or its ragdoll within it is
  // enough.
  const Case cases[] = {
      {"rider and ragdoll far", 40, 0, false},
      {"ragdoll 19 units away, the sled slid on", 60, 19, true},
      {"ragdoll 21 units away", 60, 21, false},
      {"rider 19 units away", 19, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both are placed before the hedgehog exists, so its first frame already sees the distances of
    // this case.
    PutRiderAt(kHogX + c.riderX);
    if (c.dollX != 0) ThrowRagdollTo(kHogX + c.dollX);
    Hedgehog* hog = MakeHedgehog();
    // This frame sets the hedgehog down on the road; the walk is measured from there.
    Frames(1);
    const Vec3 start = hog->gameObject().position();
    EXPECT_NEAR(start.y, kGroundTop, 1e-3f) << "it stands on the road";
    Frames(60);
    const Vec3 p = hog->gameObject().position();
    if (c.walks) {
      // Sixty frames at one unit a second make 0.5 units; the tolerance of 0.02 is a little over
      // two frames of walking.
      EXPECT_NEAR(start.x - p.x, 60 * kFrame, 0.02f) << "one unit a second to the left";
      EXPECT_NEAR(p.y, kGroundTop, 1e-3f) << "hugging the road";
      // The legs begin at local x = 0, so another value means that they move with the walk.
      EXPECT_NE(hog->legL->localPosition().x, 0);
    } else {
      EXPECT_EQ(p.x, start.x);
      // A timer still at 0 means that no step has been taken.
      EXPECT_EQ(hog->footstepTimer, 0);
    }
    // Removed with a frame to finish it, so the next case starts without this hedgehog.
    scene().Destroy(&hog->gameObject());
    Frames(1);
  }
}

TEST_F(HedgehogTest, AHedgehogWokenLateCatchesUpItsStepsThenStepsEveryThreeTenths) {
  PutRiderAt(kHogX + 60);
  Hedgehog* hog = MakeHedgehog();
  Frames(120);  // a second asleep
  ASSERT_EQ(hog->footstepTimer, 0);
  PutRiderAt(kHogX + 10);
  const float woke = world.now();
  std::vector<float> timers;
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    timers.push_back(hog->footstepTimer);
  }
  // One step a frame until the timer is past the game time, then none until it comes round.
  int caughtUp = static_cast<int>(woke / 0.3f) + 1;
  // If it woke at 1.0 s, 1.0 / 0.3 gives 3 and caughtUp is 4: the timer reads 0.3, 0.6, 0.9, 1.2,
  // then stays at 1.2 because it is ahead of the game time.
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(timers[i], 0.3f * std::min(i + 1, caughtUp), 1e-4f) << "frame " << i;
  }
  const float timer = hog->footstepTimer;
  while (world.now() <= timer) Frames(1);
  // The loop ends once the time has passed the timer, and this frame makes sure the step is taken.
  // The timer moves 0.3 from its own old value, not from the present time, so the steps don't
  // drift.
  Frames(1);
  EXPECT_NEAR(hog->footstepTimer, timer + 0.3f, 1e-4f);
}

}  // namespace
}  // namespace sledrun
