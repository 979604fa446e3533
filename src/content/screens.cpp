// The screens' layout, wordings in both languages, looks and control bindings. Positions are canvas
// units of a 1920 x 1080 screen scaled by its height, so a wider phone only moves the corners apart.
#include "content/screens.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/screen_kit.h"
#include "content/screens_art.h"
#include "content/service_screens.h"
#include "core/data.h"
#include "core/globals.h"
#include "run/game_controller.h"
#include "ui/second_chance_timer_number.h"
#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/graphic.h"
#include "platform/engine/image.h"
#include "platform/engine/material.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "platform/engine/texture.h"
#include "platform/fonts.h"
#include "rewards/ads_controller.h"
#include "theme/bg_color_switcher.h"
#include "ui/button_multiple_gfx.h"
#include "ui/count_indicator.h"
#include "ui/lang.h"
#include "ui/level_progress_bar.h"
#include "ui/ui_label_info.h"
#include "util/sys.h"
#include "ui/level_name_label.h"
#include "ui/menu.h"

namespace sledrun {
namespace {

using namespace ScreenKit;
using ScreensArt::BoxStyle;
using ScreensArt::Icon;

constexpr float kLayoutMinimumWidth = 1400;
constexpr Rgba kCountdown{0.98f, 0.48f, 0.12f, 1};
constexpr Vec2 kCoinsPanel{410, 130};
// Positions the run uses too; it reads them from Data.
constexpr Vec2 kLevelNameAt{0, 330};
constexpr float kLevelNameTopY = 470;
// The start-over prompt, where the second-chance control takes its place when offered and the prompt
// moves down below it.
constexpr float kStartOverY = -114;
constexpr float kStartOverLowY = -271;
constexpr Vec2 kCountdownAt{0, 0};
constexpr float kFinishCoinsGap = 23;
// The rider selection around the rider, who stands a little below the middle of the main screen.
constexpr float kRiderMidY = -150;
constexpr Vec2 kPadlockAt{0, -100};
constexpr float kBrowseX = 330;
constexpr Vec2 kBrowseButton{150, 150};
constexpr float kDotsY = 14;  // from the bottom edge, under the start control
constexpr float kDot = 26;
constexpr float kNotEnoughCoinsY = -190;  // the title's place
// The progress bar along the top edge, above the corner controls and the level's risen title.
constexpr float kProgressBarY = -8;
constexpr Vec2 kProgressBar{640, 18};
// The controls' tints over their own colours.
constexpr Rgba kPressedTint{0.78f, 0.78f, 0.82f, 1};
constexpr Rgba kDisabledTint{0.6f, 0.6f, 0.6f, 0.55f};

// The graphics of one control: its own and its children's, but not those of a control inside it.
void CollectGraphics(Object& o, std::vector<Graphic*>& out) {
  if (auto* g = o.GetComponent<Graphic>()) out.push_back(g);
  for (Object* child : o.children())
    if (!child->GetComponent<Button>()) CollectGraphics(*child, out);
}

// The coin total in its dark pill at the top right; the main screen and the game screen each have one,
// in the same place.
Text* CoinsPanel(Kit& kit, Object* screen, const char* textName) {
  Image* pill = kit.Box(screen, "CoinsPanel", {-kMargin, -kMargin}, kCoinsPanel, Pill(), kTopRight, kTopRight);
  kit.Picture(&pill->gameObject(), "img_Coin", {20, 0}, {96, 96}, ScreensArt::Coin(96), kLeft, kLeft);
  TextLook look;
  look.fontSize = 58;
  look.alignment = TextAnchor::MiddleLeft;
  return kit.Value(&pill->gameObject(), textName, {130, 2}, {262, 110}, look, kLeft, kLeft);
}

// The plane's fuel under the coins: a ring of fuel that empties clockwise as the flight goes on; the
// emptied part takes the rider's gauge colours. Hidden until a flight.
void FuelGauge(Kit& kit, Object* screen, Globals& g) {
  constexpr float kSize = 150;
  Image* disc = kit.Box(screen, "FuelIndicator", {-kMargin, -kMargin - kCoinsPanel.y - 20}, {kSize, kSize}, Pill(),
                        kTopRight, kTopRight);
  Image* ring = kit.Picture(&disc->gameObject(), "img_FuelIndicator", {0, 0}, {kSize - 16, kSize - 16}, nullptr);
  auto m = std::make_shared<Material>(MaterialKind::RingFill, "FuelIndicator");
  m->SetColor("_Color2", {1.00f, 0.80f, 0.22f, 1});
  m->SetColor("_ColorFill", {1, 1, 1, 0.18f});
  m->SetFloat("_Thickness", 0.3f);
  m->SetFloat("_Fill", 0);
  ring->material = std::move(m);
  Image* drop = kit.Picture(&disc->gameObject(), "Icon", {0, 2}, {62, 62}, ScreensArt::IconPicture(Icon::Fuel, 64));
  drop->color = {1.00f, 0.80f, 0.22f, 1};
  disc->gameObject().SetActive(false);
  g.go_FuelIndicator = &disc->gameObject();
  g.img_FuelIndicator = ring;
}

// The level's progress along the top edge of the game screen: a dark groove that fills with gold from
// the start to the finish flag.
LevelProgressBar* ProgressBar(Kit& kit, Object* screen) {
  Image* groove = kit.Box(screen, "LevelProgressBar", {0, kProgressBarY}, kProgressBar + Vec2{20, 16}, Pill(), kTop, kTop);
  Image* fill = kit.Picture(&groove->gameObject(), "img_Progress", {0, 0}, kProgressBar, nullptr);
  auto m = std::make_shared<Material>(MaterialKind::BarFill, "LevelProgressBar");
  m->SetColor("_ColorFill", {1.00f, 0.80f, 0.30f, 1});
  m->SetColor("_Color2", {1, 1, 1, 0.18f});
  m->SetFloat("_Fade", 0);
  fill->material = m;
  kit.Picture(&groove->gameObject(), "img_Finish", {6, 0}, {40, 40}, ScreensArt::IconPicture(Icon::Flag, 64), kRight, kLeft);
  auto* bar = groove->gameObject().AddComponent<LevelProgressBar>();
  bar->mat = std::move(m);
  return bar;
}

}  // namespace

void TintEveryControl(Object& root) {
  for (Button* b : root.GetComponentsInChildren<Button>(true)) {
    if (b->gameObject().GetComponent<ButtonMultipleGfx>()) continue;  // tinted by an earlier call
    // The control's own tint would double the one below.
    b->colors.normalColor = b->colors.pressedColor = b->colors.disabledColor = kWhite;
    auto* tint = b->gameObject().AddComponent<ButtonMultipleGfx>();
    std::vector<Graphic*> graphics;
    CollectGraphics(b->gameObject(), graphics);
    for (Graphic* g : graphics) {
      ButtonMultipleGfx::Transition t;
      t.targetGraphic = g;
      t.color_Pressed = kPressedTint;
      t.color_Disabled = kDisabledTint;
      tint->transitions.push_back(t);
    }
  }
}

Object* BuildScreens(Scene& scene, Menu& menu, GameController& gc, AdsController& ads, const Data& data) {
  Kit kit(scene);
  Object* canvasObject = scene.CreateObject("Canvas");
  // The widest pieces (the title, the finish and start-over wordings) need this much; a portrait phone
  // shows the whole layout smaller rather than cut off at its sides.
  canvasObject->AddComponent<Canvas>()->minimumSize = {kLayoutMinimumWidth, 0};
  const Ref<Menu> m = &menu;
  const Ref<GameController> g = &gc;
  const Ref<AdsController> a = &ads;

  // In a run: the pause control at the top left, the coins at the top right.
  Object* game = kit.Screen(canvasObject, "scr_Game", false);
  menu.scr_Game = game;
  Button* pause = kit.IconControl(game, "btn_Pause", Icon::Pause, Slate(65), [m] {
    m->HideScreen(m->scr_Game.get());
    m->ShowScreen(m->scr_Pause.get());
    m->PauseGame(true);
  });
  Globals::Of(scene).uiMouseBlockers.push_back(pause->gameObject().GetComponent<RectTransform>());
  menu.txt_GameCoinsVal = CoinsPanel(kit, game, "txt_GameCoinsVal");
  FuelGauge(kit, game, Globals::Of(scene));
  menu.levelProgressBar = ProgressBar(kit, game);

  // The title over the main screen, in the sky's colours; its material's "_Fade" is its opacity. Drawn
  // before the main screen, so that the short message about coins can cover it.
  {
    const bool russian = Lang::UsesRussian(scene);
    std::shared_ptr<Texture> letters;
    if (Fonts* fonts = scene.services().fonts) letters = ScreensArt::Lettering(*fonts, russian ? "САННЫЙ СПУСК" : "SLED RUN", 200);
    // Under the row of corner controls, and narrow enough for a 4:3 screen.
    constexpr float kHeight = 240, kMaxWidth = 1380;
    Vec2 size{kMaxWidth, kHeight};
    if (letters) {
      const float aspect = static_cast<float>(letters->width()) / static_cast<float>(letters->height());
      const float w = std::min(kMaxWidth, kHeight * aspect);
      size = {w, w / aspect};
    }
    Image* title = kit.Picture(canvasObject, "go_Title", {0, -190}, size, letters, kTop, kTop);
    title->material = data.colorizedMaterials.mat_Title;
    // Without lettering the material alone would fill a plain box.
    title->enabled = letters != nullptr;
    menu.go_Title = &title->gameObject();
  }

  // Between runs: the start control under the rider, the sound toggle at the top left.
  Object* main = kit.Screen(canvasObject, "scr_Main", true);
  menu.scr_Main = main;
  Button* start = kit.Control(main, "btn_TapToStart", {0, 80}, {580, 170}, Orange(70), [m, g] {
    m->HideScreen(m->scr_Main.get());
    m->ShowScreen(m->scr_Game.get());
    g->StartGame();
  }, kBottom, kBottom);
  menu.btn_TapToStart = &start->gameObject();
  // Space, Enter or a gamepad's south button on the main screen start the ride.
  start->firstFocus = true;
  kit.Picture(&start->gameObject(), "Icon", {-190, 5}, {90, 90}, ScreensArt::IconPicture(Icon::Play, 96));
  kit.Label(&start->gameObject(), "txt_TapToStart", {40, 6}, {400, 120}, {"START", "СТАРТ"}, OnButton(76));
  // The rider selection, in a container that the camera's sway moves with the rider: the padlock over a
  // locked rider, the browse controls either side of it and the page dots under it.
  Object* selection = kit.Fill(main, "playerButtons_Container");
  menu.playerButtons_Container = selection->GetComponent<RectTransform>();
  Image* padlock = kit.Picture(selection, "img_PlayerLockIcon", kPadlockAt, {140, 140}, ScreensArt::IconPicture(Icon::Padlock, 192));
  padlock->color = {1, 1, 1, 1};
  padlock->gameObject().SetActive(false);
  menu.img_PlayerLockIcon = padlock;
  for (int side : {-1, 1}) {
    const bool next = side > 0;
    Button* browse = kit.Control(selection, next ? "btn_NextCharacter" : "btn_PrevCharacter",
                                 {side * kBrowseX, kRiderMidY}, kBrowseButton, Slate(75), [m, next] {
                                   if (next)
                                     m->SetNextCharacter();
                                   else
                                     m->SetPrevCharacter();
                                 });
    kit.Picture(&browse->gameObject(), "Icon", {0, 5}, {96, 96}, ScreensArt::IconPicture(next ? Icon::Next : Icon::Prev, 96));
    Globals::Of(scene).uiMouseBlockers.push_back(browse->gameObject().GetComponent<RectTransform>());
  }
  // The page dots in a dark pill under the start control, readable over snow and launch pad alike; the
  // pill shows the five dots that can be visible.
  Image* dotsPill = kit.Box(main, "CountIndicatorPanel", {0, kDotsY}, {5 * (kDot + 16) + 24, kDot + 24}, Pill(), kBottom, kBottom);
  Object* dots = kit.Rect(&dotsPill->gameObject(), "charsCountIndicator", {0, 0}, {0, 0});
  auto* indicator = dots->AddComponent<CountIndicator>();
  indicator->img_MainCircle = kit.Picture(dots, "img_MainCircle", {0, 0}, {kDot, kDot}, ScreensArt::IconPicture(Icon::Dot, 64));
  menu.charsCountIndicator = indicator;

  // In the start control's place while a locked rider is selected: the price on a gold control.
  Button* buy = kit.Control(main, "btn_BuyForCoins", {0, 80}, {580, 170}, Gold(70), [m] { m->BuyCurrentPlayerForCoins(); },
                            kBottom, kBottom);
  // In the start control's place, and first like it.
  buy->firstFocus = true;
  kit.Picture(&buy->gameObject(), "img_Coin", {-170, 5}, {104, 104}, ScreensArt::Coin(104));
  TextLook price = OnButton(80);
  price.color = {0.36f, 0.20f, 0.04f, 1};
  price.shadow = false;
  kit.Value(&buy->gameObject(), "txt_Price", {50, 6}, {300, 120}, price)->text =
      Sys::NormalizeBigNumber(std::to_string(Menu::kRiderPrice));
  buy->gameObject().SetActive(false);
  menu.btn_BuyForCoins = &buy->gameObject();
  // For a moment when the coins are short, a banner over the whole title: on a landscape screen the
  // rider and its controls fill the room above the buy control.
  Image* shortPanel = kit.Box(main, "label_NotEnoughCoins", {0, kNotEnoughCoinsY}, {1360, 240}, Look({0.17f, 0.25f, 0.44f, 0.97f}, {0.10f, 0.15f, 0.31f, 0.97f}, {0.04f, 0.07f, 0.16f, 0.97f}, 70, 12, {1, 1, 1, 0.2f}), kTop, kTop);
  auto* shortGroup = shortPanel->gameObject().AddComponent<CanvasGroup>();
  shortGroup->alpha = 0;
  TextLook warn = OnButton(88);
  warn.color = {1.00f, 0.80f, 0.35f, 1};
  kit.Label(&shortPanel->gameObject(), "txt_NotEnoughCoins", {0, 6}, {1260, 160}, {"NOT ENOUGH COINS", "НЕ ХВАТАЕТ МОНЕТ"}, warn);
  auto* shortLabel = shortPanel->gameObject().AddComponent<UI_LabelInfo>();
  shortLabel->canvasGroup = shortGroup;
  shortPanel->gameObject().SetActive(false);
  menu.label_NotEnoughCoins = shortLabel;

  Button* soundOn = kit.IconControl(main, "btn_SoundOn", Icon::SoundOn, Slate(65), [m] {
    m->SetSettingsVolume(0);
    m->btn_SoundOn->SetActive(false);
    m->btn_SoundOff->SetActive(true);
  });
  Button* soundOff = kit.IconControl(main, "btn_SoundOff", Icon::SoundOff, Slate(65), [m] {
    m->SetSettingsVolume(1);
    m->btn_SoundOff->SetActive(false);
    m->btn_SoundOn->SetActive(true);
  });
  menu.btn_SoundOn = &soundOn->gameObject();
  menu.btn_SoundOff = &soundOff->gameObject();
  soundOff->gameObject().SetActive(false);
  for (Button* b : {soundOn, soundOff}) Globals::Of(scene).uiMouseBlockers.push_back(b->gameObject().GetComponent<RectTransform>());

  Object* coins = kit.Screen(canvasObject, "scr_CoinsLabel", true);
  menu.scr_CoinsLabel = coins;
  menu.txt_MenuCoinsVal = CoinsPanel(kit, coins, "txt_MenuCoinsVal");

  Object* paused = kit.Screen(canvasObject, "scr_Pause", false);
  menu.scr_Pause = paused;
  kit.Wash(paused, "img_Dim", kDim);
  Image* pausePanel = kit.Box(paused, "Panel", {0, 0}, {820, 660}, Panel());
  Object* pp = &pausePanel->gameObject();
  kit.Label(pp, "txt_Paused", {0, 200}, {760, 140}, {"PAUSED", "ПАУЗА"}, Heading(100));
  Button* resume = kit.Control(pp, "btn_Resume", {0, 10}, {620, 150}, Orange(60), [m] {
    m->HideScreen(m->scr_Pause.get());
    m->ShowScreen(m->scr_Game.get());
    m->PauseGame(false);
  });
  kit.Picture(&resume->gameObject(), "Icon", {-240, 6}, {80, 80}, ScreensArt::IconPicture(Icon::Play, 96));
  kit.Label(&resume->gameObject(), "txt_Resume", {40, 6}, {440, 120}, {"RESUME", "ПРОДОЛЖИТЬ"}, OnButton(60));
  Button* restart = kit.Control(pp, "btn_Restart", {0, -180}, {620, 150}, Slate(60), [m, g] {
    m->HideScreen(m->scr_Pause.get());
    m->HideScreen(m->scr_Game.get());
    g->Restart();
  });
  kit.Picture(&restart->gameObject(), "Icon", {-240, 6}, {80, 80}, ScreensArt::IconPicture(Icon::Restart, 96));
  kit.Label(&restart->gameObject(), "txt_Restart", {40, 6}, {440, 120}, {"RESTART", "ЗАНОВО"}, OnButton(60));

  // The offer after a crash: the whole screen starts over, the green control takes the second chance.
  Object* over = kit.Screen(canvasObject, "scr_GameOver", false);
  menu.scr_GameOver = over;
  kit.Wash(over, "img_Dim", kDim);
  Button* startOver = kit.Anywhere(over, "btn_TapToStartOver", [g] { g->SkipSecondChance(); });
  kit.Label(over, "txt_GameOver", {0, 330}, {1400, 170}, {"OOPS!", "УПС!"}, Heading(130));
  menu.img_LoadIndicator_SecondChance = Ring(kit, over, "img_LoadIndicator_SecondChance", {0, 110}, 250);
  kit.Picture(over, "img_RestartIcon", {0, 110}, {120, 120}, ScreensArt::IconPicture(Icon::Restart, 128));
  Button* chance = kit.Control(over, "btn_RewardedSecondChance", {0, kStartOverY}, {760, 150}, Green(62),
                               [a] { a->ShowGameOverRewardedAd(); });
  kit.Picture(&chance->gameObject(), "Icon", {-295, 6}, {80, 80}, ScreensArt::IconPicture(Icon::Play, 96));
  kit.Label(&chance->gameObject(), "txt_SecondChance", {40, 6}, {580, 120}, {"SECOND CHANCE", "ВТОРОЙ ШАНС"}, OnButton(60));
  chance->gameObject().SetActive(false);
  menu.btn_RewardedSecondChance = &chance->gameObject();
  // No shadow: it moves down when the second chance is offered, and a shadow beside it would stay.
  TextLook moving = Prompt();
  moving.shadow = false;
  menu.txt_TapToStartOver = kit.Label(&startOver->gameObject(), "txt_TapToStartOver", {0, kStartOverY}, {1300, 90},
                                      {"TAP TO START OVER", "НАЖМИ, ЧТОБЫ НАЧАТЬ ЗАНОВО"}, moving);

  Object* finish = kit.Screen(canvasObject, "scr_Finish", false);
  menu.scr_Finish = finish;
  kit.Wash(finish, "img_Dim", kDim);
  Button* next = kit.Anywhere(finish, "btn_TapToContinue", [g] { g->NextLevel(); });
  kit.Label(finish, "txt_LevelComplete", {0, 330}, {1500, 160}, {"LEVEL COMPLETE!", "УРОВЕНЬ ПРОЙДЕН!"}, Heading(110));
  // The coin and the total beside it: the finish centres the pair on the coin's rectangle.
  Image* coinIcon = kit.Picture(finish, "img_FinishCoin", {0, 170}, {110, 110}, ScreensArt::Coin(112));
  TextLook total;
  total.fontSize = 96;
  total.alignment = TextAnchor::MiddleLeft;
  total.shadow = false;
  menu.txt_FinishCoinsVal = kit.Value(&coinIcon->gameObject(), "txt_FinishCoinsVal", {kFinishCoinsGap, 2}, {700, 130}, total, kRight, kLeft);
  menu.img_LoadIndicator_Finish = Ring(kit, finish, "img_LoadIndicator_Finish", {0, -30}, 200);
  kit.Picture(finish, "img_NextIcon", {8, -30}, {90, 90}, ScreensArt::IconPicture(Icon::Play, 96));
  Button* extra = kit.Control(finish, "btn_RewardedCoins", {0, -235}, {660, 140}, Gold(58),
                              [a] { a->ShowExtraCoinsRewardedAd(); });
  kit.Picture(&extra->gameObject(), "img_Coin", {-250, 6}, {84, 84}, ScreensArt::Coin(84));
  TextLook onGold = OnButton(54);
  onGold.color = {0.36f, 0.20f, 0.04f, 1};
  onGold.shadow = false;
  kit.Label(&extra->gameObject(), "txt_RewardedCoins", {40, 6}, {520, 110}, {"+100 FOR A VIDEO", "+100 ЗА ВИДЕО"}, onGold);
  menu.btn_RewardedCoins = &extra->gameObject();
  // Where the advertisement's status is told, under its control; hidden until there is news.
  TextLook status = Prompt();
  status.fontSize = 40;
  status.bold = false;
  status.shadow = false;
  ads.statusText = kit.Label(finish, "txt_AdStatus", {0, -330}, {1100, 60},
                             {"Rewarded ad is not ready yet.", "Видео с наградой ещё не готово."}, status);
  ads.statusText->gameObject().SetActive(false);
  ads.scr_GameOver = over;
  ads.scr_Finish = finish;
  menu.txt_TapToContinue = kit.Label(&next->gameObject(), "txt_TapToContinue", {0, -400}, {1300, 90},
                                     {"TAP TO CONTINUE", "НАЖМИ, ЧТОБЫ ПРОДОЛЖИТЬ"}, Prompt());

  Object* exit = kit.Screen(canvasObject, "scr_ExitConfirm", false);
  menu.scr_ExitConfirm = exit;
  kit.Wash(exit, "img_Dim", {0.02f, 0.04f, 0.10f, 0.55f});
  Image* exitPanel = kit.Box(exit, "Panel", {0, -140}, {980, 440}, Panel());
  Object* ep = &exitPanel->gameObject();
  kit.Label(ep, "txt_ExitQuestion", {0, 85}, {900, 150}, {"QUIT THE GAME?", "ВЫЙТИ ИЗ ИГРЫ?"}, Heading(84));
  Button* yes = kit.Control(ep, "btn_ExitYes", {-210, -85}, {380, 150}, Red(60), [m] { m->QuitGame(); });
  kit.Label(&yes->gameObject(), "txt_ExitYes", {0, 6}, {340, 120}, {"YES", "ДА"}, OnButton(66));
  Button* no = kit.Control(ep, "btn_ExitNo", {210, -85}, {380, 150}, Slate(60), [m] { m->BackMenu(); });
  // A second press of the back key's neighbour, Enter, must not quit: the focus starts on staying.
  no->firstFocus = true;
  kit.Label(&no->gameObject(), "txt_ExitNo", {0, 6}, {340, 120}, {"NO", "НЕТ"}, OnButton(66));

  Object* reward = kit.Screen(canvasObject, "scr_RewardedCoins", false);
  menu.scr_RewardedCoins = reward;
  Image* rewardPanel = kit.Box(reward, "Panel", {0, 0}, {760, 460}, Panel());
  Object* rp = &rewardPanel->gameObject();
  kit.Picture(rp, "img_Coin", {-180, 60}, {170, 170}, ScreensArt::Coin(170));
  TextLook plus = Heading(140);
  plus.alignment = TextAnchor::MiddleLeft;
  kit.Label(rp, "txt_RewardAmount", {90, 64}, {310, 180}, {"+100", "+100"}, plus);
  kit.Label(rp, "txt_RewardReceived", {0, -120}, {700, 110}, {"REWARD RECEIVED!", "НАГРАДА ПОЛУЧЕНА!"}, Heading(58));

  // The tutorial tooltips, over the game and under the cover: a backdrop that the run darkens as the
  // game slows to a stop, then one tooltip that keeps every tap for its close control.
  Image* backdrop = kit.Wash(canvasObject, "img_tooltipsContainer", {0.3f, 0.3f, 0.3f, 0});
  // Keeps the pause control under it out of reach while the game slows down.
  backdrop->raycastTarget = true;
  backdrop->gameObject().SetActive(false);
  menu.img_tooltipsContainer = backdrop;
  struct Tooltip {
    const char* name;
    ScreensArt::Lesson lesson;
    Words title, how;
    Ref<Object> Menu::*field;
  };
  const Tooltip tooltips[] = {
      {"tooltipJump", ScreensArt::Lesson::Jump, {"TAP TO JUMP", "НАЖМИ — ПРЫЖОК"},
       {"Tap anywhere to jump over the stone", "Нажми на экран, чтобы перепрыгнуть камень"}, &Menu::tooltipJump},
      {"tooltipBackflip", ScreensArt::Lesson::Backflip, {"HOLD TO FLIP", "ДЕРЖИ — САЛЬТО"},
       {"In the air, hold to flip the sled", "В воздухе держи палец на экране"}, &Menu::tooltipBackflip},
      {"tooltipPlane", ScreensArt::Lesson::Plane, {"HOLD TO CLIMB", "ДЕРЖИ — ВЗЛЁТ"},
       {"Hold to fly up, let go to glide down", "Держи, чтобы лететь вверх, отпусти — вниз"}, &Menu::tooltipPlane},
  };
  for (const Tooltip& t : tooltips) {
    Object* tip = kit.Fill(canvasObject, t.name);
    auto* catcher = tip->AddComponent<Image>();
    catcher->color = {0, 0, 0, 0};
    // As wide as the layout allows, so that a portrait phone still reads it at a glance.
    Image* panel = kit.Box(tip, "Panel", {0, 0}, {1300, 860}, Panel());
    Object* tp = &panel->gameObject();
    kit.Label(tp, "txt_TooltipTitle", {0, 335}, {1200, 130}, t.title, Heading(96));
    kit.Picture(tp, "img_TooltipPicture", {0, 120}, {640, 330}, ScreensArt::LessonPicture(t.lesson, 640, 330));
    TextLook how = Prompt();
    how.fontSize = 62;
    how.bold = false;
    kit.Label(tp, "txt_TooltipHow", {0, -140}, {1160, 160}, t.how, how);
    Button* close = kit.Control(tp, "btn_CloseTooltip", {0, -325}, {560, 140}, Green(62), [m] { m->CloseTooltips(); });
    kit.Label(&close->gameObject(), "txt_CloseTooltip", {0, 6}, {460, 110}, {"GOT IT!", "ПОНЯТНО!"}, OnButton(66));
    tip->SetActive(false);
    menu.*t.field = tip;
  }

  // The outside services' panels over every screen, under the cover.
  BuildRatePrompt(scene, canvasObject, SLEDRUN_RATE_URL);
  BuildHouseAdScreen(scene, canvasObject);

  TintEveryControl(*canvasObject);

  // Over everything: the cover behind which levels are swapped. Taps go through it.
  Image* plane = kit.Wash(canvasObject, "img_FadePlane", {1, 1, 1, 0});
  plane->gameObject().SetActive(false);
  menu.img_FadePlane = plane;
  return canvasObject;
}

void BuildPaletteBrowser(Scene& scene, Object* canvas, BgColorSwitcher& browser, const Data& data) {
  Kit kit(scene);
  const Ref<BgColorSwitcher> b = &browser;
  // Halfway up the left edge: clear of the corner controls, the title and the start control.
  Image* pill = kit.Box(canvas, "PaletteBrowser", {kMargin, 0}, {560, 210}, Pill(), kLeft, kLeft);
  Object* panel = &pill->gameObject();
  TextLook look = OnButton(38);
  look.shadow = false;
  browser.txt_Current_Daytime = kit.Value(panel, "txt_Current_Daytime", {0, 52}, {520, 80}, look);
  struct Key {
    std::string name, face;
    std::function<void()> action;
  };
  std::vector<Key> keys = {{"btn_PrevPalette", "<", [b] { b->PrevPalette(); }},
                           {"btn_NextPalette", ">", [b] { b->NextPalette(); }}};
  for (int d = 0; d < static_cast<int>(data.paletteSet.size()); ++d)
    keys.push_back({"btn_Daytime" + std::to_string(d), std::to_string(d), [b, d] { b->LoadDaytime(d); }});
  constexpr float kKey = 76, kGap = 10;
  const float left = -(static_cast<float>(keys.size()) * (kKey + kGap) - kGap) / 2 + kKey / 2;
  for (size_t i = 0; i < keys.size(); ++i) {
    Button* key = kit.Control(panel, keys[i].name, {left + static_cast<float>(i) * (kKey + kGap), -45}, {kKey, kKey},
                              Slate(20), keys[i].action);
    kit.Value(&key->gameObject(), "Face", {0, 4}, {kKey, kKey}, OnButton(44))->text = keys[i].face;
  }
  TintEveryControl(*panel);
}

void AddInterfaceTemplates(Data& data) {
  data.pfb_LevelNameLabel = [](Scene& s) {
    Object* o = s.CreateObject("LevelName");
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta({1600, 200});
    auto* t = o->AddComponent<Text>();
    t->fontSize = 130;
    t->fontStyle = FontStyle::Bold;
    t->alignment = TextAnchor::MiddleCenter;
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    t->raycastTarget = false;
    auto* label = o->AddComponent<LevelNameLabel>();
    label->txt_LevelName = t;
    label->topY = kLevelNameTopY;
    return o;
  };
  data.pfb_SecondChanceNum = [](Scene& s) {
    Object* o = s.CreateObject("SecondChanceNum");
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta({900, 320});
    auto* t = o->AddComponent<Text>();
    t->fontSize = 230;
    t->fontStyle = FontStyle::Bold;
    t->color = kCountdown;
    t->alignment = TextAnchor::MiddleCenter;
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    t->raycastTarget = false;
    auto* number = o->AddComponent<SecondChanceTimerNumber>();
    number->txt = t;
    number->rt = rt;
    return o;
  };
}

void AddScreenPositionsAndWordings(Data& data) {
  Data::ScreenPositions& at = data.screenPositions;
  at.levelName = kLevelNameAt;
  at.tapToStartOverY = kStartOverY;
  at.tapToStartOverLowY = kStartOverLowY;
  at.countdownNumber = kCountdownAt;
  at.finishCoinsGap = kFinishCoinsGap;
  Data::Wordings& words = data.wordings;
  words.levelName = {"LEVEL ", "УРОВЕНЬ "};
  words.countdown = {"3", "2", "1"};
  words.countdownGo = {"GO!", "ВПЕРЕД!"};
}

}  // namespace sledrun
