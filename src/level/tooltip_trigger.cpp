// The tooltip trigger: the first time the rider rides through it in a running game, its tooltip is
// saved as shown and handed to the run to show; a tooltip shown before takes the trigger away instead.
#include "level/tooltip_trigger.h"

#include "core/globals.h"
#include "core/layers.h"
#include "core/pref_keys.h"
#include "core/run_listener.h"
#include "core/state.h"
#include "core/sys_prefs.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"

namespace sledrun {

void TooltipTrigger::OnTriggerEnter(Collider& other) {
  Globals& g = Globals::Of(scene());
  if (tooltipFlag || other.gameObject().layer != Layers::kRider || g.gameState != State::game) return;
  tooltipFlag = true;
  RunListener& run = g.Run();
  const char* key = nullptr;
  bool* shown = nullptr;
  bool due = false;
  switch (tooltip) {
    case TooltipType::Plane:
      key = PrefKeys::kTooltipPlaneIsShowed;
      shown = &g.tooltipPlaneIsShowed;
      due = !*shown && run.RiderIsPlane();
      break;
    case TooltipType::Backflip:
      key = PrefKeys::kTooltipBackflipIsShowed;
      shown = &g.tooltipBackflipIsShowed;
      due = !*shown;
      break;
    case TooltipType::Jump:
      key = PrefKeys::kTooltipJumpIsShowed;
      shown = &g.tooltipJumpIsShowed;
      due = !*shown;
      break;
    default:
      return;
  }
  if (!due) {
    scene().Destroy(&gameObject());
    return;
  }
  // It counts as shown from here: a crash during the fade-in does not bring it back.
  if (Preferences* prefs = scene().services().prefs) Sys::SaveInt(*prefs, key, 1);
  *shown = true;
  run.OnTooltipDue(tooltip);
}

}  // namespace sledrun
