// One "rider" line per 0.1 s of game time while a rider exists.
#include "app/rider_trace.h"

#include "core/globals.h"
#include "platform/engine/event_log.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"
#include "player/fuel_indicator.h"
#include "player/player.h"

namespace sledrun {
namespace {

// The share of fuel left while flying (full while the plane is still taking shape); none on the sled.
float Fuel(const Player& player, float t) {
  if (!player.isPlane) return 0;
  const FuelIndicator* gauge = player.fuelIndicator.get();
  return gauge && !player.cor_SleighConverter.Running() ? gauge->FuelLeft(t) : 1;
}

}  // namespace

void RiderTrace::AfterFrame(const Scene& scene, EventLog& events) {
  // A hair of slack, so that the mark a frame lands on exactly counts in that frame.
  const auto due = static_cast<long long>(scene.time().time / kInterval + 1e-6);
  if (due <= marks_) return;
  marks_ = due;
  const Player* player = Globals::Of(scene).player.get();
  const Rigidbody* body = player ? player->rb.get() : nullptr;
  if (!body || !events.enabled()) return;
  const Vec2 p = body->position(), v = body->velocity();
  events.Emit(EventLog::Line("rider")
                  .Num("x", p.x)
                  .Num("y", p.y)
                  .Num("vx", v.x)
                  .Num("vy", v.y)
                  .Num("angle", body->rotation())
                  .Bool("grounded", player->isGrounded)
                  .Bool("plane", player->isPlane)
                  .Num("fuel", Fuel(*player, static_cast<float>(scene.time().time))));
}

}  // namespace sledrun
