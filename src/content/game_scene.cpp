// The scene author's layout of the start-up objects.
#include "content/game_scene.h"

#include "content/level_templates.h"
#include "content/materials.h"
#include "content/palettes.h"
#include "content/rider_templates.h"
#include "content/screens.h"
#include "content/sound_content.h"
#include "content/sound_library.h"
#include "audio/forest_sound_controller.h"
#include "camera/camera_controller.h"
#include "core/data.h"
#include "run/game_controller.h"
#include "core/globals.h"
#include "run/init.h"
#include "level/level_builder.h"
#include "level/ridged_noise.h"
#include "level/wave_generator.h"
#include "platform/engine/camera.h"
#include "platform/engine/material.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/physics2d.h"
#include "platform/input.h"
#include "rewards/ads_controller.h"
#include "rewards/analytics_init.h"
#include "theme/bg_color_switcher.h"
#include "theme/color_customization.h"
#include "theme/sun_flare.h"
#include "ui/menu.h"

namespace sledrun {
namespace {

constexpr float kCameraMinimumAspect = 1.0f;
// The finish screen's advertisement unit; a network's provider would be given its own identifier here.
constexpr char kExtraCoinsAdUnit[] = "sledrun-finish-extra-coins";

Object* BuildRoots(Scene& scene) {
  Globals& g = Globals::Of(scene);
  Object* globals = scene.CreateObject("Globals");
  globals->AddComponent<Init>();

  Object* controller = scene.CreateObject("GameController");
  Data* data = controller->AddComponent<Data>();
  data->colorizedMaterials = CreateColorizedMaterials();
  data->paletteSet = CreatePaletteSets();
  data->phMat_NullFriction = CreateNullFrictionMaterial();
  const SoundLibrary& sounds = Sounds();
  AddLevelTemplates(*data, sounds.finish, {sounds.birdPain, sounds.birdFlap, sounds.footsteps});
  g.data = data;
  g.forestSoundController = BuildSoundContent(scene, *data)->GetComponent<ForestSoundController>();
  AddRiderTemplates(*data);
  AddInterfaceTemplates(*data);
  AddScreenPositionsAndWordings(*data);

  Object* waves = scene.CreateObject("WaveGenerator");
  auto* waveGenerator = waves->AddComponent<WaveGenerator>();
  waveGenerator->mat_roadGradient = data->colorizedMaterials.mat_RoadGradient;
  waveGenerator->mat_roadGradientForeground = data->colorizedMaterials.mat_RoadGradientForeground;
  waveGenerator->physMat = CreateRoadPhysicsMaterial();
  // The road's noise as a picture, beside the generator whose noise it is. Nothing in the game shows
  // it, so its renderer stays off; it is there for whoever inspects the scene.
  Object* noise = scene.CreateObject("RidgedNoise", waves);
  auto* noiseRenderer = noise->AddComponent<SpriteRenderer>();
  noiseRenderer->sharedMaterial = std::make_shared<Material>(MaterialKind::Sprite, "RidgedNoise");
  noiseRenderer->size = {RidgedNoise::kWidth / 100.0f, 1};
  noiseRenderer->enabled = false;
  noise->AddComponent<RidgedNoise>();

  Object* colors = scene.CreateObject("ColorCustomization");
  auto* cc = colors->AddComponent<ColorCustomization>();
  cc->data = data;
  auto* browser = colors->AddComponent<BgColorSwitcher>();

  auto* gameController = controller->AddComponent<GameController>();
  auto* levelBuilder = controller->AddComponent<LevelBuilder>();
  levelBuilder->waveGenerator = waveGenerator;
  gameController->levelBuilder = levelBuilder;
  gameController->cc = cc;
  auto* menu = controller->AddComponent<Menu>();
  g.gameController = gameController;
  g.run = gameController;
  g.menu = menu;

  // The camera looks along +z from in front of everything; the run flow moves it, z stays -10.
  Object* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->SetPosition({0, 0, -10});
  // A portrait phone sees at least as wide as it is high, so the road ahead stays in view; landscape
  // screens see as the views were authored.
  cameraObject->AddComponent<Camera>()->minimumAspect = kCameraMinimumAspect;
  auto* cameraController = cameraObject->AddComponent<CameraController>();
  Object* sky = MakeSkyBackdropTemplate(data->colorizedMaterials)(scene);
  // Under the camera, so it fills every view; 110 in front of a camera at -10 keeps it at z = 100.
  sky->SetParent(cameraObject, false);
  sky->SetLocalPosition({0, 0, 110});
  cameraController->backgroundGradient = sky;
  data->colorizedMaterials.sunFlare = MakeSky(scene, cameraObject, data->colorizedMaterials)->GetComponent<SunFlare>();
  g.cameraController = cameraController;

  Object* services = scene.CreateObject("AdsController");
  auto* ads = services->AddComponent<AdsController>();
  ads->extraCoinsUnitId = kExtraCoinsAdUnit;
  services->AddComponent<AnalyticsInit>();
  Object* canvas = BuildScreens(scene, *menu, *gameController, *ads, *data);
  cameraController->playerButtons_Container = menu->playerButtons_Container;
  if (const Input* input = scene.services().input; input && input->DevKeysOn())
    BuildPaletteBrowser(scene, canvas, *browser, *data);
  return globals;
}

}  // namespace

void BuildGameScene(Scene& scene) { scene.Instantiate(BuildRoots); }

}  // namespace sledrun
