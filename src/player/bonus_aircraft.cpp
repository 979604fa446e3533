// The plane pickup: taken once by the rider in a running game, it turns the sled into a plane and
// remembers that the plane has been met; then it swells and fades out.
#include "player/bonus_aircraft.h"

#include "core/data.h"
#include "core/globals.h"
#include "core/layers.h"
#include "core/pref_keys.h"
#include "core/run_listener.h"
#include "core/sound.h"
#include "core/sys_prefs.h"
#include "platform/engine/collider.h"
#include "platform/engine/event_log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "player/pickup_swell.h"
#include "player/player.h"

namespace sledrun {
namespace {

constexpr int kMaxBonusSounds = 10;

}  // namespace

void BonusAircraft::OnTriggerEnter(Collider& other) {
  Globals& g = Globals::Of(scene());
  if (taken || other.gameObject().layer != Layers::kRider || g.gameState != State::game) return;
  Player& rider = *g.player;
  rider.ConvertToPlane();
  Sound::PlayClip(scene(), g.data->snd_Bonus, kMaxBonusSounds);
  taken = true;
  if (!g.tooltipPlaneIsShowed && rider.isPlane) {
    // The flag is saved the moment the plane is first met, so the tooltip never comes twice.
    if (Preferences* prefs = scene().services().prefs) Sys::SaveBool(*prefs, PrefKeys::kTooltipPlaneIsShowed, true);
    g.tooltipPlaneIsShowed = true;
    g.Run().OnTooltipDue(TooltipType::Plane);
  }
  if (EventLog* events = scene().services().events; events && events->enabled()) {
    EventLog::Line line("pickup");
    line.Str("kind", "aircraft");
    events->Emit(line);
  }
  StartSequence(AnimAndDestroy());
}

Sequence BonusAircraft::AnimAndDestroy() {
  bool flag = false;
  const float timer = static_cast<float>(time().time);
  const Vec3 startSize = coinRenderer->gameObject().localScale();
  propertyBlock_.emplace();
  coinRenderer->GetPropertyBlock(*propertyBlock_);
  coinColor_ = coinRenderer->sharedMaterial->color();
  for (;;) {
    if (flag) {
      scene().Destroy(&gameObject());
      co_return;
    }
    const PickupSwell swell = PickupSwell::At(static_cast<float>(time().time) - timer);
    flag = swell.over;
    if (Drawable* r = coinRenderer.get()) {
      r->gameObject().SetLocalScale(startSize * swell.scale);
      propertyBlock_->SetColor("_Color", {coinColor_.r, coinColor_.g, coinColor_.b, swell.alpha});
      r->SetPropertyBlock(*propertyBlock_);
    }
    co_await WaitFrame();
  }
}

}  // namespace sledrun
