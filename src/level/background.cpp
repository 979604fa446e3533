// The background's colour control.
#include "level/background.h"

#include "platform/engine/material.h"

namespace sledrun {

void Background::SetColor(Rgba c) {
  if (mat_BackgroundGradient) mat_BackgroundGradient->SetColor(c);
  if (mat_HillsGradient) mat_HillsGradient->SetColor(c);
}

}  // namespace sledrun
