// The road's obstacles, creatures, pickups and clouds drawn by the real renderer against the sky of
// every time of day: each must stand out from the sky behind it, and the coin must shine gold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/level_templates.h"
#include "content/materials.h"
#include "content/mesh_art.h"
#include "content/palettes.h"
#include "core/data.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/render_fixture.h"
#include "player/bonus_coin.h"
#include "theme/load_color_palette.h"

namespace sledrun {
namespace {

// How far a pixel must be from the sky (summed over the channels, 0..765) to read as something.
constexpr int kStandsOut = 60;

struct Piece {
  std::string name;
  const Template* t;
  float scale;  // as the placement gives it
};

class RoadArtOnScreen : public OffscreenRender {
 protected:
  void SetUp() override {
    OffscreenRender::SetUp();
    if (HasFatalFailure()) return;
    data = scene->CreateObject("GameController")->AddComponent<Data>();
    data->colorizedMaterials = CreateColorizedMaterials();
    data->paletteSet = CreatePaletteSets();
    AddLevelTemplates(*data);
  }

  std::vector<Piece> Pieces() const {
    std::vector<Piece> out;
    auto add = [&](const char* kind, const std::vector<Template>& ts, float scale) {
      for (size_t i = 0; i < ts.size(); ++i) out.push_back({kind + std::to_string(i), &ts[i], scale});
    };
    add("stone", data->pfb_Stones, 10);
    add("branch", data->pfb_Branches, 10);
    add("stump", data->pfb_Stumps, 10);
    out.push_back({"hedgehog", &data->pfb_Hedgehog, 10});
    out.push_back({"bird", &data->pfb_Bird, 1});
    out.push_back({"coin", &data->pfb_Coin, 1});
    out.push_back({"plane pickup", &data->pfb_Aircraft, 1});
    add("cloud", data->pfb_Clouds, 10);
    return out;
  }

  // The share of the pixels inside the piece's drawn box that stand out from the sky.
  float ShareStandingOut(Object& o, Rgba sky) {
    DrawFrame();
    Bounds box;
    bool first = true;
    for (MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>()) {
      const Bounds b = r->bounds();
      if (first) {
        box = b;
      } else {
        box.Encapsulate(b.min());
        box.Encapsulate(b.max());
      }
      first = false;
    }
    const Vec2 lo = camera->WorldToScreenPoint(box.min()), hi = camera->WorldToScreenPoint(box.max());
    const Pixel bg = ToPixel(sky);
    int inside = 0, standing = 0;
    for (int y = static_cast<int>(kHeight - hi.y); y < static_cast<int>(kHeight - lo.y); ++y)
      for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
        const Pixel p = At(x, y);
        ++inside;
        if (std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) > kStandsOut) ++standing;
      }
    return inside > 0 ? static_cast<float>(standing) / static_cast<float>(inside) : 0.0f;
  }

  Data* data = nullptr;
};

TEST_F(RoadArtOnScreen, EveryPieceStandsOutFromTheSkyAtEveryTimeOfDay) {
  for (size_t dayTime = 0; dayTime < data->paletteSet.size(); ++dayTime) {
    for (const Data::Palette& palette : data->paletteSet[dayTime].palette) {
      Theme::LoadColorPalette(data->colorizedMaterials, palette);
      // The sky behind a thing on the road or in the air: the middle of the gradient.
      Rgba sky = MeshArt::Mix(palette.gradientTop, palette.gradientBottom, 0.5f);
      sky.a = 1;
      camera->backgroundColor = sky;
      for (const Piece& piece : Pieces()) {
        SCOPED_TRACE("time of day " + std::to_string(dayTime) + ", " + piece.name);
        Object* o = scene->Instantiate(*piece.t);
        o->SetLocalScale(o->localScale() * piece.scale);
        EXPECT_GT(ShareStandingOut(*o, sky), 0.25f);
        o->SetActive(false);
      }
    }
  }
}

TEST_F(RoadArtOnScreen, TheCoinShinesGold) {
  scene->Instantiate(data->pfb_Coin);
  DrawFrame();
  const Pixel star = AtWorld({0, 0.02f});
  EXPECT_GT(star.r, 200);
  EXPECT_GT(star.g, 140);
  EXPECT_LT(star.b, 110);
  // The rim is darker than the star, so the coin has an edge against a bright sky.
  const Pixel rim = AtWorld({0.28f, 0});
  EXPECT_LT(rim.r + rim.g, star.r + star.g);
}

}  // namespace
}  // namespace sledrun
