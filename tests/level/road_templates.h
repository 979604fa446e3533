// Small honest templates for what stands on the road, for the tests and the benchmark of a scene whose
// author has not made its own yet: solid boxes on the obstacle layer, and pickups and birds that carry
// the records the placement writes.
#pragma once

#include <string>
#include <vector>

#include "core/data.h"
#include "core/layers.h"
#include "core/placement.h"
#include "platform/engine/component.h"
#include "platform/engine/polygon_collider.h"
#include "platform/engine/scene.h"

namespace sledrun {

// A coin as the placement sees it: a trigger area with a slot id.
class TestCoin : public Component, public CoinSlot {};
// A bird as the placement sees it: a flight height.
class TestBird : public Component, public FlightHeight {};

// A box standing on its origin, w by h at the template's own scale (the placement scales obstacles by 10).
inline Template BoxTemplate(std::string name, float w, float h, int layer) {
  return [=](Scene& s) {
    Object* o = s.CreateObject(name);
    o->layer = layer;
    o->AddComponent<PolygonCollider>()->SetPath({{-w / 2, 0}, {w / 2, 0}, {w / 2, h}, {-w / 2, h}});
    return o;
  };
}

// Fills every road template the scene left empty; the scene's own stay.
inline void FillMissingRoadTemplates(Data& data) {
  auto many = [](std::vector<Template>& list, const std::string& name, float w, float h) {
    if (!list.empty()) return;
    for (int i = 0; i < 3; ++i) list.push_back(BoxTemplate(name + std::to_string(i), w + 0.02f * i, h, Layers::kObstacle));
  };
  many(data.pfb_Stones, "Stone_", 0.24f, 0.15f);
  many(data.pfb_Branches, "Branch_", 0.30f, 0.05f);
  many(data.pfb_Stumps, "Stump_", 0.12f, 0.12f);
  if (!data.pfb_Hedgehog) data.pfb_Hedgehog = BoxTemplate("Hedgehog", 0.1f, 0.06f, Layers::kObstacle);
  if (!data.pfb_Coin)
    data.pfb_Coin = [](Scene& s) {
      Object* o = s.CreateObject("Coin");
      auto* area = o->AddComponent<PolygonCollider>();
      area->isTrigger = true;
      area->SetPath({{-0.4f, -0.4f}, {0.4f, -0.4f}, {0.4f, 0.4f}, {-0.4f, 0.4f}});
      o->AddComponent<TestCoin>();
      return o;
    };
  if (!data.pfb_Bird)
    data.pfb_Bird = [](Scene& s) {
      Object* o = s.CreateObject("Bird");
      o->AddComponent<TestBird>();
      return o;
    };
  if (!data.pfb_Aircraft) data.pfb_Aircraft = [](Scene& s) { return s.CreateObject("Aircraft"); };
  if (data.pfb_Clouds.empty())
    for (int i = 0; i < 3; ++i)
      data.pfb_Clouds.push_back([i](Scene& s) { return s.CreateObject("Cloud_" + std::to_string(i)); });
}

}  // namespace sledrun
