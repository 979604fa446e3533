// The run-flow half of GameController, after a crash: the second-chance offer, starting over, and the
// second chance itself with its obstacle scan, countdown and push.
#include <algorithm>
#include <cmath>
#include <string>

#include "camera/camera_controller.h"
#include "camera/camera_follow.h"
#include "core/data.h"
#include "core/layers.h"
#include "run/game_controller.h"
#include "core/globals.h"
#include "ui/second_chance_timer_number.h"
#include "core/state.h"
#include "level/level.h"
#include "level/parallaxer.h"
#include "platform/engine/camera.h"
#include "platform/engine/circle_collider.h"
#include "platform/engine/collider.h"
#include "platform/engine/event_log.h"
#include "platform/engine/image.h"
#include "platform/engine/material.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/log.h"
#include "player/bird.h"
#include "player/player.h"
#include "ui/lang.h"
#include "ui/menu.h"
#include "util/sys.h"

namespace sledrun {
namespace {

constexpr float kLeadIn = 2;
constexpr float kOfferTime = 5;
constexpr int kScanProbes = 15;
constexpr float kProbeHeight = 1000;
constexpr float kProbeLength = 100000;
constexpr float kFinishMargin = 5;  // how far before the finish line a rider restarts at the latest
constexpr int kCliffSearch = 40;    // units searched past a cliff for its road: a gap and then some
constexpr float kSledLength = 2.5f;  // road a restarted rider needs behind its restart point
constexpr float kPushForce = 150;
constexpr float kPushUntilSpeed = 18;

float Now(const Component& c) { return static_cast<float>(c.time().time); }

// How far the rider's running gear reaches below its origin along up: the restart point is on the
// surface, and the rider must stand on it, not sit half inside it.
float DepthBelowOrigin(const Player& player, Vec2 up) {
  const Object* gear = player.collidersGame.get();
  if (!gear) return 0;
  const Vec3 origin = player.gameObject().position();
  float lowest = 0;
  for (const CircleCollider* c : gear->GetComponentsInChildren<CircleCollider>(true)) {
    const Vec3 centre = c->gameObject().TransformPoint({c->offset->x, c->offset->y, 0});
    const float scale = std::fabs(c->gameObject().lossyScale().y);
    lowest = std::min(lowest, (centre.x - origin.x) * up.x + (centre.y - origin.y) * up.y - c->radius * scale);
  }
  return -lowest;
}


}  // namespace

Sequence GameController::SecondChanceCoroutine() {
  Globals& g = Globals::Of(scene());
  Menu& menu = *g.menu;
  CameraController& cc = *g.cameraController;
  Object& camObject = cc.gameObject();
  Camera* camera = camObject.GetComponent<Camera>();
  const float start = Now(*this) + kLeadIn;
  Image& plane = *menu.img_FadePlane;
  Rgba cover = g.currentPalette->road;
  cover.a = 0;
  plane.gameObject().SetActive(true);
  plane.color = cover;
  const float o0 = camera ? camera->orthographicSize : CameraFollow::kRunOverZoom;
  const Ref<Rigidbody> target = cc.target;
  scene().time().timeScale = 1;
  bool shown = false;

  for (;;) {
    const float dt = time().deltaTime;
    if (const Rigidbody* t = target.get()) {
      const Vec3 at = camObject.position();
      camObject.SetPosition(CameraFollow::Step(at, t->position(), t->velocity(), dt, CameraFollow::Mode::runOver));
    }
    const float now = Now(*this);
    const float p = (now - start) / kOfferTime;
    if (Image* ring = menu.img_LoadIndicator_SecondChance.get(); ring && ring->material) ring->material->SetFloat("_Fade", p);
    if (camera) camera->orthographicSize = Sys::Lerp(o0, CameraFollow::kRunOverZoom, p);
    // The crashed sled slows to a stop over the two seconds after the crash.
    if (Player* player = g.player.get())
      if (Rigidbody* body = player->rb.get()) body->linearDamping = Sys::Lerp(0, 1, (now - start + kLeadIn) / 2);
    if (p >= 0) {
      if (!shown) {
        shown = true;
        menu.ShowScreen(menu.scr_GameOver.get());
        menu.HideScreen(menu.scr_CoinsLabel.get());
      }
      plane.color = cover;
    }
    if (p >= 1) {
      cor_GameOver = StartNamed("GameOverCoroutine", GameOverCoroutine(0));
      menu.HideScreen(menu.scr_GameOver.get());
      co_return;
    }
    co_await WaitFrame();
  }
}

void GameController::SkipSecondChance() {
  cor_SecondChance.Stop();
  Menu& menu = *Globals::Of(scene()).menu;
  menu.StartSequence(menu.HideScreenCoroutine(menu.scr_GameOver, 0, 0));
  cor_GameOver = StartNamed("GameOverCoroutine", GameOverCoroutine(0));
}

void GameController::SecondChanceContinue() {
  cor_SecondChanceContinue = StartNamed("SecondChanceContinueCoroutine", SecondChanceContinueCoroutine());
  isSecondChance = true;
}

void GameController::SecondChanceRestartPoint(Vec2& point, Vec2& up) const {
  Globals& g = Globals::Of(scene());
  const float finishPosX = g.currentLevel ? g.currentLevel->finishPosX : crashPos.x + 1000;
  auto probe = [&](float x) {
    return Physics2D::Raycast(scene(), {x, kProbeHeight}, {0, -1}, kProbeLength, hitMaskStone);
  };
  float a = crashPos.x, c = a + 1;
  float dir = 1;
  // Every pass either ends the scan or moves past an obstacle or turns back once; the bound only stops
  // a road paved with obstacles from holding the frame.
  for (int pass = 0; pass < 1000; ++pass) {
    bool again = false;
    for (int k = 0; k < kScanProbes && !again; ++k) {
      const float x = a + static_cast<float>(k) * dir;
      const RaycastHit hit = probe(x);
      if (x > finishPosX) {
        if (dir < 0) break;  // already going back from beyond the line: nothing left to turn from
        dir = -1;
        again = true;
      } else if (hit && hit.collider->gameObject().layer == Layers::kObstacle) {
        a += static_cast<float>(k + 1) * dir;
        c = dir > 0 ? a + 2 : a - 15;
        LogLine("second chance: obstacle at " + std::to_string(x));
        again = true;
      }
    }
    if (!again) break;
  }
  // Never past the line: an obstacle near it may have pushed the scan beyond.
  const float last = finishPosX - kFinishMargin;
  a = std::min(a, last);
  c = std::min(c, last);
  // The commonest crash is short of a gap's far side, where the first surface is the cliff's sloped
  // top below the road's edge: the rider restarts on that road instead, with the whole sled on it.
  auto onRoad = [&](float x) {
    const RaycastHit h = probe(x);
    return h && h.collider->gameObject().tag != Tags::kCliff;
  };
  const bool offRoad = !onRoad(c) || !onRoad(c - kSledLength);
  for (int step = 0; offRoad && step < kCliffSearch && c + 1 <= last; ++step) {
    c += 1;
    if (onRoad(c) && onRoad(c - kSledLength)) break;
  }
  if (const RaycastHit hit = probe(c)) {
    point = hit.point;
    up = hit.normal;
  } else {
    point = {a, crashPos.y};
    up = {0, 1};
  }
}

Object* GameController::ShowSecondChanceNumber(const char* text) {
  Globals& g = Globals::Of(scene());
  Menu& menu = *g.menu;
  Object* o = scene().Instantiate(g.data->pfb_SecondChanceNum, Vec3{}, 0.0f);
  auto* number = o->GetComponent<SecondChanceTimerNumber>();
  SLEDRUN_CHECK(number, "a countdown number's template carries its SecondChanceTimerNumber");
  number->txt->text = text;
  o->SetParent(menu.scr_Game.get(), true);
  number->rt->SetAnchoredPosition(g.data->screenPositions.countdownNumber);
  // The size of its first animated frame, until that frame comes.
  o->SetLocalScale({0.3f, 0.3f, 1});
  if (EventLog* events = scene().services().events; events && events->enabled())
    events->Emit(EventLog::Line("countdown").Str("text", text));
  return o;
}

Sequence GameController::SecondChanceContinueCoroutine() {
  Globals& g = Globals::Of(scene());
  const float start = Now(*this);
  cor_SecondChance.Stop();
  Menu& menu = *g.menu;
  menu.btn_RewardedSecondChance->SetActive(false);
  MoveStartOverText(g.data->screenPositions.tapToStartOverY);
  menu.HideScreen(menu.scr_GameOver.get());
  menu.ShowScreen(menu.scr_Game.get());
  menu.ShowScreen(menu.scr_CoinsLabel.get());
  DestroyRider();
  // A knocked-down bird lying on the road would meet the fresh rider; out of the world before the
  // restart point is probed, freed at the end of the frame.
  for (Object* child : g.currentLevel->cloudsContainer->children()) {
    const Bird* bird = child->GetComponent<Bird>();
    if (bird && bird->isShotDown) {
      child->SetActive(false);
      scene().Destroy(child);
    }
  }

  Vec2 point, up;
  SecondChanceRestartPoint(point, up);
  const Ref<Player> player = CreatePlayer(g.charID, point);
  Parallaxer::ResetPositions(scene());
  Object& riderObject = player->gameObject();
  riderObject.SetUp(up);
  const float lift = DepthBelowOrigin(*player, up);
  const Vec3 at = riderObject.position();
  riderObject.SetPosition({at.x + up.x * lift, at.y + up.y * lift, at.z});
  player->rb->SetSimulated(false);

  const Data::Wordings& words = g.data->wordings;
  int n = 0;
  for (;;) {
    const float s = Now(*this) - start;
    if (s >= 0 && n == 0) {
      ShowSecondChanceNumber(words.countdown[0].c_str());
      n = 1;
    }
    if (s >= 1 && n == 1) {
      ShowSecondChanceNumber(words.countdown[1].c_str());
      n = 2;
    }
    if (s >= 2 && n == 2) {
      ShowSecondChanceNumber(words.countdown[2].c_str());
      n = 3;
    }
    if (s >= 3 && n == 3) {
      // The event stream reports the English wording; the player reads the device's.
      Object* go = ShowSecondChanceNumber(words.countdownGo.eng.c_str());
      Lang* lang = go->AddComponent<Lang>();
      lang->eng = words.countdownGo.eng;
      lang->rus = words.countdownGo.rus;
      lang->Init();
      // A restart or a crash would have stopped this sequence: the rider is the one it placed.
      Rigidbody& body = *player->rb;
      body.SetSimulated(true);
      body.SetVelocity({0.1f, 0});
      g.SetGameState(State::game);
      break;
    }
    co_await WaitFrame();
  }

  // Downhill along the road until the rider is fast again.
  for (;;) {
    Player* p = player.get();
    Rigidbody* body = p ? p->rb.get() : nullptr;
    if (!body) co_return;
    const Vec3 at = p->gameObject().position();
    const RaycastHit hit = Physics2D::Raycast(scene(), {at.x, at.y + 10}, {0, -1}, kProbeLength, hitMaskGround);
    const Vec2 normal = hit ? hit.normal : Vec2{};
    if (p->isGrounded) body->AddForce(kPushForce * Vec2{normal.y, -normal.x});
    if (body->velocity().x > kPushUntilSpeed) co_return;
    co_await WaitFrame();
  }
}

}  // namespace sledrun
