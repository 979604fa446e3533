// The tints follow the pointer and the control's interactable flag; the colours move towards them at a
// rate that crosses the whole range in fadeDuration.
#include "ui/button_multiple_gfx.h"

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/input.h"
#include "util/sys.h"

namespace sledrun {
namespace {

Rgba Times(Rgba a, Rgba b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void ButtonMultipleGfx::Target(Rgba Transition::*tint) {
  for (size_t i = 0; i < transitions.size(); ++i) targetColors[i] = Times(graphicColors[i], transitions[i].*tint);
}

void ButtonMultipleGfx::Start() {
  rt = gameObject().GetComponent<RectTransform>();
  btn = gameObject().GetComponent<Button>();
  interactableOld = btn->interactable;
  graphicColors.clear();
  for (const Transition& t : transitions) graphicColors.push_back(t.targetGraphic->color);
  targetColors.assign(transitions.size(), {});
  Target(interactableOld ? &Transition::color_Normal : &Transition::color_Disabled);
  for (size_t i = 0; i < transitions.size(); ++i) transitions[i].targetGraphic->color = targetColors[i];
}

void ButtonMultipleGfx::Update() {
  // Real time: a control pressed on the pause screen still answers while the game stands still.
  const float step = time().unscaledDeltaTime / fadeDuration;
  for (size_t i = 0; i < transitions.size(); ++i) {
    Graphic& g = *transitions[i].targetGraphic;
    g.color = Sys::Color_MoveTowards(g.color, targetColors[i], step);
  }
  if (btn->interactable != interactableOld) {
    interactableOld = btn->interactable;
    btnLocked = false;
    Target(interactableOld ? &Transition::color_Normal : &Transition::color_Disabled);
  }
  if (btn->interactable) Clicked();
}

void ButtonMultipleGfx::Clicked() {
  const Input* input = scene().services().input;
  if (!input) return;
  // The press counts only where it reaches this control: not through a panel or backdrop over it.
  if (input->PointerPressed() && rt->ContainsScreenPoint(input->PointerPosition())) {
    Canvas* canvas = rt->canvas();
    if (!canvas || canvas->router().ControlAt(input->PointerPosition()) == btn.get()) {
      btnLocked = true;
      Target(&Transition::color_Pressed);
    }
  }
  if (input->PointerReleased()) {
    Target(&Transition::color_Normal);
    btnLocked = false;
  }
}

}  // namespace sledrun
