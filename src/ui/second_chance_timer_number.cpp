// A countdown number's growth and fade, on game time: about 0.77 s from appearing to gone.
#include "ui/second_chance_timer_number.h"

#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "util/sys.h"

namespace sledrun {

void SecondChanceTimerNumber::Start() { startTime = static_cast<float>(time().time); }

void SecondChanceTimerNumber::Update() {
  const float u = (static_cast<float>(time().time) - startTime) * 1.3f;
  const float s = Sys::Lerp(0.3f, 2, u);
  if (RectTransform* r = rt.get()) r->gameObject().SetLocalScale({s, s, 1});
  if (Text* t = txt.get()) t->color.a = Sys::Lerp(1, 0, u);
  if (u >= 1) scene().Destroy(&gameObject());
}

}  // namespace sledrun
