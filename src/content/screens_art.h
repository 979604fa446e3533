// The interface's art, drawn in code: rounded panels and buttons, discs, the coin, the small icons and
// the title's lettering. Every picture is made once per process and shared.
#pragma once

#include <memory>
#include <string>

#include "util/vec.h"

namespace sledrun {

class Fonts;
class Texture;

namespace ScreensArt {

// A rounded box of w x h texels (one texel per canvas unit): a face shaded from top to bottom, a thin
// light rim, and below the face a darker lip lipHeight texels deep, as if the box stood out of the
// screen. radius is the corners' radius.
struct BoxStyle {
  Rgba top;
  Rgba bottom;
  Rgba rim{1, 1, 1, 0.35f};
  Rgba lip{0, 0, 0, 0.35f};
  float radius = 40;
  float rimWidth = 3;
  float lipHeight = 8;
};
// A box wider than its two rounded ends is painted only as wide as them and two columns between: every
// row's middle is one colour, so an image stretches those columns over the rest (Image::sliceBorder,
// set to BoxEnd) and shows the same box from a fraction of the texels.
std::shared_ptr<Texture> Box(int w, int h, const BoxStyle& style);
// The texels at each end of a box w wide that are drawn at their size; 0 where the box is painted whole.
int BoxEnd(int w, int h, const BoxStyle& style);

// The coin as the pickups show it: gold, with a rim and a raised star.
std::shared_ptr<Texture> Coin(int size);

enum class Icon { Play, Pause, SoundOn, SoundOff, Restart, Padlock, Fuel, Prev, Next, Dot, Flag, Star, Close };
// White on transparent, size x size texels.
std::shared_ptr<Texture> IconPicture(Icon icon, int size);

// The tutorial tooltips' pictures, w x h texels on transparent: the sled jumping off the snow at a tap,
// the sled turning over in the air while held, and the plane climbing while held.
enum class Lesson { Jump, Backflip, Plane };
std::shared_ptr<Texture> LessonPicture(Lesson lesson, int w, int h);

// The title: the wording in heavy lettering with a dark outline and a soft shadow under it, white
// inside so that the title material's colours show through. Null where fonts draw nothing.
std::shared_ptr<Texture> Lettering(Fonts& fonts, const std::string& wording, int pixelSize);

}  // namespace ScreensArt
}  // namespace sledrun
