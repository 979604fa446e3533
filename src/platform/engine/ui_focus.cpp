// Keeping, moving and reporting the focus among a canvas's live controls.
#include "platform/engine/ui_focus.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/event_log.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"

namespace sledrun {
namespace {

// What cannot be seen cannot take the focus.
constexpr float kInvisibleAlpha = 0.001f;
// Controls whose tops lie within this share of the screen's height count as one row.
constexpr float kRowShare = 0.05f;
// A move weighs the sideways distance this much more than the distance along it, so that the nearest
// control in line wins over a nearer one off to the side.
constexpr float kSidewaysWeight = 2.0f;
// A toggle's other face sits within this many pixels of where the first one was.
constexpr float kSamePlace = 2.0f;

UiRect RectOf(const Button& b) { return b.gameObject().GetComponent<RectTransform>()->ScreenRect(); }

// Whether a finger could press it: a tap at its centre or near one of its corners would reach it, not
// something drawn over it (a tooltip's backdrop over the run's pause control).
bool Reachable(const UiRouter& router, Button& b) {
  const UiRect r = RectOf(b);
  for (const Vec2 at : {Vec2{0, 0}, Vec2{-0.25f, -0.25f}, Vec2{0.25f, -0.25f}, Vec2{-0.25f, 0.25f}, Vec2{0.25f, 0.25f}})
    if (router.ControlAt(r.pos + Vec2{at.x * r.size.x, at.y * r.size.y}) == &b) return true;
  return false;
}

}  // namespace

const std::vector<Button*>& UiFocus::Candidates() const {
  std::vector<Button*>& out = candidates_;
  out.clear();
  canvas_.Visit([&](Object& o, const GroupState& group) {
    if (!group.blocksRaycasts || !group.interactable || group.alpha <= kInvisibleAlpha) return;
    auto* b = o.GetComponent<Button>();
    if (b && b->enabled && b->IsInteractable() && o.GetComponent<RectTransform>()) out.push_back(b);
  });
  std::erase_if(out, [&](Button* b) { return !Reachable(canvas_.router(), *b); });
  const float row = canvas_.screenSize().y * kRowShare;
  auto rowOf = [&](const Button* b) {
    const UiRect r = RectOf(*b);
    return std::floor(-(r.pos.y + r.size.y * 0.5f) / row);
  };
  // A stable order (ties keep the drawing order) without the buffer std::stable_sort takes.
  placed_.clear();
  for (size_t i = 0; i < out.size(); ++i) placed_.emplace_back(i, out[i]);
  std::sort(placed_.begin(), placed_.end(), [&](const auto& pa, const auto& pb) {
    const Button* a = pa.second;
    const Button* b = pb.second;
    const float ra = rowOf(a), rb = rowOf(b);
    if (ra != rb) return ra < rb;
    const float la = RectOf(*a).pos.x - RectOf(*a).size.x * 0.5f, lb = RectOf(*b).pos.x - RectOf(*b).size.x * 0.5f;
    if (la != lb) return la < lb;
    return pa.first < pb.first;
  });
  for (size_t i = 0; i < out.size(); ++i) out[i] = placed_[i].second;
  return out;
}

Button* UiFocus::Fallback(const std::vector<Button*>& candidates) const {
  if (candidates.empty()) return nullptr;
  if (hadFocus_) {
    for (Button* b : candidates) {
      const Vec2 d = RectOf(*b).pos - lastCentre_;
      if (std::abs(d.x) <= kSamePlace && std::abs(d.y) <= kSamePlace) return b;
    }
  }
  for (Button* b : candidates)
    if (b->firstFocus) return b;
  return candidates.front();
}

Button* UiFocus::Step(const std::vector<Button*>& candidates, Input::Move move) const {
  Button* from = focused_.get();
  const auto at = std::find(candidates.begin(), candidates.end(), from);
  if (at == candidates.end()) return from;
  const auto n = static_cast<long>(candidates.size());
  const long i = at - candidates.begin();
  if (move == Input::Move::Next) return candidates[static_cast<size_t>((i + 1) % n)];
  if (move == Input::Move::Previous) return candidates[static_cast<size_t>((i + n - 1) % n)];
  // The nearest control that way, weighing the sideways distance more; none that way keeps the focus.
  const Vec2 c = RectOf(*from).pos;
  Vec2 axis{0, 0};
  if (move == Input::Move::Up) axis = {0, 1};
  if (move == Input::Move::Down) axis = {0, -1};
  if (move == Input::Move::Left) axis = {-1, 0};
  if (move == Input::Move::Right) axis = {1, 0};
  Button* best = from;
  float bestScore = 0;
  for (Button* b : candidates) {
    if (b == from) continue;
    const Vec2 d = RectOf(*b).pos - c;
    const float along = d.x * axis.x + d.y * axis.y;
    if (along <= kSamePlace) continue;
    const float sideways = std::abs(d.x * axis.y - d.y * axis.x);
    const float score = along + kSidewaysWeight * sideways;
    if (best == from || score < bestScore) {
      best = b;
      bestScore = score;
    }
  }
  return best;
}

void UiFocus::Update(const std::vector<Input::Move>& moves, bool buttonUsed, bool pointerUsed) {
  const std::vector<Button*>& candidates = Candidates();
  if (std::find(candidates.begin(), candidates.end(), focused_.get()) == candidates.end())
    focused_ = Fallback(candidates);
  if (pointerUsed) visible_ = false;
  if (focused_ && (!moves.empty() || buttonUsed)) {
    // The first move only shows where the focus is; the ones after it move it.
    const bool wasVisible = visible_;
    visible_ = true;
    for (size_t i = wasVisible ? 0 : 1; i < moves.size(); ++i) focused_ = Step(candidates, moves[i]);
  }
  if (Button* b = focused_.get()) {
    lastCentre_ = RectOf(*b).pos;
    hadFocus_ = true;
  }
  Report();
}

void UiFocus::Clear() {
  focused_.reset();
  hadFocus_ = false;
  visible_ = false;
  Report();
}

void UiFocus::Report() {
  const std::string now = visible() ? focused_->gameObject().name : "";
  if (now == reported_) return;
  reported_ = now;
  if (EventLog* events = canvas_.scene().services().events; events && events->enabled())
    events->Emit(EventLog::Line("focus").Str("name", now));
}

}  // namespace sledrun
