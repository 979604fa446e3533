// The level title's fade-in, hold and rise, on game time.
#include "ui/level_name_label.h"

#include "platform/engine/object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "platform/engine/time.h"
#include "util/sys.h"

namespace sledrun {
namespace {

constexpr float kHeldAlpha = 0.357f;
constexpr float kTopAlpha = 0.41f;
constexpr float kTopScale = 0.28f;

}  // namespace

void LevelNameLabel::Awake() {
  startTime = static_cast<float>(time().time);
  rt = gameObject().GetComponent<RectTransform>();
  if (Text* t = txt_LevelName.get()) {
    color = t->color;
    // Keeps the title invisible until Update starts raising the alpha of this stored colour.
    color.a = 0;
    t->color = color;
  }
}

void LevelNameLabel::Start() {
  if (RectTransform* r = rt.get()) startPos = r->anchoredPosition();
}

void LevelNameLabel::Update() {
  const float t = static_cast<float>(time().time) - startTime;
  // Past four seconds nothing is written any more, and the label stays as the last frame left it.
  if (t > 4) return;
  Text* text = txt_LevelName.get();
  RectTransform* r = rt.get();
  if (t < 1) {
    color.a = kHeldAlpha * t;
  } else {
    // v stays 0 up to t = 3, which makes the hold, then reaches 1 at t = 4. At t = 3.5 it is 0.5:
    // alpha 0.3835, scale 0.64, y halfway to topY.
    const float v = Sys::Clamp01(t - 3);
    color.a = kHeldAlpha + (kTopAlpha - kHeldAlpha) * v;
    if (r) r->SetAnchoredPosition({r->anchoredPosition().x, startPos.y + (topY - startPos.y) * v});
    const float s = 1 - (1 - kTopScale) * v;
    gameObject().SetLocalScale({s, s, 1});
  }
  if (text) text->color = color;
}

}  // namespace sledrun
