// Which body a palette puts in the sky. The sun flare reads it; palettes are authored with it.
#pragma once

namespace sledrun {

enum class SunType { None = 0, Sun = 1, Moon = 2 };

}  // namespace sledrun
