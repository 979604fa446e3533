// The dots are copies of the authored one, spaced by their width and a fixed gap.
#include "ui/count_indicator.h"

#include <cstdlib>
#include <string>

#include "platform/engine/image.h"
#include "platform/engine/object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"

namespace sledrun {
namespace {

constexpr float kGap = 16;
constexpr float kAlphas[] = {1, 0.35f, 0.1f};

// The engine copies templates, not live objects: a dot is its rectangle and its picture.
Object* CopyDot(Scene& scene, const Image& main, Object* parent, int index) {
  const RectTransform& from = *main.gameObject().GetComponent<RectTransform>();
  Object* o = scene.CreateObject(main.gameObject().name + "_" + std::to_string(index), parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchors(from.anchorMin(), from.anchorMax());
  rt->SetPivot(from.pivot());
  rt->SetSizeDelta(from.sizeDelta());
  auto* img = o->AddComponent<Image>();
  img->sprite = main.sprite;
  img->material = main.material;
  img->color = main.color;
  img->raycastTarget = main.raycastTarget;
  return o;
}

float Pitch(const Image& dot) { return dot.gameObject().GetComponent<RectTransform>()->sizeDelta().x + kGap; }

}  // namespace

float CountIndicator::AlphaAt(int d) {
  const int n = std::abs(d);
  return n < static_cast<int>(std::size(kAlphas)) ? kAlphas[n] : 0;
}

void CountIndicator::Init(int count) {
  // A second Init (a new scene author's count) starts the row afresh.
  for (size_t a = 1; a < img_Circles.size(); ++a)
    if (Object* old = img_Circles[a].object()) scene().Destroy(old);
  img_Circles.assign(1, img_MainCircle);
  const Image& main = *img_MainCircle;
  for (int a = 1; a < count; ++a) {
    Object* copy = CopyDot(scene(), main, &gameObject(), a);
    copy->GetComponent<RectTransform>()->SetAnchoredPosition({static_cast<float>(a) * Pitch(main), 0});
    img_Circles.push_back(copy->GetComponent<Image>());
  }
}

void CountIndicator::SetNum(int id) {
  for (size_t i = 0; i < img_Circles.size(); ++i) {
    Image& dot = *img_Circles[i];
    const int d = static_cast<int>(i) - id;
    dot.color.a = AlphaAt(d);
    RectTransform& rt = *dot.gameObject().GetComponent<RectTransform>();
    rt.SetAnchoredPosition({Pitch(dot) * static_cast<float>(d), rt.anchoredPosition().y});
  }
}

}  // namespace sledrun
