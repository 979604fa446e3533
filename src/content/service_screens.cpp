// The house advertisement and the rate prompt as the scene author lays them out, in the screens' style.
#include "content/service_screens.h"

#include <string>

#include "content/rider_portrait.h"
#include "content/rider_templates.h"
#include "content/screen_kit.h"
#include "core/globals.h"
#include "rewards/house_ad_screen.h"
#include "ui/rate_this_app.h"

namespace sledrun {
namespace {

using namespace ScreenKit;

// Builds two object trees under a canvas, the house advertisement and the rate prompt, and hands
// their parts to the components that run them. Each builder adds its component first, then stores
// the objects it makes in that component's fields and gives the buttons actions that call back
// into it. Offers, the tip, the lit stars and both prompt panels are authored inactive, so the
// component chooses what to show. An advertisement offer goes one step further: its picture is
// left as a stored function, to be painted later.
constexpr Vec2 kAdPanel{1300, 820};
// Serves both as the picture's size on the canvas and as the texel size asked of RiderPortrait, so
// the two match one to one.
constexpr Vec2 kPortrait{720, 400};
constexpr float kCountdownSize = 150;
constexpr int kStars = 5;
constexpr float kStarSize = 130;
constexpr float kStarGap = 22;
constexpr Rgba kStarLit{1.00f, 0.80f, 0.22f, 1};
constexpr Rgba kStarDark{1, 1, 1, 0.22f};
constexpr Rgba kInk{0.10f, 0.16f, 0.32f, 1};
// The price the rider selection asks, as the advertisement tells it.
constexpr const char* kPrice = "2000";

// A winter sky: the advertisement's own look, brighter than the game's panels.
BoxStyle Sky() {
  return Look({0.58f, 0.80f, 0.99f, 1}, {0.90f, 0.96f, 1.00f, 1}, {0.30f, 0.46f, 0.70f, 1}, 56, 16, {1, 1, 1, 0.55f});
}

// Dark lettering without a shadow, for text that lies straight on the light advertisement panel;
// the pills use the kit's own looks instead. The tip's sentence passes false for bold.
TextLook Ink(int size, bool bold = true) {
  TextLook t;
  t.fontSize = size;
  t.bold = bold;
  t.color = kInk;
  t.shadow = false;
  return t;
}

// One rider for sale: its picture (painted when the offer first plays), its name in its colour and the price.
Object* Offer(Kit& kit, Object* panel, int n, const RiderCard& rider, HouseAdScreen& ad) {
  // n keeps the object names apart and is also the offer's place in the lists: its painter is
  // pushed here and its object by the caller, in the same loop, so entry n of paintOffer and of
  // go_Offers belong to one rider. Adding to one list without the other would paint the wrong
  // picture.
  Object* offer = kit.Fill(panel, "go_Offer_" + std::to_string(n));
  kit.Label(offer, "txt_AdHeading", {0, 330}, {1200, 120}, {"NEW RIDER!", "НОВЫЙ ГОНЩИК!"}, Ink(92));
  kit.Box(offer, "img_Snow", {0, -120}, {1060, 130}, Look({1, 1, 1, 1}, {0.86f, 0.92f, 0.98f, 1}, {0.70f, 0.80f, 0.92f, 1}, 60, 0));
  Image* picture = kit.Picture(offer, "img_Rider", {0, 60}, kPortrait, nullptr);
  // There is no sprite yet, so the image stays off until the painter below gives it one and
  // switches it on.
  picture->enabled = false;
  // The name in the rider's own colour, on the dark of the game's pills so that any colour reads.
  Image* namePill = kit.Box(offer, "NamePill", {0, -218}, {560, 110}, Pill());
  TextLook name = Heading(76);
  name.color = rider.nameColor;
  name.shadow = false;
  Text* label = kit.Value(&namePill->gameObject(), "txt_RiderName", {0, 2}, {520, 100}, name);
  label->text = rider.name;
  Image* price = kit.Box(offer, "PricePill", {0, -335}, {760, 100}, Gold(50));
  Object* pp = &price->gameObject();
  kit.Picture(pp, "img_Coin", {-300, 4}, {76, 76}, ScreensArt::Coin(76));
  TextLook on = OnButton(50);
  on.color = {0.36f, 0.20f, 0.04f, 1};
  on.shadow = false;
  // The joined strings are temporaries that last until this call ends, so pointers into them must
  // not be kept beyond it.
  kit.Label(pp, "txt_Price", {40, 6}, {600, 90},
            {(std::string("UNLOCK FOR ") + kPrice).c_str(), (std::string("ОТКРОЙ ЗА ") + kPrice).c_str()}, on);
  // The painter runs after this function and its caller have returned. It therefore copies the
  // look: rider refers to an element of a vector local to BuildHouseAdScreen.
  const Ref<Image> art = picture;
  ad.paintOffer.push_back([art, look = rider.look] {
    art->sprite = RiderPortrait(look, static_cast<int>(kPortrait.x), static_cast<int>(kPortrait.y));
    art->enabled = true;
  });
  offer->SetActive(false);
  return offer;
}

Object* Tip(Kit& kit, Object* panel) {
  Object* tip = kit.Fill(panel, "go_Tip");
  kit.Label(tip, "txt_AdHeading", {0, 330}, {1200, 120}, {"RIDER'S TIP", "СОВЕТ ГОНЩИКА"}, Ink(92));
  // The picture is requested at the size it is shown, 720 x 371; change both pairs together to
  // keep the texels one to one.
  kit.Picture(tip, "img_TipPicture", {0, 60}, {720, 371}, ScreensArt::LessonPicture(ScreensArt::Lesson::Backflip, 720, 371));
  TextLook how = Ink(58, false);
  how.wrap = true;
  kit.Label(tip, "txt_Tip", {0, -250}, {1160, 180},
            {"Flip in the air and land on the runners to keep your speed",
             "Делай сальто в воздухе и приземляйся на полозья, чтобы не терять скорость"},
            how);
  tip->SetActive(false);
  return tip;
}

}  // namespace

void BuildHouseAdScreen(Scene& scene, Object* canvas) {
  Kit kit(scene);
  Object* screen = kit.Screen(canvas, "scr_HouseAd", false);
  auto* ad = screen->AddComponent<HouseAdScreen>();
  // Opaque, and catching every tap: the game underneath is out of reach until the close control.
  Image* backdrop = kit.Wash(screen, "img_AdBackdrop", {0.05f, 0.08f, 0.18f, 1});
  backdrop->raycastTarget = true;
  Image* panel = kit.Box(screen, "Panel", {0, -20}, kAdPanel, Sky());
  Object* p = &panel->gameObject();
  // One offer is built per card, in the cards' order. With no cards the list stays empty and the
  // tip is still there to show.
  const std::vector<RiderCard> riders = RiderCards();
  for (int n = 0; n < static_cast<int>(riders.size()); ++n) ad->go_Offers.push_back(Offer(kit, p, n, riders[static_cast<size_t>(n)], *ad));
  ad->go_Tip = Tip(kit, p);

  // The player is told it is an advertisement, and of what.
  Image* badge = kit.Box(screen, "AdBadge", {kMargin, -kMargin}, {360, 90}, Pill(), kTopLeft, kTopLeft);
  TextLook small = OnButton(40);
  small.shadow = false;
  kit.Label(&badge->gameObject(), "txt_AdBadge", {0, 2}, {330, 80}, {"ADVERTISEMENT", "РЕКЛАМА"}, small);

  Image* countdown = kit.Box(screen, "go_Countdown", {-kMargin, -kMargin}, {kCountdownSize, kCountdownSize}, Pill(), kTopRight, kTopRight);
  ad->go_Countdown = &countdown->gameObject();
  // 150 - 16 makes the ring 134 across, which leaves 8 units of the pill visible on each side.
  ad->img_CountdownRing = Ring(kit, &countdown->gameObject(), "img_CountdownRing", {0, 0}, kCountdownSize - 16);
  ad->txt_Countdown = kit.Value(&countdown->gameObject(), "txt_Countdown", {0, 2}, {kCountdownSize, kCountdownSize}, Heading(70));

  // Has the same corner and offset as the countdown, so the two would overlap if both were active.
  Button* close = kit.Control(screen, "btn_AdClose", {-kMargin, -kMargin}, kCornerButton, Red(65), [ad] { ad->Close(); }, kTopRight,
                              kTopRight);
  kit.Picture(&close->gameObject(), "Icon", {0, 5}, {84, 84}, ScreensArt::IconPicture(Icon::Close, 96));
  ad->btn_AdClose = &close->gameObject();

  Image* earned = kit.Box(screen, "go_RewardEarned", {0, 30}, {700, 110}, Gold(55), kBottom, kBottom);
  Object* ep = &earned->gameObject();
  kit.Picture(ep, "img_Coin", {-280, 6}, {80, 80}, ScreensArt::Coin(80));
  TextLook onGold = OnButton(50);
  onGold.color = {0.36f, 0.20f, 0.04f, 1};
  onGold.shadow = false;
  kit.Label(ep, "txt_RewardEarned", {40, 6}, {560, 100}, {"+100 EARNED!", "+100 ПОЛУЧЕНО!"}, onGold);
  ad->go_RewardEarned = ep;
  // Registered last, when every field is filled, so code that reaches the screen through Globals
  // finds it complete.
  Globals::Of(scene).houseAdScreen = ad;
}

// The root stays active so that its component can run, while the dimmer, the question and the
// thanks are all switched off here. Until RateThisApp turns something on, the prompt shows
// nothing.
void BuildRatePrompt(Scene& scene, Object* canvas, const std::string& url) {
  Kit kit(scene);
  // Active as authored: the start rule decides, at the first frame, whether it stays.
  Object* prompt = kit.Fill(canvas, "RateThisApp");
  auto* rate = prompt->AddComponent<RateThisApp>();
  rate->url = url;
  const Ref<RateThisApp> r = rate;
  Image* dim = kit.Wash(prompt, "img_ignoreRaycast", {0.02f, 0.04f, 0.10f, 0.55f});
  dim->raycastTarget = true;
  dim->gameObject().SetActive(false);
  rate->img_ignoreRaycast = &dim->gameObject();

  Image* question = kit.Box(prompt, "lab_RateThis", {0, -40}, {1200, 700}, Panel());
  Object* q = &question->gameObject();
  q->AddComponent<CanvasGroup>();
  kit.Label(q, "txt_RateTitle", {0, 250}, {1100, 130}, {"ENJOYING THE RIDE?", "НРАВИТСЯ ИГРА?"}, Heading(92));
  TextLook ask = Prompt();
  ask.bold = false;
  // One line in either language: the kit shrinks it to fit rather than wrapping it.
  ask.wrap = false;
  kit.Label(q, "txt_RateQuestion", {0, 140}, {1100, 90}, {"Tap the stars to rate the game", "Нажми на звёзды, чтобы оценить игру"}, ask);
  // Centres the row on the panel: with five stars of 130 and gaps of 22 the step is 152, so left
  // is -304 and the stars stand at -304, -152, 0, 152 and 304.
  const float left = -(kStars - 1) * (kStarSize + kStarGap) / 2;
  for (int i = 0; i < kStars; ++i) {
    // Stars count from 1 for SetStars but from 0 in go_stars: the third button sends 3, and its
    // lit star is go_stars[2].
    const int k = i + 1;
    Button* star = kit.Control(q, "btn_RateStar" + std::to_string(k), {left + static_cast<float>(i) * (kStarSize + kStarGap), -10},
                               {kStarSize, kStarSize}, {}, [r, k] { r->SetStars(k); });
    // The button's own image becomes the dark star, and a lit copy lies over it as a child.
    // Lighting a star is then only a matter of activating the child.
    auto* face = star->gameObject().GetComponent<Image>();
    face->sprite = ScreensArt::IconPicture(Icon::Star, static_cast<int>(kStarSize));
    face->color = kStarDark;
    Image* lit = kit.Picture(&star->gameObject(), "img_StarLit", {0, 0}, {kStarSize, kStarSize},
                             ScreensArt::IconPicture(Icon::Star, static_cast<int>(kStarSize)));
    lit->color = kStarLit;
    lit->gameObject().SetActive(false);
    rate->go_stars.push_back(&lit->gameObject());
  }
  struct Answer {
    const char* name;
    Words words;
    BoxStyle look;
    float x;
    std::function<void()> action;
  };
  // Never and Later close the prompt themselves; Rate leaves what follows to RateThisApp. Buttons
  // 350 wide at a step of 390 leave gaps of 40 and span 1130 of the panel's 1200.
  const Answer answers[] = {
      {"btn_RateNever", {"NEVER", "НИКОГДА"}, Slate(55), -390, [r] { r->Never(); r->Close(); }},
      {"btn_RateLater", {"LATER", "ПОЗЖЕ"}, Slate(55), 0, [r] { r->Later(); r->Close(); }},
      {"btn_Rate", {"RATE", "ОЦЕНИТЬ"}, Orange(55), 390, [r] { r->Rate(); }},
  };
  for (const Answer& a : answers) {
    Button* b = kit.Control(q, a.name, {a.x, -220}, {350, 130}, a.look, a.action);
    // A key pressed at once must not rate the game or silence the prompt for good: the focus starts on later.
    b->firstFocus = std::string(a.name) == "btn_RateLater";
    // Skipping four characters drops "btn_", so "btn_Rate" gets the label "txt_Rate". Every name
    // in the table must keep a prefix of that length.
    kit.Label(&b->gameObject(), std::string("txt_") + (a.name + 4), {0, 6}, {310, 110}, a.words, OnButton(56));
  }
  q->SetActive(false);
  rate->lab_RateThis = q;

  Image* thanks = kit.Box(prompt, "lab_ThankYou", {0, -40}, {1000, 560}, Panel());
  Object* t = &thanks->gameObject();
  t->AddComponent<CanvasGroup>();
  kit.Label(t, "txt_ThankYou", {0, 170}, {900, 140}, {"THANK YOU!", "СПАСИБО!"}, Heading(110));
  for (int i = 0; i < kStars; ++i) {
    // The 2 is the middle index of five stars, placing them from -200 to 200; it has to change
    // along with kStars.
    Image* star = kit.Picture(t, "img_Star", {(static_cast<float>(i) - 2) * 100, 30}, {90, 90}, ScreensArt::IconPicture(Icon::Star, 96));
    star->color = kStarLit;
  }
  kit.Label(t, "txt_ThanksWish", {0, -70}, {900, 90}, {"Have a great ride!", "Хорошей дороги!"}, ask);
  Button* done = kit.Control(t, "btn_RateThanksClose", {0, -190}, {460, 130}, Green(60), [r] { r->Close(); });
  kit.Label(&done->gameObject(), "txt_RateThanksClose", {0, 6}, {400, 110}, {"CLOSE", "ЗАКРЫТЬ"}, OnButton(60));
  t->SetActive(false);
  rate->lab_ThankYou = t;
}

}  // namespace sledrun
