// The coin: taken once by the rider in a running game, counted and saved at once, sounding higher for
// each coin in a quick row, then swelling and fading out.
#include "player/bonus_coin.h"

#include <algorithm>
#include <cmath>

#include "core/data.h"
#include "core/globals.h"
#include "core/integrity.h"
#include "core/layers.h"
#include "core/run_listener.h"
#include "core/sound.h"
#include "platform/engine/collider.h"
#include "platform/engine/event_log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "player/pickup_swell.h"

namespace sledrun {
namespace {

// Coins closer than this to the previous one taken count as a row; each sounds a step higher.
constexpr float kRowGap = 2.5f;
constexpr float kPitchStep = 0.05f;
constexpr float kMaxPitch = 1.75f;
constexpr int kMaxCoinSounds = 10;
// The taken coin moves in front of the road's dressing while it swells.
constexpr float kTakenZ = -0.5f;

}  // namespace

BonusCoin::Row& BonusCoin::SharedRow(const Scene& scene) { return scene.Local<Row>(); }

void BonusCoin::Start() {
  // A level build makes new coins: the row starts again.
  SharedRow(scene()) = Row{};
  propertyBlock.emplace();
  coinRenderer->GetPropertyBlock(*propertyBlock);
  coinColor = coinRenderer->sharedMaterial->GetColor("_CoinColor");
}

void BonusCoin::Update() {
  // The colour first: it stands still on hundreds of coins, and reading it costs no look at the renderer.
  if (appliedColor_ == coinColor || !coinRenderer || !propertyBlock) return;
  appliedColor_ = coinColor;
  propertyBlock->SetColor("_CoinColor", coinColor);
  coinRenderer->SetPropertyBlock(*propertyBlock);
}

void BonusCoin::OnTriggerEnter(Collider& other) {
  Globals& g = Globals::Of(scene());
  if (taken || other.gameObject().layer != Layers::kRider || g.gameState != State::game) return;
  Object& o = gameObject();
  const Vec3 p = o.position();
  o.SetPosition({p.x, p.y, kTakenZ});

  g.playerCoins += 1;
  if (Preferences* prefs = scene().services().prefs) SaveCoins(*prefs, g.playerCoins);
  g.Run().OnCoinTaken(id);

  Row& row = SharedRow(scene());
  Sound* sound = Sound::PlayClip(scene(), g.data->snd_Coin, kMaxCoinSounds);
  // A coin left of the previous one (the rider rolled back) is in the row too.
  row.pitch = p.x < row.lastPosX + kRowGap ? std::clamp(row.pitch + kPitchStep, 1.0f, kMaxPitch) : 1;
  sound->SetPitch(row.pitch);
  taken = true;
  row.lastPosX = p.x;

  if (EventLog* events = scene().services().events; events && events->enabled()) {
    EventLog::Line line("coin");
    // In the steps it rises by, not in the float's long tail.
    line.Int("id", id).Int("total", g.playerCoins).Num("pitch", std::round(row.pitch * 100) / 100);
    events->Emit(line);
  }
  StartSequence(AnimAndDestroy());
}

Sequence BonusCoin::AnimAndDestroy() {
  bool flag = false;
  const float timer = static_cast<float>(time().time);
  const Vec3 startSize = coinRenderer->gameObject().localScale();
  for (;;) {
    if (flag) {
      scene().Destroy(&gameObject());
      co_return;
    }
    const PickupSwell swell = PickupSwell::At(static_cast<float>(time().time) - timer);
    flag = swell.over;
    if (Drawable* r = coinRenderer.get()) {
      r->gameObject().SetLocalScale({swell.scale * startSize.x, swell.scale * startSize.y, 1});
      coinColor.a = swell.alpha;
    }
    co_await WaitFrame();
  }
}

}  // namespace sledrun
