// The panels of the game's two outside services: the house advertisement, over every screen, and the
// rate prompt over the main screen.
#pragma once

#include <string>

#include "platform/engine/scene.h"

namespace sledrun {

// The house advertisement's full-screen panel, inactive until an advertisement plays on it; its
// HouseAdScreen is registered in Globals.
void BuildHouseAdScreen(Scene& scene, Object* canvas);

// The rate prompt with its question and thank-you panels; url is what five stars open ("" opens nothing).
void BuildRatePrompt(Scene& scene, Object* canvas, const std::string& url);

}  // namespace sledrun
