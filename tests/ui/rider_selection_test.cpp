// The rider selection of the main screen in the whole game: browsing, the saved lock state as the
// screen shows it, buying with exactly enough coins and with too few, and the padlock's burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/integrity.h"
#include "core/pref_keys.h"
#include "core/sound.h"
#include "core/sys_prefs.h"
#include "platform/engine/camera.h"
#include "platform/engine/image.h"
#include "level/launch_pad.h"
#include "platform/engine/interface_query.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/text.h"
#include "player/sleigh.h"
#include "ui/count_indicator.h"
#include "ui/run_world.h"
#include "ui/ui_label_info.h"

namespace sledrun {
namespace {

// A store from an earlier start-up holding coins valid coins.
MemoryPreferences StoreWithCoins(int coins) {
  MemoryPreferences prefs;
  Sys::SaveInt(prefs, PrefKeys::kSystemCounter, 1);
  Sys::SaveInt(prefs, PrefKeys::kSettingsSound, 1);
  // Rider 0 gets its saved unlock here, and the riders from 1 on get none, so they are for sale in
  // the tests that use this store.
  UnlockRider(prefs, 0);
  SaveCoins(prefs, coins);
  return prefs;
}

bool LockShown(RunWorld& w) {
  // Four signs have to agree: the buy control, the missing start control, the padlock and the
  // player's own flag. A mixed state makes both this and UnlockShown false, so a false result here
  // does not prove the rider is shown as unlocked.
  return w.Active(w.menu().btn_BuyForCoins) && !w.Active(w.menu().btn_TapToStart) &&
         w.menu().img_PlayerLockIcon->gameObject().activeSelf() && w.player().locked;
}
bool UnlockShown(RunWorld& w) {
  // The padlock stays active while it bursts, so this is false for a short time after a purchase.
  return !w.Active(w.menu().btn_BuyForCoins) && w.Active(w.menu().btn_TapToStart) &&
         !w.menu().img_PlayerLockIcon->gameObject().activeSelf() && !w.player().locked;
}
int RiderCount(RunWorld& w) { return static_cast<int>(w.g().data->pfb_Characters.size()); }

TEST(RiderSelection, SixOrMoreRidersRiderZeroFreeTheRestForSale) {
  RunWorld w;
  EXPECT_GE(RiderCount(w), 6);
  EXPECT_EQ(LockedRiders(w.prefs(), RiderCount(w)).size(), static_cast<size_t>(RiderCount(w) - 1));
  EXPECT_TRUE(UnlockShown(w));
  EXPECT_EQ(w.EventLines("character", {"\"id\":0", "\"locked\":false"}).size(), 1u) << "shown at start-up";
}

TEST(RiderSelection, BrowsingWrapsBothWaysAndEachChangePutsTheRiderOnThePadAndMovesTheDots) {
  RunWorld w;
  const int n = RiderCount(w);
  const Vec3 pad = w.level().launchPad->gameObject().position();
  // From rider 0 the previous one is the last, n - 1; the next control then leads from the last
  // back to 0.
  w.TapNow("btn_PrevCharacter");
  EXPECT_EQ(w.g().charID, n - 1);
  w.Frame();
  // The rider takes x and y from the launch pad, but its depth is a fixed 1 and not the pad's own
  // z.
  EXPECT_EQ(w.player().startPos, (Vec3{pad.x, pad.y, 1}));
  EXPECT_EQ(w.EventLines("character", {"\"id\":" + std::to_string(n - 1), "\"locked\":true"}).size(), 1u);
  const CountIndicator& dots = *w.menu().charsCountIndicator;
  ASSERT_EQ(dots.img_Circles.size(), static_cast<size_t>(n));
  // The chosen dot is opaque and its direct neighbour is at 0.35. Dot 0 is at least five places
  // away, as there are six riders or more, and is not drawn.
  EXPECT_FLOAT_EQ(dots.img_Circles[static_cast<size_t>(n - 1)]->color.a, 1);
  EXPECT_FLOAT_EQ(dots.img_Circles[static_cast<size_t>(n - 2)]->color.a, 0.35f);
  EXPECT_FLOAT_EQ(dots.img_Circles[0]->color.a, 0) << "the row of dots does not wrap round";
  w.TapNow("btn_NextCharacter");
  EXPECT_EQ(w.g().charID, 0);
  w.TapNow("btn_NextCharacter");
  EXPECT_EQ(w.g().charID, 1);
  // One rider at a time: the replaced ones are gone from the scene.
  w.Frame();
  // An object marked for destruction may still be among the roots, so those are left out of the
  // count. Three changes of rider must leave one player.
  int riders = 0;
  for (Object* o : w.scene().roots())
    if (o->GetComponent<Player>() && !o->IsDestroying()) ++riders;
  EXPECT_EQ(riders, 1);
}

struct BuyCase {
  // The name becomes the last part of the test's name, so it has to be unique in the list and made
  // of letters, digits or underscores.
  const char* name;
  int coins;
  bool bought;
};

class RiderPurchase : public ::testing::TestWithParam<BuyCase> {};

TEST_P(RiderPurchase, ExactlyTheTwoThousandBuysTheRiderAndSavesCoinsAndLockSealedFewerSpendNothing) {
  const BuyCase& c = GetParam();
  MemoryPreferences prefs = StoreWithCoins(c.coins);
  RunWorld w(0, "en_GB", &prefs);
  w.TapNow("btn_NextCharacter");
  w.Frame();
  ASSERT_TRUE(LockShown(w));
  // The material is fetched once, before the tap, and read again after it: a purchase has to
  // brighten the figure that is already standing there.
  const Material& figure = *w.player().character->GetComponent<Drawable>()->sharedMaterial;
  EXPECT_EQ(figure.GetColor("_AmbientColor"), (Rgba{0.3f, 0.3f, 0.3f, 1}));
  w.TapNow("btn_BuyForCoins");
  // The price is 2000: 4321 coins leave 2321 and exactly 2000 leave 0, while 1999 stay 1999.
  const int left = c.bought ? c.coins - 2000 : c.coins;
  EXPECT_EQ(w.g().playerCoins, left);
  EXPECT_EQ(prefs.GetInt(PrefKeys::kPlayerCoins, -1), left);
  // The seal has to fit the total in the refused case too, so a refusal must not leave coins and
  // seal apart.
  EXPECT_TRUE(CoinsVerified(prefs));
  EXPECT_EQ(RiderUnlocked(prefs, 1), c.bought);
  EXPECT_EQ(w.EventLines("buy", {"\"id\":1", c.bought ? "\"ok\":true" : "\"ok\":false",
                                 "\"coins\":" + std::to_string(left)}).size(), 1u);
  const std::string shown = Sys::NormalizeBigNumber(std::to_string(left));
  EXPECT_EQ(w.menu().txt_MenuCoinsVal->text, shown);
  EXPECT_EQ(w.menu().txt_GameCoinsVal->text, shown);
  if (c.bought) {
    // No frame is waited for after the tap, so the padlock may still be bursting and UnlockShown
    // false. Either of the two is accepted here.
    EXPECT_TRUE(UnlockShown(w) || w.menu().img_PlayerLockIcon->gameObject().activeSelf()) << "the padlock bursts";
    EXPECT_EQ(prefs.GetInt(PrefKeys::CharacterLockedKey(1), -1), 0);
    EXPECT_EQ(figure.GetColor("_AmbientColor"), (Rgba{1, 1, 1, 1}));
    EXPECT_FALSE(w.menu().label_NotEnoughCoins->gameObject().activeSelf());
    EXPECT_EQ(w.EventLines("character", {"\"id\":1", "\"locked\":false"}).size(), 1u);
  } else {
    EXPECT_TRUE(LockShown(w));
    EXPECT_TRUE(w.menu().label_NotEnoughCoins->gameObject().activeSelf());
    // A refused purchase writes no lock key at all, so the rider stays as a new store has it.
    EXPECT_FALSE(prefs.HasKey(PrefKeys::CharacterLockedKey(1)));
  }
}

INSTANTIATE_TEST_SUITE_P(Coins, RiderPurchase,
                         ::testing::Values(BuyCase{"OneShort", 1999, false}, BuyCase{"Exactly", 2000, true},
                                           BuyCase{"More", 4321, true}, BuyCase{"None", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RiderSelection, TheBoughtRiderStaysUnlockedAcrossAStartUpAndAHandEditLocksItAgain) {
  MemoryPreferences prefs = StoreWithCoins(2000);
  {
    RunWorld w(0, "en_GB", &prefs);
    w.TapNow("btn_NextCharacter");
    w.TapNow("btn_BuyForCoins");
  }
  {
    RunWorld w(0, "en_GB", &prefs);
    EXPECT_EQ(w.g().charID, 0) << "the selection is not saved";
    w.TapNow("btn_NextCharacter");
    EXPECT_TRUE(UnlockShown(w));
  }
  // Only the seal is replaced. The lock value keeps the zero the purchase wrote, so it is the
  // mismatch alone that locks the rider.
  prefs.SetString(PrefKeys::CharacterLockedHashKey(1), "0123456789abcdef0123456789abcdef");
  {
    RunWorld w(0, "en_GB", &prefs);
    w.TapNow("btn_NextCharacter");
    EXPECT_TRUE(LockShown(w));
  }
}

// The saved lock of rider 1 as a hand edit or a damaged store may leave it.
struct LockCase {
  const char* name;
  bool present;
  int value;
  // The seal is made from a value of its own, apart from the stored one, so a case can pair a
  // value with the seal of another. With 0 stored and the seal of 1, the rider reads as unlocked
  // but the seal does not fit, and it stays locked.
  int sealedValue;  // the value the stored seal is of; -1 for a seal of nothing
  bool unlocked;
};

class LockState : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockState, ARiderIsUnlockedOnlyWhenItsKeyExistsReadsZeroAndItsSealMatches) {
  const LockCase& c = GetParam();
  MemoryPreferences prefs = StoreWithCoins(2000);
  if (c.present) prefs.SetInt(PrefKeys::CharacterLockedKey(1), c.value);
  if (c.sealedValue >= 0) prefs.SetString(PrefKeys::CharacterLockedHashKey(1), IntegrityHash(kRiderSalt, c.sealedValue));
  RunWorld w(0, "en_GB", &prefs);
  w.TapNow("btn_NextCharacter");
  EXPECT_EQ(UnlockShown(w), c.unlocked);
  // Both helpers are asked because they are not exact opposites: a half-updated screen would make
  // both false and fail here.
  EXPECT_EQ(LockShown(w), !c.unlocked);
  EXPECT_EQ(RiderUnlocked(prefs, 1), c.unlocked);
  if (c.unlocked) return;
  // Buying a rider whose seal was broken costs the full price and writes a valid seal.
  w.TapNow("btn_BuyForCoins");
  // The store began with 2000 coins, so nothing left means the full price was taken once.
  EXPECT_EQ(w.g().playerCoins, 0);
  EXPECT_TRUE(RiderUnlocked(prefs, 1));
}

INSTANTIATE_TEST_SUITE_P(Saved, LockState,
                         ::testing::Values(LockCase{"Absent", false, 0, -1, false},
                                           LockCase{"ZeroWithoutSeal", true, 0, -1, false},
                                           LockCase{"ZeroWithAnotherValuesSeal", true, 0, 1, false},
                                           LockCase{"OneSealed", true, 1, 1, false},
                                           LockCase{"ZeroSealed", true, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RiderSelection, TooFewCoinsTappedAgainRestartsTheMessagesTimer) {
  MemoryPreferences prefs = StoreWithCoins(1999);
  RunWorld w(0, "en_GB", &prefs);
  w.TapNow("btn_NextCharacter");
  w.TapNow("btn_BuyForCoins");
  const UI_LabelInfo& label = *w.menu().label_NotEnoughCoins;
  const float first = label.startTime;
  w.Seconds(2);
  w.TapNow("btn_BuyForCoins");
  // The start has to move by about the two seconds between the taps; 1.9 leaves room for the
  // length of a frame.
  EXPECT_GT(label.startTime, first + 1.9f);
  // Four seconds have now passed since the first tap but two since the second. A timer left at the
  // first tap would have run out, as the last check has the message gone three seconds after a
  // tap.
  w.Seconds(2);
  EXPECT_TRUE(label.gameObject().activeSelf()) << "1.5 s and part of its fade from the second tap";
  w.Seconds(1);
  EXPECT_FALSE(label.gameObject().activeSelf());
  EXPECT_EQ(prefs.GetInt(PrefKeys::kPlayerCoins, -1), 1999);
}

TEST(RiderSelection, ThePadlockBurstsToEightTimesItsSizeAndFadesOutInAFifthOfASecond) {
  MemoryPreferences prefs = StoreWithCoins(2000);
  RunWorld w(0, "en_GB", &prefs);
  w.TapNow("btn_NextCharacter");
  Image& padlock = *w.menu().img_PlayerLockIcon;
  w.TapNow("btn_BuyForCoins");
  EXPECT_TRUE(padlock.gameObject().activeSelf());
  const int unlockClip = static_cast<int>(w.g().data->snd_UnlockPlayer->id());
  const auto& voices = Sound::soundCollection(w.scene());
  // The collection can hold empty references, so v is tested before its id is read. Exactly one
  // voice may carry the unlock clip, or the sound would play doubled.
  EXPECT_EQ(std::count_if(voices.begin(), voices.end(), [&](const Ref<Sound>& v) { return v && v->id == unlockClip; }), 1);
  w.Seconds(0.1);
  // Halfway through the 0.2 s the scale from 1 to 8 stands at 1 + 7 / 2 = 4.5, and the opacity at
  // one half.
  EXPECT_NEAR(padlock.gameObject().localScale().x, 4.5f, 0.2f);
  EXPECT_NEAR(padlock.color.a, 0.5f, 0.05f);
  w.Seconds(0.15);
  EXPECT_FALSE(padlock.gameObject().activeSelf());
  // Size and colour are put back after the burst because the same icon serves the next locked
  // rider, who would otherwise get a huge, invisible padlock.
  EXPECT_FLOAT_EQ(padlock.gameObject().localScale().x, 1);
  EXPECT_EQ(padlock.color, (Rgba{1, 1, 1, 1}));
}

TEST(RiderSelection, TheLockStateIsShownAgainOnTheMainScreenAfterAGameOver) {
  MemoryPreferences prefs = StoreWithCoins(2000);
  RunWorld w(0, "en_GB", &prefs);
  w.TapNow("btn_NextCharacter");
  w.TapNow("btn_BuyForCoins");
  // The padlock's 0.2 s burst is over before the ride starts, so it plays no part in the later
  // UnlockShown.
  w.Seconds(0.3);
  w.StartRun();
  w.Crash();
  // Nothing is tapped after the crash: the game has to find its own way back to the main screen,
  // within twelve seconds.
  ASSERT_TRUE(w.RunUntil([&] { return w.g().gameState == State::menu; }, 12));
  EXPECT_EQ(w.g().charID, 1) << "the selection lasts until the game ends";
  EXPECT_TRUE(UnlockShown(w));
  // One event comes from the purchase and at least one more from the return to the main screen,
  // which shows that the state was applied again and not just left standing.
  EXPECT_GE(w.EventLines("character", {"\"id\":1", "\"locked\":false"}).size(), 2u);
}

TEST(RiderSelection, TheBrowseControlsKeepTheirPlaceBesideTheRiderWhileTheMenuViewSways) {
  RunWorld w;
  const Camera& cam = *Camera::Main(w.scene());
  auto offset = [&] {
    Vec2 next;
    EXPECT_TRUE(TapCentreOf(w.scene(), "btn_NextCharacter", next));
    // The distance is measured on the screen, between the control's tap centre and the rider's
    // projected position, so it stays the same only if the control follows the moving view.
    return next - cam.WorldToScreenPoint(w.player().gameObject().position());
  };
  const Vec3 camAt = cam.gameObject().position();
  const Vec2 before = offset();
  w.Seconds(6);
  const Vec3 moved = cam.gameObject().position() - camAt;
  // Without this the test would pass on a view that stood still, where the distance could not
  // change anyway.
  ASSERT_GT(std::abs(moved.x) + std::abs(moved.y), 0.02f) << "the view has swayed";
  const Vec2 after = offset();
  EXPECT_NEAR(after.x, before.x, 0.5f);
  EXPECT_NEAR(after.y, before.y, 0.5f);
}

}  // namespace
}  // namespace sledrun
