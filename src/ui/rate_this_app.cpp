// The rate prompt's start rule, its pop-in and its three answers.
#include "ui/rate_this_app.h"

#include <algorithm>
#include <string>

#include "core/analytics_log.h"
#include "core/pref_keys.h"
#include "core/sys_prefs.h"
#include "platform/device.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/event_log.h"
#include "platform/engine/scene.h"
#include "platform/log.h"
#include "util/sys.h"

namespace sledrun {
namespace {

// Decides at start-up whether to ask for a rating, pops the panel in, and handles the answer.
// Start, Rate, Later and Never each end in a saved rateCounter, which the next start-up reads to
// choose between staying hidden and asking. The question and the thanks share one pop-in sequence,
// and Close stops it and takes down whichever panel is up.
constexpr float kPopIn = 0.1f;

}  // namespace

void RateThisApp::Start() {
  Preferences* prefs = scene().services().prefs;
  if (!prefs) return;
  if (!prefs->HasKey(PrefKeys::kRateCounter)) {
    rateCounter = 1;
    Save();
    return;
  }
  int c = Sys::LoadInt(*prefs, PrefKeys::kRateCounter);
  // A negative counter is left alone, so it stays below kShowAt and the prompt stays hidden for
  // good.
  if (c >= 0) ++c;
  if (c < kShowAt) {
    gameObject().SetActive(false);
  } else {
    // This start-up counts as the first of the next round: the counter runs 1, 2, 3, shows at 4
    // and is saved as 1, so the 7th start-up shows it again.
    c = 1;
    StartSequence(Show_Coroutine(lab_RateThis));
  }
  rateCounter = c;
  Save();
}

void RateThisApp::Rate() {
  // Saved whatever the number of stars: one star ends the prompts just as five do.
  rateCounter = kNever;
  Save();
  const int n = static_cast<int>(std::count_if(go_stars.begin(), go_stars.end(), [](const Ref<Object>& s) { return s->activeSelf(); }));
  lab_RateThis->SetActive(false);
  Emit(*lab_RateThis, false);
  if (n >= 5) {
    if (url.empty())
      LogLine("rate: this build has no store address; nothing opened");
    else if (Device* device = scene().services().device)
      device->OpenURL(url);
  }
  StartSequence(Show_Coroutine(lab_ThankYou));
  AnalyticsLog::LogEvent(scene(), "event_rate_" + std::to_string(n));
}

// Only resets the count; taking the panel down is left to Close.
void RateThisApp::Later() {
  rateCounter = 1;
  Save();
}

void RateThisApp::Never() {
  rateCounter = kNever;
  Save();
}

// The active flags set here are the rating itself: Rate counts them.
void RateThisApp::SetStars(int k) {
  for (size_t i = 0; i < go_stars.size(); ++i) go_stars[i]->SetActive(static_cast<int>(i) < k);
}

void RateThisApp::Close() {
  // Stopped first, so that a pop-in still under way does not go on changing a closed panel.
  StopAllSequences();
  for (const Ref<Object>& panel : {lab_RateThis, lab_ThankYou}) {
    // Skipped panels emit nothing, so only one that was really up is reported as closed.
    if (!panel->activeSelf()) continue;
    panel->SetActive(false);
    Emit(*panel, false);
  }
  img_ignoreRaycast->SetActive(false);
  gameObject().SetActive(false);
}

Sequence RateThisApp::Show_Coroutine(Ref<Object> lable) {
  Object* panel = lable.get();
  if (!panel) co_return;
  panel->SetActive(true);
  CanvasGroup* group = panel->GetComponent<CanvasGroup>();
  if (!group) group = panel->AddComponent<CanvasGroup>();
  group->alpha = 0;
  img_ignoreRaycast->SetActive(true);
  Emit(*panel, true);
  const double start = time().time;
  for (;;) {
    // panel and group are plain pointers, so the reference is tested after each wait before they
    // are used.
    if (!lable) co_return;
    const float p = Sys::Clamp01(static_cast<float>((time().time - start) / kPopIn));
    // Grows from a tenth of full size: at 0.05 s the scale is 0.55 and the opacity 0.5.
    const float s = 0.1f + 0.9f * p;
    panel->SetLocalScale({s, s, 1});
    group->alpha = p;
    if (p >= 1) co_return;
    co_await WaitFrame();
  }
}

void RateThisApp::Save() {
  if (Preferences* prefs = scene().services().prefs) Sys::SaveInt(*prefs, PrefKeys::kRateCounter, rateCounter);
}

void RateThisApp::Emit(const Object& panel, bool shown) const {
  if (EventLog* events = scene().services().events; events && events->enabled())
    events->Emit(EventLog::Line("screen").Str("name", panel.name).Bool("shown", shown));
}

}  // namespace sledrun
