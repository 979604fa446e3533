// Background: the rows of hills and mountains far behind the road, on an object that follows the
// camera, and the two materials of sky and hills it owns.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/property_block.h"
#include "platform/engine/ref.h"
#include "util/range.h"
#include "util/vec.h"

namespace sledrun {

class Level;
class Material;
class Parallaxer;
struct Wave;

class Background : public Component {
 public:
  enum Row { kNearHills = 0, kFarHills = 1, kMountains = 2 };

  std::shared_ptr<Material> mat_BackgroundGradient;
  std::shared_ptr<Material> mat_HillsGradient;
  // The trunks stand with their feet under the road: what the road hides of them is cut with the rows.
  std::shared_ptr<Material> mat_TreeTrunk;
  std::array<Ref<Parallaxer>, 3> lastElementinLayer;  // by Row
  Range hillNear_zRange{30, 40};
  Range hillFar_zRange{50, 60};
  Range Mountain_zRange{60, 80};

  // Fills the three rows for a new level, each until its newest element starts beyond the view's
  // reach at rest; every draw comes from the build's seeded sequence.
  void FillBackground();
  // Destroys every row element; the background object itself goes with the level.
  void Clear();
  // A row's elements, left to right (for tools: the level dump lists them).
  const std::vector<Ref<Parallaxer>>& Elements(Row row) const { return rows_[row]; }
  // Tints sky and hills with one main colour; for controls, nothing in the game calls it.
  void SetColor(Rgba c);

  // While a run is on, a row whose newest element has drifted into reach gets one more to its right.
  void Update() override;
  // Follows the camera and grows with its zoom, at a fraction of its rate; cuts sky, rows and trunks off
  // below the road where the road hides them.
  void LateUpdate() override;

  // The clip plane ({nx, ny, 0, d}: what lies where nx*x + ny*y + d > 0 is cut) of a straight line under
  // the road's top across x0..x1, for what stands behind the road; none where the road has a gap there or
  // its body ends above the bottom of the view.
  static std::optional<Vec4> BelowRoad(const std::vector<Wave>& waves, float x0, float x1, float viewBottom);
  // As above, with the road's top gathered in top (kept with its room, so that a frame allocates nothing).
  static std::optional<Vec4> BelowRoad(const std::vector<Wave>& waves, float x0, float x1, float viewBottom,
                                       std::vector<Vec2>& top);

 private:
  // One element of a row at local (x, y, z), mirrored at random, as the row's new last element.
  Parallaxer* AddElement(Row row, Vec3 at, float scale);
  void FillMountain();
  void FillFarHill();
  void FillNearHill();
  float LastX(Row row) const;
  bool HasLast(Row row) const { return static_cast<bool>(lastElementinLayer[row]); }
  bool StartsBeyondReach(Row row) const;

  std::array<std::vector<Ref<Parallaxer>>, 3> rows_;
  Ref<Level> level_;  // the level the background belongs to, found once
  std::vector<Vec2> roadTop_;
};

}  // namespace sledrun
