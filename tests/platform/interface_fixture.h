// A canvas on a headless screen that records the interface runs of the frames it is handed, with
// scripted pointer input and the real SDL2_ttf fonts: layout, routing and drawing as the game would see
// them, without a window.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/frame_builder.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/headless/null_renderer.h"
#include "platform/input.h"
#include "platform/sdl/sdl_fonts.h"

namespace sledrun {

class RecordingScreen : public NullRenderer {
 public:
  using NullRenderer::NullRenderer;
  struct Call {
    std::vector<ScreenVertex> vertices;
    TextureView texture;
    BlendMode blend;
  };
  void Draw(const RenderFrame& frame) override {
    calls.clear();
    for (const ScreenRun& run : frame.screenRuns) {
      const auto first = frame.screenVertices.begin() + run.firstVertex;
      calls.push_back({{first, first + run.vertexCount}, run.texture, run.blend});
    }
  }
  // Every vertex drawn, in order.
  std::vector<ScreenVertex> AllVertices() const {
    std::vector<ScreenVertex> out;
    for (const Call& c : calls) out.insert(out.end(), c.vertices.begin(), c.vertices.end());
    return out;
  }
  std::vector<Call> calls;
};

class InterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fonts = SdlFonts::Create();
    ASSERT_NE(fonts, nullptr) << "DejaVu Sans or SDL2_ttf is missing";
    Services s;
    s.renderer = &screen;
    s.input = &input;
    s.fonts = fonts.get();
    scene = std::make_unique<Scene>(s);
    canvas = scene->CreateObject("Canvas")->AddComponent<Canvas>();
  }

  // An element under parent (the canvas when null); anchors and pivot default to the parent's centre.
  RectTransform* AddRect(const char* name, Vec2 anchoredPosition, Vec2 size, Object* parent = nullptr,
                         Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
    Object* o = scene->CreateObject(name, parent ? parent : &canvas->gameObject());
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
  }
  // A full-screen panel, as a screen is.
  RectTransform* AddScreen(const char* name, Object* parent = nullptr) {
    return AddRect(name, {}, {}, parent, {0, 0}, {1, 1});
  }
  Image* AddImage(const char* name, Vec2 position, Vec2 size, Rgba color, Object* parent = nullptr) {
    auto* img = AddRect(name, position, size, parent)->gameObject().AddComponent<Image>();
    img->color = color;
    return img;
  }
  // An image with a control that counts its clicks.
  Button* AddButton(const char* name, Vec2 position, Vec2 size, int* clicks, Object* parent = nullptr) {
    Image* img = AddImage(name, position, size, {1, 1, 1, 1}, parent);
    auto* b = img->gameObject().AddComponent<Button>();
    b->onClick = [clicks] { ++*clicks; };
    return b;
  }

  // The scene's frame, built and handed to the screen as the game's host hands it.
  void Draw() { builder.Draw(*scene, screen); }

  // One frame with the pointer events queued since the last one.
  void Frame() {
    input.NewFrame(scene->time().realtimeSinceStartup);
    scene->Frame(1.0f / 60.0f);
  }
  void Press(Vec2 at) { input.PointerDown(QueuedInput::Source::Mouse, at); }
  void Move(Vec2 to) { input.PointerMove(to); }
  void Release(Vec2 at) { input.PointerUp(QueuedInput::Source::Mouse, at); }
  Vec2 Centre(const Component* c) const { return c->gameObject().GetComponent<RectTransform>()->ScreenRect().pos; }

  RecordingScreen screen{Vec2{1280, 720}};
  FrameBuilder builder;
  QueuedInput input;
  std::unique_ptr<SdlFonts> fonts;
  std::unique_ptr<Scene> scene;
  Canvas* canvas = nullptr;
};

}  // namespace sledrun
