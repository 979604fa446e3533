// FuelIndicator: the plane's fuel gauge. It runs down over a flight, turns to the warning colour as the
// fuel runs low, then blinks with the low-fuel sound, and hides itself when the fuel is gone.
#pragma once

#include <memory>

#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "util/vec.h"

namespace sledrun {

class Material;

class FuelIndicator : public Component {
 public:
  // From this share of the flight on the gauge shows the full warning colour and blinks, this many
  // times a second.
  static constexpr float kWarningAt = 0.7f;
  static constexpr float kBlinkRate = 2;

  // The gauge's scene object and its picture, whose material receives "Fill", "_Fill" and
  // "_ColorFill"; the game screen's, unless the vehicle brings its own.
  Ref<Object> indicator;
  Ref<Image> rend;
  Ref<AudioSource> aSrc;  // the low-fuel warning
  Rgba normalColor;
  Rgba warningColor;
  float duration = 0;
  float startTime = 0;
  bool isStarted = false;

  // Starts the gauge for a flight of durationTime seconds.
  void Init(float durationTime);
  // Hides the gauge and silences it, the flight over before its fuel.
  void Hide();
  // The share of the latest flight's fuel left at game time t: 1 before any flight, 0 once it has run out.
  float FuelLeft(float t) const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Material& GaugeMaterial() const;
};

}  // namespace sledrun
