// RateThisApp: now and then at start-up, a small panel asks the player to rate the game with one to
// five stars. Its only memory is the saved "RateCounter": start-ups since it was last shown, or -1
// once the player has rated or refused. Five stars also open the store's address, when the build has one.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/sequence.h"

namespace sledrun {

class RateThisApp : public Component {
 public:
  static constexpr int kShowAt = 4;  // shown on the 4th start-up, then on every third
  static constexpr int kNever = -1;

  Ref<Object> lab_RateThis;         // the question with the stars and the controls
  Ref<Object> lab_ThankYou;         // the thanks
  Ref<Object> img_ignoreRaycast;    // comes up with each panel and keeps taps off the game
  std::vector<Ref<Object>> go_stars;  // the lit stars; the number active is the rating
  std::string url;                  // opened after five stars; empty: nothing is opened
  int rateCounter = 0;

  // The start rule.
  void Start() override;

  void Rate();
  void Later();
  void Never();
  // The star control k (1 to 5): stars 1..k lit, the rest dark.
  void SetStars(int k);
  // Takes the prompt down (the later, never and thank-you close controls).
  void Close();
  Sequence Show_Coroutine(Ref<Object> lable);

 private:
  void Save();
  void Emit(const Object& panel, bool shown) const;
};

}  // namespace sledrun
