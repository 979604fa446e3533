// Queries of the interface canvas as game code and scripts make them: whether the pointer belongs to the
// interface (so the rider ignores it), blocker rectangles in screen pixels, and named elements. The
// canvas itself, its rectangles, groups, texts, images and controls are its neighbours here.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/ref.h"
#include "util/sys.h"
#include "util/vec.h"

namespace sledrun {

class Button;
class Image;
class RectTransform;
class Scene;
class Text;

// Whether a press at this screen point would go to a live control of any active canvas of the scene.
bool PointerOverInterface(Scene& scene, Vec2 screenPos);
// Whether the press being held, or released this frame, went to a control: the rider leaves such a
// press alone from its first frame to its last.
bool PointerCapturedByInterface(Scene& scene);

// The screen-pixel rectangles of the elements that still exist and are active, for Sys::UIIntersects.
std::vector<UiRect> ScreenRects(const std::vector<Ref<RectTransform>>& elements);
// The same into out (emptied first), whose room is kept from frame to frame by a caller that asks every frame.
void ScreenRects(const std::vector<Ref<RectTransform>>& elements, std::vector<UiRect>& out);

// The screen-pixel centre of the named active interface element; false when there is no such active
// element. For scripted taps ("btn_TapToStart").
bool TapCentreOf(Scene& scene, std::string_view objectName, Vec2& screenPos);

// Interface elements by object name (the txt_, img_ and btn_ names), inactive ones included; null when
// there is no such object or it lacks the component.
Text* FindText(const Scene& scene, std::string_view objectName);
Image* FindImage(const Scene& scene, std::string_view objectName);
Button* FindButton(const Scene& scene, std::string_view objectName);

}  // namespace sledrun
