// The scene author's hands for the interface: the placements, looks, wordings and controls every screen
// is laid out with, so that every screen shares one style.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/screens_art.h"
#include "platform/engine/button.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/image.h"
#include "platform/engine/material.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/fonts.h"
#include "ui/lang.h"

namespace sledrun::ScreenKit {

using ScreensArt::BoxStyle;
using ScreensArt::Icon;

inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopRight{1, 1};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kRight{1, 0.5f};
inline constexpr Vec2 kLeft{0, 0.5f};
inline constexpr Rgba kWhite{1, 1, 1, 1};
inline constexpr Rgba kShadow{0.02f, 0.04f, 0.10f, 0.45f};
inline constexpr Rgba kDim{0.02f, 0.04f, 0.10f, 0.45f};
// Corner controls keep this far from the screen's edges.
inline constexpr float kMargin = 40;
inline constexpr Vec2 kCornerButton{130, 130};

inline BoxStyle Look(Rgba top, Rgba bottom, Rgba lip, float radius, float lipHeight = 10, Rgba rim = {1, 1, 1, 0.30f}) {
  BoxStyle s;
  s.top = top;
  s.bottom = bottom;
  s.lip = lip;
  s.radius = radius;
  s.lipHeight = lipHeight;
  s.rim = rim;
  return s;
}

inline BoxStyle Orange(float r) { return Look({1.00f, 0.68f, 0.28f, 1}, {0.95f, 0.45f, 0.12f, 1}, {0.66f, 0.26f, 0.05f, 1}, r); }
inline BoxStyle Green(float r) { return Look({0.48f, 0.86f, 0.44f, 1}, {0.22f, 0.66f, 0.30f, 1}, {0.10f, 0.40f, 0.16f, 1}, r); }
inline BoxStyle Slate(float r) { return Look({0.42f, 0.55f, 0.76f, 1}, {0.28f, 0.38f, 0.60f, 1}, {0.15f, 0.21f, 0.36f, 1}, r); }
inline BoxStyle Red(float r) { return Look({0.96f, 0.42f, 0.38f, 1}, {0.80f, 0.22f, 0.22f, 1}, {0.50f, 0.10f, 0.12f, 1}, r); }
inline BoxStyle Gold(float r) { return Look({1.00f, 0.88f, 0.40f, 1}, {0.96f, 0.68f, 0.16f, 1}, {0.66f, 0.42f, 0.05f, 1}, r); }
inline BoxStyle Panel() {
  return Look({0.17f, 0.25f, 0.44f, 0.95f}, {0.10f, 0.15f, 0.31f, 0.95f}, {0.04f, 0.07f, 0.16f, 0.95f}, 48, 14,
              {1, 1, 1, 0.16f});
}
inline BoxStyle Pill() {
  return Look({0.05f, 0.09f, 0.20f, 0.60f}, {0.05f, 0.09f, 0.20f, 0.60f}, {0, 0, 0, 0}, 65, 0, {1, 1, 1, 0.14f});
}

struct Words {
  const char* eng;
  const char* rus;
};

struct TextLook {
  int fontSize = 60;
  bool bold = true;
  Rgba color = kWhite;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool shadow = true;
  bool wrap = false;
};

// The largest size from size down to 12 at which the one-line wording fits maxWidth (12 if none does),
// as stepping down a size at a time would find it. A line's width grows with its size about in
// proportion, so the search starts where the proportion puts the fit and steps from there: two or three
// measurements instead of one a size, each of which loads every glyph again at its size.
inline int FitFontSize(Fonts& fonts, const std::string& wording, FontStyle style, int size, float maxWidth) {
  constexpr int kSmallest = 12;
  auto fits = [&](int s) { return fonts.LineWidth(wording, style, s) <= maxWidth; };
  if (size <= kSmallest) return size;
  const int full = fonts.LineWidth(wording, style, size);
  if (full <= maxWidth) return size;
  int s = std::clamp(static_cast<int>(static_cast<float>(size) * maxWidth / static_cast<float>(full)), kSmallest, size - 1);
  if (fits(s)) {
    while (s + 1 < size && fits(s + 1)) ++s;
    return s;
  }
  while (s > kSmallest && !fits(s)) --s;
  return s;
}

// The author's hands: elements placed on a parent by anchor, pivot, position and size.
class Kit {
 public:
  explicit Kit(Scene& s) : s_(s) {}

