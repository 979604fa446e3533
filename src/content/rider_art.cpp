// Vector art of the riders, in the figure's and the vehicle's own units. The sled and the plane come
// from one list of parts, so their vertices pair up and the conversion can blend one into the other.
#include "content/rider_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/mesh_art.h"

namespace sledrun {
namespace {

using Look = RiderLook;

// Multiplies red, green and blue and keeps alpha. Nothing clamps the result, so a factor above 1
// brightens: a channel of 0.9 at 1.15 becomes 1.035.
Rgba Shade(Rgba c, float k) { return MeshArt::Shade(c, k); }
Rgba Alpha(Rgba c, float a) { return MeshArt::WithAlpha(c, a); }

// Polar step from a point: 0 degrees points right and 90 points up, and the constant is pi / 180.
// Adding 180 to the angle steps backwards, which is how Arm finds the inner end of the cuff.
Vec2 Along(Vec2 from, float degrees, float length) {
  const float r = degrees * 0.017453292f;
  return {from.x + std::cos(r) * length, from.y + std::sin(r) * length};
}

// --- The figure -----------------------------------------------------------------------------------

void Leg(MeshArt& art, const Look& look, Vec2 hip, float angle, bool far) {
  // The far leg gets three quarters of the brightness, so it reads as lying behind the near one,
  // which has the same shape.
  const Rgba trousers = far ? Shade(look.trousers, 0.75f) : look.trousers;
  const Rgba boots = far ? Shade(look.boots, 0.75f) : look.boots;
  // The whole leg hangs from the hip, so a hip at the origin and an angle of 0 lay it along +x, as
  // RagdollLegMesh does.
  const Vec2 ankle = Along(hip, angle, kLegLength);
  art.Line(hip, ankle, 0.17f, trousers);
  // The disc's radius is half the bar's width of 0.17, which rounds off the square end of the
  // thigh at the hip.
  art.Ellipse(hip, {0.085f, 0.085f}, 10, trousers, trousers);
  // A boot with its toe up and a sole.
  const Vec2 toe = Along(ankle, angle + 60, 0.1f);
  // This offset is fixed in the mesh's axes, while the toe turns with the leg because its angle is
  // added to the leg's. At a leg angle of 0 the toe lies 60 degrees above the leg's line.
  art.Ellipse(ankle + Vec2{0.03f, 0.0f}, {0.1f, 0.085f}, 12, boots, Shade(boots, 0.8f));
  art.Ellipse(toe, {0.06f, 0.05f}, 8, boots, Shade(boots, 0.8f));
}

// Built from the shoulder outwards, each piece covering the end of the one before. SledShape
// repeats the reach used here, kArmLength plus 0.05 to the middle of the mitten, to find the end
// of the rope, so a change to one needs the same change in the other.
void Arm(MeshArt& art, const Look& look, Vec2 shoulder, float angle) {
  const Vec2 wrist = Along(shoulder, angle, kArmLength);
  // Slightly darker than the coat, or the arm would melt into the body it is drawn across.
  const Rgba sleeve = Shade(look.coat, 0.86f);
  art.Ellipse(shoulder, {0.075f, 0.075f}, 10, sleeve, sleeve);
  art.Line(shoulder, wrist, 0.13f, sleeve);
  // The cuff takes up the last 0.05 of the sleeve and is wider, 0.145 against 0.13, so it hides
  // the sleeve's edges there.
  art.Line(Along(wrist, angle + 180, 0.05f), wrist, 0.145f, look.coatTrim);  // the cuff
  art.Ellipse(Along(wrist, angle, 0.05f), {0.075f, 0.065f}, 12, look.mittens, Shade(look.mittens, 0.8f));
  // The thumb. Its sideways offset does not turn with the arm, so it stays on the upper side
  // whatever the angle.
  art.Ellipse(Along(wrist, angle, 0.04f) + Vec2{0.01f, 0.05f}, {0.03f, 0.035f}, 8, look.mittens, Shade(look.mittens, 0.8f));
}

// Coordinates are the figure's own, with the hem near y = 0 and the collar at 0.65. The trim and
// the optional band are laid over the filled outline, so they have to come after it.
void Coat(MeshArt& art, const Look& look) {
  const Rgba top = look.coat, bottom = Shade(look.coat, 0.78f);
  const std::array<Vec2, 9> outline = {{{-0.22f, -0.04f},
                                        {0.21f, -0.04f},
                                        {0.23f, 0.12f},
                                        {0.19f, 0.40f},
                                        {0.13f, 0.60f},
                                        {0.0f, 0.65f},
                                        {-0.11f, 0.63f},
                                        {-0.20f, 0.45f},
                                        {-0.24f, 0.16f}}};
  std::vector<Rgba> shades;
  // Shades by height from 0.78 of the coat's colour at the hem to the full colour at 0.6. A point
  // at y = 0.12 gives 0.2, or about 0.82 of the colour. Without the clamp the hem at -0.04 and the
  // collar at 0.65 would overshoot both ends of the blend.
  for (const Vec2& p : outline) shades.push_back(MeshArt::Mix(bottom, top, std::clamp(p.y / 0.6f, 0.0f, 1.0f)));
  art.Polygon(outline, shades);
  // The front edge with its toggles, and the hem.
  art.Line({0.20f, 0.02f}, {0.15f, 0.56f}, 0.035f, look.coatTrim);
  // The toggles lean back further than the front edge as they rise: x is 0.15 at y = 0.18 and
  // about 0.10 at y = 0.46.
  for (float y : {0.18f, 0.32f, 0.46f}) art.Ellipse({0.18f - 0.09f * (y / 0.54f), y}, {0.022f, 0.022f}, 8, look.coatTrim, look.coatTrim);
  art.Line({-0.23f, 0.02f}, {0.22f, 0.02f}, 0.07f, look.coatTrim);
  // A band with zero alpha means the coat has none. Its geometry is then left out altogether, so
  // the number of vertices in a figure depends on the look.
  if (look.coatBand.a > 0) {
    art.Quad({-0.235f, 0.26f}, {0.215f, 0.26f}, {0.2f, 0.36f}, {-0.225f, 0.36f}, look.coatBand, look.coatBand,
             look.coatBand, look.coatBand);
    // Runs along the middle of the band, halfway between its edges at 0.26 and 0.36.
    art.Line({-0.23f, 0.31f}, {0.21f, 0.31f}, 0.02f, Shade(look.coatBand, 0.8f));
  }
}

// The tail goes first, so that the wrap around the neck covers the place where it starts. The
// first two corners of the tail are at the neck and the last two at the loose end, which is why
// only the last two colours are darkened.
void Scarf(MeshArt& art, const Look& look) {
  // The tail streams back in the wind of the ride.
  art.Quad({-0.09f, 0.64f}, {-0.12f, 0.55f}, {-0.40f, 0.40f}, {-0.36f, 0.50f}, look.scarf, look.scarf,
           Shade(look.scarf, 0.8f), Shade(look.scarf, 0.8f));
  art.Line({-0.2f, 0.58f}, {-0.23f, 0.48f}, 0.03f, look.scarfStripe);
  art.Line({-0.3f, 0.52f}, {-0.33f, 0.43f}, 0.03f, look.scarfStripe);
  // The wrap reaches up to 0.68 while the chin comes down to about 0.635, so the head, drawn
  // later, overlaps it and leaves no gap at the neck.
  art.Quad({-0.13f, 0.56f}, {0.15f, 0.57f}, {0.15f, 0.68f}, {-0.13f, 0.67f}, look.scarf, look.scarf, look.scarf, look.scarf);
  art.Line({-0.12f, 0.615f}, {0.15f, 0.625f}, 0.025f, look.scarfStripe);
}

// What the head hides behind it: a hood's back and ears, a braid down the back.
void BehindHead(MeshArt& art, const Look& look) {
  // The braid depends on the hair style alone. With a bunny hood it is still drawn, but first, so
  // the hood lies over its upper end.
  if (look.hairStyle == Look::Hair::Braid) {
    Vec2 at{-0.1f, 0.76f};
    // The position advances after each bead, so when the loop ends it is one step past the last
    // bead, at (-0.3, 0.54), and the tie goes there.
    for (int i = 0; i < 4; ++i, at = at + Vec2{-0.05f, -0.055f})
      art.Ellipse(at, {0.045f, 0.04f}, 10, look.hair, Shade(look.hair, 0.8f));
    art.Ellipse(at + Vec2{0.01f, 0.01f}, {0.035f, 0.025f}, 8, look.hatTrim, look.hatTrim);
  }
  if (look.hat == Look::Hat::BunnyHood) {
    const Rgba hood = look.hatColor, inner = look.hatTrim;
    // Two long ears laid back by the wind, the far one a shade darker.
    for (int far = 1; far >= 0; --far) {
      // The far ear comes first in the loop, so the near one overlaps it.
      const Rgba ear = far ? Shade(hood, 0.85f) : hood;
      // Shifts the far ear 0.06 forward, to x = 0.04 against -0.02, so that both can be seen.
      const Vec2 base{-0.02f + 0.06f * static_cast<float>(far), 0.96f};
      const std::array<Vec2, 5> outline = {{base + Vec2{-0.05f, 0}, base + Vec2{0.06f, 0.01f}, base + Vec2{-0.08f, 0.3f},
                                            base + Vec2{-0.2f, 0.36f}, base + Vec2{-0.18f, 0.24f}}};
      art.Polygon(outline, ear);
      // Only the near ear shows its lining.
      if (!far) art.Quad(base + Vec2{-0.02f, 0.04f}, base + Vec2{0.02f, 0.05f}, base + Vec2{-0.1f, 0.28f},
                         base + Vec2{-0.16f, 0.3f}, inner, inner, inner, inner);
    }
    // Drawn after the ears to cover their roots: they start at y = 0.96 and the hood reaches 1.04.
    // It is larger than the face, which leaves a rim of hood around it once Head is drawn.
    art.Ellipse({0.02f, 0.82f}, {0.21f, 0.22f}, 20, hood, Shade(hood, 0.88f));
  }
}

// The features are painted from back to front, so the order of the blocks matters: the beard must
// follow the mouth it hides, and the glasses must follow the eye.
void Head(MeshArt& art, const Look& look) {
  const Rgba skin = look.skin;
  const Rgba dark{0.12f, 0.1f, 0.12f, 1};
  art.Ellipse({0.05f, 0.80f}, {0.155f, 0.165f}, 18, skin, Shade(skin, 0.92f));
  // Hair over the ear; inside a hood there is only the hood.
  if (look.hat != Look::Hat::BunnyHood) art.Ellipse({-0.08f, 0.78f}, {0.07f, 0.09f}, 10, look.hair, look.hair);
  // The nose is centred on the right edge of the face, at 0.05 + 0.155 = 0.205, so half of it
  // sticks out in profile.
  art.Ellipse({0.205f, 0.785f}, {0.04f, 0.034f}, 10, Shade(skin, 0.9f), Shade(skin, 0.85f));
  art.Ellipse({0.13f, 0.84f}, {0.02f, 0.027f}, 8, dark, dark);
  // The rim has the same red as the centre but zero alpha, so the blush fades into the skin
  // without an edge.
  art.Ellipse({0.125f, 0.745f}, {0.045f, 0.03f}, 10, Alpha({0.95f, 0.45f, 0.45f, 1}, 0.55f), Alpha({0.95f, 0.45f, 0.45f, 1}, 0));
  art.Line({0.135f, 0.705f}, {0.175f, 0.712f}, 0.014f, Shade(skin, 0.6f));
  if (look.freckles)
    for (Vec2 f : {Vec2{0.09f, 0.775f}, Vec2{0.115f, 0.79f}, Vec2{0.14f, 0.772f}, Vec2{0.1f, 0.752f}})
      art.Ellipse(f, {0.011f, 0.011f}, 6, Shade(skin, 0.62f), Shade(skin, 0.7f));
  if (look.beard) {
    // A full beard from ear to ear that hides the mouth, and a moustache under the nose.
    const std::array<Vec2, 7> beard = {{{-0.05f, 0.78f}, {0.0f, 0.7f}, {0.1f, 0.73f}, {0.2f, 0.74f},
                                        {0.19f, 0.63f}, {0.08f, 0.55f}, {-0.04f, 0.62f}}};
    art.Polygon(beard, look.hair);
    art.Ellipse({0.17f, 0.735f}, {0.06f, 0.025f}, 10, Shade(look.hair, 1.12f), look.hair);
  }
  if (look.glasses || look.sunglasses) {
    const Rgba frame{0.15f, 0.13f, 0.16f, 1};
    // Sunglasses win if both flags are set.
    const Rgba lens = look.sunglasses ? Rgba{0.1f, 0.12f, 0.2f, 1} : Rgba{0.8f, 0.92f, 1.0f, 0.35f};
    art.Line({0.1f, 0.855f}, {-0.05f, 0.83f}, 0.018f, frame);
    art.Ellipse({0.145f, 0.84f}, {0.055f, 0.05f}, 14, frame, frame);
    // The lens is 0.013 smaller than the frame in both radii, and the ring left uncovered is the
    // visible rim.
    art.Ellipse({0.145f, 0.84f}, {0.042f, 0.037f}, 14, lens, lens);
    if (look.sunglasses) art.Ellipse({0.16f, 0.855f}, {0.014f, 0.01f}, 6, {1, 1, 1, 0.7f}, {1, 1, 1, 0.7f});
  }
}

// Drawn last in Trunk, over the top of the head. The two hat colours change their role with the
// style: trim is the brim of a beanie, the headband of the earmuffs and the horns of the horned
// cap. There is no default case, so a style without one of its own draws nothing here.
void Hat(MeshArt& art, const Look& look) {
  const Rgba hat = look.hatColor, trim = look.hatTrim;
  switch (look.hat) {
    case Look::Hat::Beanie: {
      const std::array<Vec2, 7> dome = {{{-0.16f, 0.84f}, {0.2f, 0.87f}, {0.18f, 0.97f}, {0.1f, 1.04f},
                                         {0.0f, 1.06f}, {-0.1f, 1.03f}, {-0.16f, 0.95f}}};
      art.Polygon(dome, hat);
      for (float x : {-0.08f, 0.02f, 0.12f}) art.Line({x, 0.88f}, {x - 0.02f, 1.02f}, 0.018f, Shade(hat, 0.85f));
      // The brim follows the ribs because they start at y = 0.88, just under its upper edge, and
      // it hides their lower ends.
      art.Quad({-0.175f, 0.81f}, {0.215f, 0.84f}, {0.215f, 0.91f}, {-0.175f, 0.885f}, trim, trim, trim, trim);
      art.Ellipse({-0.02f, 1.1f}, {0.075f, 0.075f}, 14, trim, Shade(trim, 0.85f));
      break;
    }
    case Look::Hat::Ushanka: {
      const std::array<Vec2, 6> crown = {{{-0.15f, 0.88f}, {0.18f, 0.9f}, {0.17f, 1.02f}, {0.06f, 1.07f},
                                          {-0.06f, 1.06f}, {-0.15f, 1.0f}}};
      art.Polygon(crown, hat);
      // Fur: the flap over the ear and the turned-up front.
      art.Quad({-0.2f, 0.93f}, {-0.04f, 0.93f}, {-0.03f, 0.7f}, {-0.16f, 0.66f}, trim, trim, Shade(trim, 0.85f),
               Shade(trim, 0.85f));
      // Covers the upper end of the ear flap, so it has to come after it.
      art.Ellipse({0.03f, 0.9f}, {0.22f, 0.065f}, 16, trim, Shade(trim, 0.9f));
      art.Ellipse({0.16f, 0.93f}, {0.07f, 0.05f}, 10, Shade(trim, 1.08f), trim);
      break;
    }
    case Look::Hat::Stocking: {
      // A long knitted cap whose tip flies out behind, with a tassel.
      const std::array<Vec2, 6> cap = {{{-0.16f, 0.84f}, {0.2f, 0.87f}, {0.14f, 1.0f}, {-0.12f, 1.1f},
                                        {-0.38f, 1.08f}, {-0.18f, 0.97f}}};
      // The outline bends inwards at (-0.18, 0.97), below the flying tip. Polygon accepts such
      // shapes, whereas a simple fan might not fill it correctly.
      art.Polygon(cap, hat);
      art.Line({0.1f, 0.97f}, {-0.15f, 1.06f}, 0.025f, trim);
      art.Line({0.16f, 0.9f}, {-0.1f, 1.0f}, 0.02f, Shade(hat, 0.8f));
      art.Quad({-0.175f, 0.81f}, {0.215f, 0.84f}, {0.215f, 0.9f}, {-0.175f, 0.875f}, trim, trim, trim, trim);
      // The tassel's centre is about 0.045 from the cap's tip and its radius is 0.06, so it covers
      // the point.
      art.Ellipse({-0.42f, 1.06f}, {0.06f, 0.06f}, 12, trim, Shade(trim, 0.85f));
      break;
    }
    case Look::Hat::Helmet: {
      // A racer's helmet with its goggles pushed over the eyes and a stripe over the top.
      const std::array<Vec2, 8> shell = {{{-0.17f, 0.74f}, {-0.02f, 0.78f}, {0.22f, 0.84f}, {0.2f, 0.96f},
                                          {0.1f, 1.04f}, {-0.03f, 1.06f}, {-0.15f, 1.0f}, {-0.2f, 0.88f}}};
      art.Polygon(shell, hat);
      art.Line({-0.16f, 0.99f}, {0.19f, 0.95f}, 0.045f, trim);
      art.Ellipse({0.04f, 1.02f}, {0.05f, 0.02f}, 8, {1, 1, 1, 0.45f}, {1, 1, 1, 0});
      art.Line({-0.18f, 0.85f}, {0.12f, 0.86f}, 0.05f, Shade(trim, 0.5f));
      // The goggles lie over the eye that Head has already drawn at (0.13, 0.84). The strap goes
      // before them so that its front end disappears under the frame.
      art.Ellipse({0.155f, 0.85f}, {0.075f, 0.058f}, 14, Shade(trim, 0.45f), Shade(trim, 0.45f));
      art.Ellipse({0.16f, 0.85f}, {0.058f, 0.043f}, 14, {1.0f, 0.62f, 0.2f, 1}, {0.85f, 0.25f, 0.35f, 1});
      art.Ellipse({0.175f, 0.865f}, {0.018f, 0.012f}, 6, {1, 1, 1, 0.8f}, {1, 1, 1, 0.8f});
      break;
    }
    case Look::Hat::Earmuffs: {
      // The hair shows on top; a band over it holds two fluffy muffs.
      const std::array<Vec2, 7> top = {{{-0.15f, 0.8f}, {0.2f, 0.88f}, {0.17f, 0.95f}, {0.08f, 0.99f},
                                        {-0.03f, 0.99f}, {-0.13f, 0.95f}, {-0.17f, 0.86f}}};
      art.Polygon(top, look.hair);
      art.Line({0.06f, 0.9f}, {0.14f, 0.93f}, 0.03f, Shade(look.hair, 1.25f));
      art.Quad({-0.13f, 0.84f}, {-0.07f, 0.84f}, {0.0f, 1.0f}, {-0.04f, 1.02f}, trim, trim, trim, trim);
      // Drawn after the band to hide its lower end: the band stops at y = 0.84 and the muff
      // reaches 0.885.
      art.Ellipse({-0.08f, 0.79f}, {0.085f, 0.095f}, 16, Shade(hat, 1.1f), Shade(hat, 0.85f));
      art.Ellipse({-0.065f, 0.805f}, {0.035f, 0.04f}, 8, {1, 1, 1, 0.35f}, {1, 1, 1, 0});
      break;
    }
    case Look::Hat::Horned: {
      // A round iron cap with a rim, and two horns curving up: the near one forward, the far one back.
      const Rgba horn = trim, hornTip = Shade(trim, 0.75f);
      const std::array<Vec2, 4> back = {{{-0.1f, 0.98f}, {-0.2f, 0.96f}, {-0.3f, 1.2f}, {-0.22f, 1.06f}}};
      // The far horn goes before the dome, which covers part of its root, and the near horn goes
      // last, over the rim. In both outlines the third point is the tip, so the darker colour must
      // stay third.
      art.Polygon(back, std::array<Rgba, 4>{horn, horn, hornTip, horn});
      const std::array<Vec2, 6> dome = {{{-0.17f, 0.86f}, {0.21f, 0.89f}, {0.18f, 0.99f}, {0.06f, 1.07f},
                                         {-0.06f, 1.07f}, {-0.16f, 0.99f}}};
      art.Polygon(dome, hat);
      art.Line({0.02f, 0.88f}, {0.01f, 1.07f}, 0.035f, Shade(hat, 0.8f));
      art.Ellipse({-0.05f, 1.02f}, {0.05f, 0.025f}, 8, {1, 1, 1, 0.4f}, {1, 1, 1, 0});
      art.Quad({-0.19f, 0.83f}, {0.23f, 0.86f}, {0.23f, 0.91f}, {-0.19f, 0.88f}, Shade(hat, 0.7f), Shade(hat, 0.7f),
               Shade(hat, 0.7f), Shade(hat, 0.7f));
      const std::array<Vec2, 4> front = {{{0.12f, 0.98f}, {0.2f, 0.94f}, {0.34f, 1.2f}, {0.22f, 1.08f}}};
      art.Polygon(front, std::array<Rgba, 4>{horn, horn, hornTip, horn});
      break;
    }
    case Look::Hat::BunnyHood: {
      // The hood's brim over the forehead; its back and ears are drawn behind the head.
      art.Ellipse({0.08f, 0.97f}, {0.15f, 0.05f}, 14, hat, Shade(hat, 0.9f));
      art.Ellipse({0.17f, 0.975f}, {0.035f, 0.03f}, 8, look.hatTrim, look.hatTrim);
      break;
    }
  }
}

// Everything of the figure but its limbs, from back to front. FigureMesh and RagdollTrunkMesh
// share it, so a change here shows in both.
void Trunk(MeshArt& art, const Look& look) {
  Coat(art, look);
  Scarf(art, look);
  BehindHead(art, look);
  Head(art, look);
  Hat(art, look);
}

// --- The vehicle ----------------------------------------------------------------------------------

constexpr int kPathPoints = 9;
using Path = std::array<Vec2, kPathPoints>;

// Corners 0 and 1 form the lower edge and 2 and 3 the upper one. BuildVehicle relies on this when
// it shades the body.
struct Quad4 {
  std::array<Vec2, 4> p;  // counter-clockwise
};
struct Bar {
  Vec2 a, b;
  float width;
};
// The second vector holds separate horizontal and vertical radii: the bolts are round, but the
// plane's cowling is 0.15 by 0.24.
struct Disc {
  Vec2 c, r;
};

// One vehicle: every field has a counterpart in the other shape.
struct VehicleShape {
  // Both shapes list their points from the back to the raised front tip. Reversing one would make
  // the runner turn inside out during the blend.
  Path runner;              // near runner, or the plane's near ski
  Vec2 farOffset;           // the far runner is the near one moved by this
  std::array<Bar, 4> posts;  // stanchions, or struts
  std::array<Bar, 2> braces;
  Quad4 body;               // the seat plank, or the fuselage
  Bar stripe;               // the seat's lit edge, or the fuselage's paint line
  Quad4 back;               // the rear handle, or the fin
  Bar front;                // the foot bar, or the tail plane
  Bar rope;                 // the towing rope, or the wing
  std::array<Disc, 4> discs;  // bolts, or cowling, spinner, roundel, exhaust
};

// One colour per part, with the discs matched by index to those of the shape. Colours may differ
// freely between sled and plane, because they do not affect the number of vertices.
struct VehicleColors {
  Rgba runner, runnerFar, post, brace, body, bodyLow, stripe, back, front, rope;
  std::array<Rgba, 4> discs;
};

// Eight bars and seven joints, whatever the path, width or colour. The two ends of the path stay
// square.
void Runner(MeshArt& art, const Path& path, Vec2 offset, float width, Rgba color) {
  for (int i = 0; i + 1 < kPathPoints; ++i) art.Line(path[i] + offset, path[i + 1] + offset, width, color);
  // Round joints, so the bends have no notches.
  for (int i = 1; i + 1 < kPathPoints; ++i) art.Ellipse(path[i] + offset, {width * 0.5f, width * 0.5f}, 8, color, color);
}

// No step depends on the values in the shape, so both vehicles get the same vertices in the same
// order. A part drawn for only one of them, or a segment count that varied, would break the
// pairing. The far runner goes first and the near one last, with the rest of the vehicle between
// them.
std::shared_ptr<Mesh> BuildVehicle(const VehicleShape& s, const VehicleColors& c) {
  MeshArt art;
  Runner(art, s.runner, s.farOffset, 0.06f, c.runnerFar);
  for (const Bar& b : s.posts) art.Line(b.a, b.b, b.width, c.post);
  for (const Bar& b : s.braces) art.Line(b.a, b.b, b.width, c.brace);
  // The darker colour goes to the two lower corners, so the body shades downwards.
  art.Quad(s.body.p[0], s.body.p[1], s.body.p[2], s.body.p[3], c.bodyLow, c.bodyLow, c.body, c.body);
  art.Line(s.stripe.a, s.stripe.b, s.stripe.width, c.stripe);
  art.Quad(s.back.p[0], s.back.p[1], s.back.p[2], s.back.p[3], c.back, c.back, c.back, c.back);
  art.Line(s.front.a, s.front.b, s.front.width, c.front);
  art.Line(s.rope.a, s.rope.b, s.rope.width, c.rope);
  for (size_t i = 0; i < s.discs.size(); ++i) art.Ellipse(s.discs[i].c, s.discs[i].r, 12, c.discs[i], Shade(c.discs[i], 0.8f));
  Runner(art, s.runner, {}, 0.07f, c.runner);
  return art.Build();
}

// The towing rope ends in the figure's mitten (the figure sits at kSeat on the sled).
constexpr Vec2 kSeat{-0.3f, 0.14f};

// Posts end inside the parts drawn after them: their feet at y = -0.44 are under the near runner,
// and their tops at 0.04 are inside the plank, which spans 0.02 to 0.15.
VehicleShape SledShape() {
  VehicleShape s;
  s.runner = {{{-1.02f, -0.4f}, {-0.93f, -0.465f}, {-0.5f, -0.465f}, {0.1f, -0.465f}, {0.6f, -0.465f},
               {0.87f, -0.41f}, {1.03f, -0.25f}, {1.07f, -0.05f}, {0.98f, 0.12f}}};
  s.farOffset = {0.06f, 0.035f};
  s.posts = {{{{-0.78f, -0.44f}, {-0.78f, 0.04f}, 0.075f},
              {{-0.28f, -0.44f}, {-0.28f, 0.04f}, 0.075f},
              {{0.22f, -0.44f}, {0.22f, 0.04f}, 0.075f},
              {{0.62f, -0.44f}, {0.62f, 0.04f}, 0.075f}}};
  s.braces = {{{{-0.78f, -0.4f}, {-0.28f, 0.0f}, 0.035f}, {{0.22f, 0.0f}, {0.62f, -0.4f}, 0.035f}}};
  s.body = {{{{-1.0f, 0.02f}, {0.94f, 0.02f}, {0.94f, 0.15f}, {-1.0f, 0.15f}}}};
  s.stripe = {{-1.0f, 0.135f}, {0.94f, 0.135f}, 0.025f};
  s.back = {{{{-1.0f, 0.14f}, {-0.91f, 0.14f}, {-0.94f, 0.38f}, {-1.04f, 0.38f}}}};
  s.front = {{0.76f, 0.14f}, {0.84f, 0.27f}, 0.05f};
  // The figure's shoulder is in its own coordinates, and adding kSeat moves the point into the
  // sled's. The extra 0.05 beyond the wrist is where Arm centres the mitten.
  const Vec2 mitten = kSeat + Along(kShoulder, kArmAngle, kArmLength + 0.05f);
  s.rope = {{0.99f, 0.1f}, mitten, 0.022f};
  // Each bolt shares its x with a post and sits at half the plank's height, (0.02 + 0.15) / 2 =
  // 0.085.
  s.discs = {{{{-0.78f, 0.085f}, {0.024f, 0.024f}},
              {{-0.28f, 0.085f}, {0.024f, 0.024f}},
              {{0.22f, 0.085f}, {0.024f, 0.024f}},
              {{0.62f, 0.085f}, {0.024f, 0.024f}}}};
  return s;
}

// Fills the same fields as SledShape, so each entry here is what the sled part of the same index
// turns into. The first two posts become the legs of the skis and the last two the wing struts.
VehicleShape PlaneShape() {
  VehicleShape s;
  // A high-winged ski plane: the runners become skis under the fuselage.
  s.runner = {{{-0.3f, -0.45f}, {-0.22f, -0.475f}, {0.0f, -0.475f}, {0.22f, -0.475f}, {0.44f, -0.475f},
               {0.57f, -0.45f}, {0.66f, -0.4f}, {0.7f, -0.34f}, {0.68f, -0.29f}}};
  s.farOffset = {0.05f, 0.035f};
  s.posts = {{{{0.0f, -0.45f}, {-0.06f, 0.0f}, 0.05f},
              {{0.42f, -0.45f}, {0.36f, -0.02f}, 0.05f},
              {{-0.22f, 0.05f}, {-0.02f, 0.45f}, 0.035f},
              {{0.28f, 0.0f}, {0.14f, 0.45f}, 0.035f}}};
  s.braces = {{{{0.0f, -0.42f}, {0.36f, -0.04f}, 0.025f}, {{-0.06f, -0.02f}, {0.42f, -0.42f}, 0.025f}}};
  // Tapers from a depth of 0.47 at the nose to 0.16 at the tail, keeping the lower edge first.
  s.body = {{{{-1.12f, 0.12f}, {0.78f, -0.07f}, {0.8f, 0.4f}, {-1.12f, 0.28f}}}};
  s.stripe = {{-1.1f, 0.2f}, {0.79f, 0.16f}, 0.05f};
  s.back = {{{{-1.12f, 0.26f}, {-0.86f, 0.26f}, {-0.98f, 0.64f}, {-1.16f, 0.64f}}}};
  s.front = {{-1.2f, 0.22f}, {-0.76f, 0.25f}, 0.05f};
  // The thin rope, 0.022 wide, grows into a wing 0.09 thick. The struts end at y = 0.45, under it.
  s.rope = {{-0.42f, 0.47f}, {0.5f, 0.49f}, 0.09f};
  // The spinner must come after the cowling, since it is centred on the cowling's right edge, 0.83
  // + 0.15 = 0.98, and would otherwise be half covered.
  s.discs = {{{{0.83f, 0.165f}, {0.15f, 0.24f}},
              {{0.98f, 0.165f}, {0.05f, 0.065f}},
              {{-0.6f, 0.2f}, {0.075f, 0.075f}},
              {{0.66f, 0.0f}, {0.035f, 0.022f}}}};
  return s;
}

}  // namespace

// The body is drawn between the legs, and the arm goes over everything. The far leg is shifted by
// (0.04, 0.02) and turned 4 degrees more, so it shows beside the near one.
std::shared_ptr<Mesh> FigureMesh(const RiderLook& look) {
  MeshArt art;
  Leg(art, look, kHip + Vec2{0.04f, 0.02f}, kLegAngle + 4, true);
  Trunk(art, look);
  Leg(art, look, kHip, kLegAngle, false);
  Arm(art, look, kShoulder, kArmAngle);
  return art.Build();
}

std::shared_ptr<Mesh> SledMesh(const RiderLook& look) {
  VehicleColors c;
  c.runner = look.runner;
  c.runnerFar = Shade(look.runner, 0.7f);
  c.post = look.woodDark;
  c.brace = Shade(look.woodDark, 0.85f);
  c.body = look.wood;
  c.bodyLow = Shade(look.wood, 0.82f);
  // Lighter than the plank it lies on, to pass for an edge catching the light.
  c.stripe = Shade(look.wood, 1.15f);
  c.back = look.wood;
  c.front = look.woodDark;
  c.rope = look.rope;
  c.discs = {{{0.3f, 0.3f, 0.33f, 1}, {0.3f, 0.3f, 0.33f, 1}, {0.3f, 0.3f, 0.33f, 1}, {0.3f, 0.3f, 0.33f, 1}}};
  return BuildVehicle(SledShape(), c);
}

std::shared_ptr<Mesh> PlaneMesh(const RiderLook& look) {
  VehicleColors c;
  // The same runner colours as in SledMesh, so the runners keep their look as they turn into skis.
  c.runner = look.runner;
  c.runnerFar = Shade(look.runner, 0.7f);
  c.post = {0.3f, 0.3f, 0.33f, 1};
  c.brace = {0.35f, 0.35f, 0.38f, 1};
  c.body = look.planeBody;
  c.bodyLow = Shade(look.planeBody, 0.75f);
  c.stripe = look.planeTrim;
  c.back = look.planeBody;
  c.front = Shade(look.planeBody, 0.85f);
  // The rope field is the wing here, so it takes a shade of the fuselage and not the rope's
  // colour.
  c.rope = Shade(look.planeBody, 0.9f);
  c.discs = {{{0.28f, 0.28f, 0.32f, 1}, look.planeTrim, look.planeTrim, {0.2f, 0.2f, 0.2f, 1}}};
  return BuildVehicle(PlaneShape(), c);
}

// Blade 0 is a solid blade, and any other number gives a faint blur that thins out towards its
// rim. Both are centred at the height of the spinner in PlaneShape, 0.165, and just ahead of it,
// so they must move with the nose.
std::shared_ptr<Mesh> PropellerMesh(int blade) {
  MeshArt art;
  if (blade == 0)
    art.Ellipse({1.02f, 0.165f}, {0.03f, 0.4f}, 14, {0.25f, 0.2f, 0.16f, 1}, {0.35f, 0.28f, 0.2f, 1});
  else
    art.Ellipse({1.02f, 0.165f}, {0.02f, 0.42f}, 14, {0.8f, 0.8f, 0.85f, 0.5f}, {0.8f, 0.8f, 0.85f, 0.1f});
  return art.Build();
}

// Keeps the figure's coordinates, so the shoulder and hip are still at kShoulder and kHip in this
// mesh.
std::shared_ptr<Mesh> RagdollTrunkMesh(const RiderLook& look) {
  MeshArt art;
  Trunk(art, look);
  return art.Build();
}

// The shoulder is at the origin and the arm points along +x, so turning the object swings the arm
// about its shoulder.
std::shared_ptr<Mesh> RagdollArmMesh(const RiderLook& look) {
  MeshArt art;
  Arm(art, look, {0, 0}, 0);
  return art.Build();
}

// Laid out like the arm, with the hip as the pivot. The flag only darkens the colours, without the
// shift that FigureMesh gives the far leg.
std::shared_ptr<Mesh> RagdollLegMesh(const RiderLook& look, bool far) {
  MeshArt art;
  Leg(art, look, {0, 0}, 0, far);
  return art.Build();
}

std::shared_ptr<Mesh> DustPuffMesh() {
  MeshArt art;
  // White throughout, with alpha falling to 0 at the rim, so the puff has no hard outline. The
  // smaller second one sits off centre to make the shape uneven.
  art.Ellipse({0, 0}, {0.1f, 0.085f}, 12, {1, 1, 1, 0.9f}, {1, 1, 1, 0.0f});
  art.Ellipse({0.06f, 0.03f}, {0.06f, 0.05f}, 10, {1, 1, 1, 0.7f}, {1, 1, 1, 0.0f});
  return art.Build();
}

}  // namespace sledrun
