// The rider templates (seven riders, each with its own figure, sled and name) and the snow puff the
// runners throw up.
#pragma once

#include <string>
#include <vector>

#include "content/rider_art.h"
#include "core/data.h"
#include "platform/engine/scene.h"

namespace sledrun {

// The body's tuning: what decides how a ride feels.
namespace RiderTuning {
inline constexpr float kMass = 7.0f;
inline constexpr float kGravityScale = 1.4f;
inline constexpr float kAngularDamping = 0.05f;
inline constexpr float kRunnerFriction = 0.02f;  // mixed with the road's 0.05 (geometric mean)
inline constexpr float kCrashFriction = 0.8f;    // the crashed sled on its side digs in
inline constexpr float kRunnerRadius = 0.1f;
inline constexpr float kRunnerDensity = 1.0f;
}  // namespace RiderTuning

// One rider as a picture of it needs it: its name, the name's colour and its look.
struct RiderCard {
  std::string name;
  Rgba nameColor;
  RiderLook look;
};
// By rider number, in the order of the templates.
std::vector<RiderCard> RiderCards();
// Where the figure sits on its sled, in the sled's space.
inline constexpr Vec2 kRiderSeat{-0.3f, 0.14f};

std::vector<Template> MakeRiderTemplates();
// The look of rider 0, the one every player starts with; the game's icon shows it.
RiderLook FirstRiderLook();
// How many riders MakeRiderTemplates makes, without making them.
int RiderTemplateCount();
Template MakeDustTrailParticleTemplate(const Data::ColorizedMaterials& m);

// Fills Data's rider and dust templates.
void AddRiderTemplates(Data& data);

}  // namespace sledrun