  Object* Rect(Object* parent, std::string name, Vec2 pos, Vec2 size, Vec2 anchor = kCentre, Vec2 pivot = kCentre) {
    Object* o = s_.CreateObject(std::move(name), parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return o;
  }

  // An element covering its whole parent.
  Object* Fill(Object* parent, std::string name) {
    Object* o = s_.CreateObject(std::move(name), parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    return o;
  }

  Object* Screen(Object* canvas, const char* name, bool active) {
    Object* o = Fill(canvas, name);
    o->AddComponent<CanvasGroup>();
    o->SetActive(active);
    return o;
  }

  Image* Picture(Object* parent, std::string name, Vec2 pos, Vec2 size, std::shared_ptr<Texture> sprite,
                 Vec2 anchor = kCentre, Vec2 pivot = kCentre) {
    auto* img = Rect(parent, std::move(name), pos, size, anchor, pivot)->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->raycastTarget = false;
    return img;
  }

  // A full-screen wash of colour that lets taps through.
  Image* Wash(Object* parent, std::string name, Rgba color) {
    auto* img = Fill(parent, std::move(name))->AddComponent<Image>();
    img->color = color;
    img->raycastTarget = false;
    return img;
  }

  Image* Box(Object* parent, std::string name, Vec2 pos, Vec2 size, const BoxStyle& look, Vec2 anchor = kCentre,
             Vec2 pivot = kCentre) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    Image* box = Picture(parent, std::move(name), pos, size, ScreensArt::Box(w, h, look), anchor, pivot);
    box->sliceBorder = ScreensArt::BoxEnd(w, h, look);
    return box;
  }

  // A wording in both languages, with a soft shadow under it unless the look says otherwise.
  Text* Label(Object* parent, const std::string& name, Vec2 pos, Vec2 size, Words words, const TextLook& look,
              Vec2 anchor = kCentre, Vec2 pivot = kCentre) {
    if (look.shadow) {
      TextLook under = look;
      under.color = kShadow;
      const float drop = static_cast<float>(look.fontSize) / 16;
      AddText(parent, name + "_Shadow", pos + Vec2{drop * 0.4f, -drop}, size, under, anchor, pivot, words);
    }
    return AddText(parent, name, pos, size, look, anchor, pivot, words);
  }

  // A text the game writes (numbers): no wordings of its own.
  Text* Value(Object* parent, const std::string& name, Vec2 pos, Vec2 size, const TextLook& look, Vec2 anchor = kCentre,
              Vec2 pivot = kCentre) {
    return AddText(parent, name, pos, size, look, anchor, pivot, std::nullopt);
  }

  Button* Control(Object* parent, std::string name, Vec2 pos, Vec2 size, const BoxStyle& look, std::function<void()> action,
                  Vec2 anchor = kCentre, Vec2 pivot = kCentre) {
    Image* face = Box(parent, std::move(name), pos, size, look, anchor, pivot);
    face->raycastTarget = true;
    auto* b = face->gameObject().AddComponent<Button>();
    b->onClick = std::move(action);
    return b;
  }

  // A round corner control with an icon on it.
  Button* IconControl(Object* parent, std::string name, Icon icon, const BoxStyle& look, std::function<void()> action) {
    Button* b = Control(parent, std::move(name), {kMargin, -kMargin}, kCornerButton, look, std::move(action), kTopLeft, kTopLeft);
    Picture(&b->gameObject(), "Icon", {0, 5}, {84, 84}, ScreensArt::IconPicture(icon, 96));
    return b;
  }

  // A control as wide as a screen: a tap anywhere on it counts.
  Button* Anywhere(Object* parent, std::string name, std::function<void()> action) {
    auto* b = Fill(parent, std::move(name))->AddComponent<Button>();
    b->onClick = std::move(action);
    return b;
  }

 private:
  Text* AddText(Object* parent, std::string name, Vec2 pos, Vec2 size, const TextLook& look, Vec2 anchor, Vec2 pivot,
                std::optional<Words> words) {
    Object* o = Rect(parent, std::move(name), pos, size, anchor, pivot);
    auto* t = o->AddComponent<Text>();
    t->fontSize = look.fontSize;
    t->fontStyle = look.bold ? FontStyle::Bold : FontStyle::Normal;
    t->color = look.color;
    t->alignment = look.alignment;
    t->horizontalOverflow = look.wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    t->raycastTarget = false;
    if (words) {
      auto* lang = o->AddComponent<Lang>();
      lang->eng = words->eng;
      lang->rus = words->rus;
      // A one-line wording that is too long for its box in this language gets a smaller size.
      Fonts* fonts = s_.services().fonts;
      const std::string wording = Lang::UsesRussian(s_) ? words->rus : words->eng;
      if (fonts && !look.wrap) t->fontSize = FitFontSize(*fonts, wording, t->fontStyle, t->fontSize, size.x);
    }
    return t;
  }

  Scene& s_;
};

// A ring that fills clockwise as its material's "_Fade" goes from 0 to 1.
inline Image* Ring(Kit& kit, Object* parent, const char* name, Vec2 pos, float size) {
  Image* ring = kit.Picture(parent, name, pos, {size, size}, nullptr);
  auto m = std::make_shared<Material>(MaterialKind::RingFill, name);
  m->SetColor("_ColorFill", {1.00f, 0.80f, 0.30f, 1});
  m->SetColor("_Color2", {1, 1, 1, 0.22f});
  m->SetFloat("_Thickness", 0.2f);
  m->SetFloat("_Fade", 0);
  ring->material = std::move(m);
  return ring;
}

inline TextLook Heading(int size) {
  TextLook t;
  t.fontSize = size;
  return t;
}

inline TextLook Prompt() {
  TextLook t;
  t.fontSize = 54;
  t.wrap = true;
  return t;
}

inline TextLook OnButton(int size = 64) {
  TextLook t;
  t.fontSize = size;
  return t;
}

}  // namespace sledrun::ScreenKit
