// Which tutorial tooltip: the word the level's triggers, the plane pickup and the run share.
#pragma once

namespace sledrun {

enum class TooltipType { Jump = 0, Backflip = 1, Plane = 2 };

}  // namespace sledrun
