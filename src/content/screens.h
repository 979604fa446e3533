// The interface as the scene author lays it out: the canvas with every screen, the title, the fade plane,
// the palette browser of development runs, and the two interface templates the run creates (the level's
// name and the countdown numbers).
#pragma once

#include "platform/engine/scene.h"

namespace sledrun {

class AdsController;
class BgColorSwitcher;
class Data;
class GameController;
class Menu;

// Builds the canvas under the scene's root, fills menu's references and binds every control to the
// operations it stands for. Call it while building the start-up scene.
Object* BuildScreens(Scene& scene, Menu& menu, GameController& gc, AdsController& ads, const Data& data);

// The palette browser's label and controls at the canvas's left edge, over everything else; the scene
// author builds them only when development keys are on.
void BuildPaletteBrowser(Scene& scene, Object* canvas, BgColorSwitcher& browser, const Data& data);

// Gives every control under root (built before the call) the one tint of the game's controls: its face,
// icon and wording darker while pressed and faded while disabled. Screens built outside BuildScreens
// call it on their own root.
void TintEveryControl(Object& root);

// Data's interface templates: pfb_LevelNameLabel and pfb_SecondChanceNum.
void AddInterfaceTemplates(Data& data);
// Data's screen positions and wordings: where the run places interface elements and what it writes.
void AddScreenPositionsAndWordings(Data& data);

}  // namespace sledrun
