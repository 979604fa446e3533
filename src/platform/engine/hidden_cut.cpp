// Taking out of the world's draw list what nearer opaque triangles paint over: a pass from the nearest
// piece to the farthest, keeping per pixel column how far up from the bottom edge the screen is already
// painted.
#include "platform/engine/hidden_cut.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace sledrun {
namespace {

// How far inside its edges a pixel's centre must lie to be taken as painted: the rasterizer snaps
// vertices to 1/256 of a pixel, and the cover must never claim a pixel an edge may leave out.
constexpr float kEdgeMargin = 1.0f / 32.0f;
// Only a triangle reaching at least this many rows into the cover is cut: a cut adds vertices, and
// a shallow one saves nothing.
constexpr float kMinCutRows = 8.0f;
// Two spans whose ends are this close are taken to meet on an edge their triangles share: the two
// computations of one edge's crossing differ by a rounding.
constexpr float kJoinSlack = 1.0f / 1024.0f;

// The first row whose pixel centre lies below y by the margin.
int FirstRowFrom(float y) { return static_cast<int>(std::ceil(y - 0.5f + kEdgeMargin)); }

PixelVertex Between(const PixelVertex& a, const PixelVertex& b, float t) {
  auto mix = [t](uint8_t p, uint8_t q) {
    return static_cast<uint8_t>(std::lround(static_cast<float>(p) + (static_cast<float>(q) - static_cast<float>(p)) * t));
  };
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a),
          a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

// Sized to n, each element value, its room grown by doubling as a push_back's is: vector::assign takes
// a block of exactly n, so every frame a triangle larger than the last would take a new one.
template <class T>
void Refill(std::vector<T>& v, size_t n, const std::type_identity_t<T>& value) {
  if (n > v.capacity()) v.reserve(std::max(n, 2 * v.capacity()));
  v.assign(n, value);
}

}  // namespace

bool HiddenCut::AddCover(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c) {
  // Left to right: the cross-section on a vertical line runs between the long edge l-r and one of the
  // short ones, l-m left of m and m-r right of it.
  const PixelVertex* p[3] = {&a, &b, &c};
  std::sort(p, p + 3, [](const PixelVertex* u, const PixelVertex* w) { return u->x < w->x; });
  const PixelVertex &l = *p[0], &m = *p[1], &r = *p[2];
  if (!(r.x > l.x)) return false;
  const float longSlope = (r.y - l.y) / (r.x - l.x);
  bool floating = false;
  // One part of the triangle: the columns whose line lies in [from, to], between the long edge and the
  // short edge through (sx, sy) with slope ss.
  auto part = [&](float from, float to, float sx, float sy, float ss) {
    for (int side = 0; side < 2; ++side) {
      // On a line just left or right of each column's centre: X = x + offset.
      const float offset = 0.5f + (side ? kEdgeMargin : -kEdgeMargin);
      const int x0 = std::max(0, static_cast<int>(std::ceil(from - offset)));
      const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(to - offset)));
      float* runs = (side ? coverRight_ : coverLeft_).data();
      // Both edges as lines in x, so that the loop is plain arithmetic.
      const float a1 = l.y + longSlope * (offset - l.x), a2 = sy + ss * (offset - sx);
      int lost = 0;
      for (int x = x0; x <= x1; ++x) {
        const float y1 = a1 + longSlope * static_cast<float>(x), y2 = a2 + ss * static_cast<float>(x);
        const float top = std::min(y1, y2), bottom = std::max(y1, y2);
        // A span that reaches the run below joins it; what floats above it hides nothing yet. Spans that
        // meet on an edge two triangles share leave no pixel between them, however near the edge it lies.
        const float run = runs[x];
        const int above = top < run, reaches = bottom >= run - kJoinSlack;
        runs[x] = (above & reaches) ? top : run;
        lost |= above & (reaches ^ 1);
      }
      floating = floating || lost;
    }
  };
  if (m.x > l.x) part(l.x, m.x, l.x, l.y, (m.y - l.y) / (m.x - l.x));
  if (r.x > m.x) part(m.x, r.x, m.x, m.y, (r.y - m.y) / (r.x - m.x));
  return floating;
}

bool HiddenCut::SegmentHidden(float ax, float ay, float bx, float by) const {
  if (ax > bx) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  const int x0 = std::max(0, static_cast<int>(std::floor(ax)) - 1);
  const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(bx)) + 1);
  for (int x = x0; x <= x1; ++x) {
    // The segment's highest point over the column and its neighbours.
    float lo = std::max(ax, static_cast<float>(x - 1)), hi = std::min(bx, static_cast<float>(x + 2));
    if (lo > hi) lo = hi = (static_cast<float>(x) < ax ? ax : bx);
    auto at = [&](float X) { return bx == ax ? std::min(ay, by) : ay + (by - ay) * (X - ax) / (bx - ax); };
    const float top = std::min(at(lo), at(hi));
    if (FirstRowFrom(top) - 2 < cover_[static_cast<size_t>(x)]) return false;
  }
  return true;
}

void HiddenCut::Decide(const RenderFrame& frame, const DrawPiece& piece) {
  const DrawBatch& batch = frame.batches[static_cast<size_t>(piece.batch)];
  const PixelVertex* v = frame.vertices.data() + batch.firstVertex;
  const int* idx = frame.indices.data() + piece.firstIndex;
  const int first = piece.firstIndex / 3, count = piece.indexCount / 3;
  bool anyCut = false;
  for (int i = 0; i < count; ++i) {
    const PixelVertex &a = v[idx[3 * i]], &b = v[idx[3 * i + 1]], &c = v[idx[3 * i + 2]];
    const size_t t = static_cast<size_t>(first + i);
    fate_[t] = kKeep;
    const int x0 = std::max(0, static_cast<int>(std::ceil(std::min({a.x, b.x, c.x}) - 0.5f - kEdgeMargin)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(std::max({a.x, b.x, c.x}) - 0.5f + kEdgeMargin)));
    if (x0 > x1) continue;
    const int cut = *std::max_element(cover_.begin() + x0, cover_.begin() + x1 + 1);
    cutRow_[t] = cut;
    if (cut >= height_) continue;
    // Its first row is conservatively low: the margin works against the drop here.
    if (FirstRowFrom(std::min({a.y, b.y, c.y})) - 1 >= cut) {
      fate_[t] = kDrop;
    } else if (!batch.texture && std::max({a.y, b.y, c.y}) - (static_cast<float>(cut) + 0.5f) >= kMinCutRows) {
      fate_[t] = kCut;
      anyCut = true;
    }
  }
  if (!anyCut) return;
  // A cut puts a new vertex on every edge that crosses the line, and the rasterizer's rounding may then
  // move the edge's pixels by one. That is allowed only where no one can see it: on an upright edge (the
  // new vertex lies exactly on it), on an edge hidden above the line too, or on an edge inside the piece
  // whose other triangle is cut at the same line (both get the same vertex, and the colour is continuous
  // across the edge). Until nothing changes, since a triangle that stays whole takes its neighbours along.
  edges_.clear();
  for (int i = 0; i < count; ++i)
    for (int e = 0; e < 3; ++e) {
      const auto p = static_cast<uint64_t>(idx[3 * i + e]), q = static_cast<uint64_t>(idx[3 * i + (e + 1) % 3]);
      edges_.push_back({std::min(p, q) << 32 | std::max(p, q), i});
    }
  std::sort(edges_.begin(), edges_.end(), [](const Edge& l, const Edge& r) { return l.key < r.key || (l.key == r.key && l.triangle < r.triangle); });
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < count; ++i) {
      const size_t t = static_cast<size_t>(first + i);
      if (fate_[t] != kCut) continue;
      const float line = static_cast<float>(cutRow_[t]) + 0.5f;
      bool ok = true;
      for (int e = 0; e < 3 && ok; ++e) {
        const int pi = idx[3 * i + e], qi = idx[3 * i + (e + 1) % 3];
        const PixelVertex &p = v[pi], &q = v[qi];
        if ((p.y <= line) == (q.y <= line) || p.x == q.x) continue;
        const PixelVertex& up = p.y <= line ? p : q;
        const PixelVertex& down = p.y <= line ? q : p;
        const float at = up.x + (down.x - up.x) * (line - up.y) / (down.y - up.y);
        if (SegmentHidden(up.x, up.y, at, line)) continue;
        const uint64_t key = static_cast<uint64_t>(std::min(pi, qi)) << 32 | static_cast<uint64_t>(std::max(pi, qi));
        const auto range = std::equal_range(edges_.begin(), edges_.end(), Edge{key, 0},
                                            [](const Edge& l, const Edge& r) { return l.key < r.key; });
        ok = range.second - range.first == 2;
        for (auto it = range.first; ok && it != range.second; ++it) {
          const size_t other = static_cast<size_t>(first + it->triangle);
          ok = fate_[other] == kCut && cutRow_[other] == cutRow_[t];
        }
      }
      if (!ok) {
        fate_[t] = kKeep;
        changed = true;
      }
    }
  }
}

void HiddenCut::Apply(RenderFrame& frame, const std::vector<DrawPiece>& pieces, Vec2 screen) {
  width_ = static_cast<int>(screen.x);
  height_ = static_cast<int>(screen.y);
  frame.opaqueCovers = false;
  if (width_ < 1 || height_ < 1) return;
  Refill(cover_, static_cast<size_t>(width_), height_);
  // Nothing painted yet: a span joins the bottom edge when it reaches past the last row's centre.
  const float bottomEdge = static_cast<float>(height_) - 0.5f + 2 * kEdgeMargin;
  Refill(coverLeft_, static_cast<size_t>(width_), bottomEdge);
  Refill(coverRight_, static_cast<size_t>(width_), bottomEdge);
  Refill(cutRow_, frame.indices.size() / 3, height_);
  Refill(fate_, frame.indices.size() / 3, kKeep);

  // Nearest first: each piece is measured against the cover of those drawn after it, then adds its own.
  for (size_t k = pieces.size(); k-- > 0;) {
    const DrawPiece& piece = pieces[k];
    Decide(frame, piece);
    const DrawBatch& batch = frame.batches[static_cast<size_t>(piece.batch)];
    if (batch.blend != BlendMode::Opaque) continue;
    const PixelVertex* v = frame.vertices.data() + batch.firstVertex;
    const int* idx = frame.indices.data() + piece.firstIndex;
    // A piece's triangles join the cover only through one another: lowest reaching first, then once more
    // for the odd one that leans on a triangle reaching less low.
    order_.clear();
    for (int i = 0; i + 2 < piece.indexCount; i += 3)
      order_.push_back({std::max({v[idx[i]].y, v[idx[i + 1]].y, v[idx[i + 2]].y}), i});
    std::sort(order_.begin(), order_.end(), [](const auto& l, const auto& r) { return l.first > r.first; });
    float minX = static_cast<float>(width_), maxX = 0;
    for (auto& [bottom, i] : order_) {
      const PixelVertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
      // Once more below for what leans on a triangle that reaches less low.
      if (!AddCover(a, b, c)) i = -1;
      minX = std::min({minX, a.x, b.x, c.x});
      maxX = std::max({maxX, a.x, b.x, c.x});
    }
    for (const auto& [bottom, i] : order_)
      if (i >= 0) AddCover(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
    // A pixel centre painted on both sides, a little off it, is painted whatever the rasterizer's rounding
    // (by one triangle, or by two that share the edge between them).
    const int x0 = std::max(0, static_cast<int>(minX) - 1), x1 = std::min(width_ - 1, static_cast<int>(maxX) + 1);
    for (int x = x0; x <= x1; ++x) {
      const size_t i = static_cast<size_t>(x);
      cover_[i] = std::clamp(FirstRowFrom(std::max(coverLeft_[i], coverRight_[i])), 0, height_);
    }
  }
  frame.opaqueCovers = std::all_of(cover_.begin(), cover_.end(), [](int row) { return row <= 0; });

  // Drawing order again, each batch's vertices with the cuts' new ones after them.
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  size_t next = 0;
  for (size_t bi = 0; bi < frame.batches.size(); ++bi) {
    const DrawBatch& old = frame.batches[bi];
    DrawBatch batch = old;
    batch.firstVertex = static_cast<int>(vertices_.size());
    batch.firstIndex = static_cast<int>(indices_.size());
    vertices_.insert(vertices_.end(), frame.vertices.begin() + old.firstVertex,
                     frame.vertices.begin() + old.firstVertex + old.vertexCount);
    for (; next < pieces.size() && pieces[next].batch == static_cast<int>(bi); ++next) {
      const DrawPiece& piece = pieces[next];
      const int* idx = frame.indices.data() + piece.firstIndex;
      for (int i = 0; i + 2 < piece.indexCount; i += 3) {
        const size_t tri = static_cast<size_t>((piece.firstIndex + i) / 3);
        const int t[3] = {idx[i], idx[i + 1], idx[i + 2]};
        if (fate_[tri] == kDrop) continue;  // every pixel of it is painted over
        if (fate_[tri] == kKeep) {
          indices_.insert(indices_.end(), t, t + 3);
          continue;
        }
        // Keep what lies above the line: a triangle or a quad. The rows above the cover are a pixel or
        // more above the line, so none of them changes hands.
        const float line = static_cast<float>(cutRow_[tri]) + 0.5f;
        int poly[4], n = 0;
        for (int e = 0; e < 3; ++e) {
          const int ci = t[e], ni = t[(e + 1) % 3];
          const PixelVertex cur = vertices_[static_cast<size_t>(batch.firstVertex + ci)];
          const PixelVertex nxt = vertices_[static_cast<size_t>(batch.firstVertex + ni)];
          if (cur.y <= line) poly[n++] = ci;
          if ((cur.y <= line) != (nxt.y <= line)) {
            // From the lower index, so that the triangle on the edge's other side makes the same vertex.
            const PixelVertex& from = ci < ni ? cur : nxt;
            const PixelVertex& to = ci < ni ? nxt : cur;
            vertices_.push_back(Between(from, to, (line - from.y) / (to.y - from.y)));
            poly[n++] = static_cast<int>(vertices_.size()) - 1 - batch.firstVertex;
          }
        }
        for (int f = 1; f + 1 < n; ++f) indices_.insert(indices_.end(), {poly[0], poly[f], poly[f + 1]});
      }
    }
    batch.vertexCount = static_cast<int>(vertices_.size()) - batch.firstVertex;
    batch.indexCount = static_cast<int>(indices_.size()) - batch.firstIndex;
    if (batch.indexCount == 0) {
      vertices_.resize(static_cast<size_t>(batch.firstVertex));
      continue;
    }
    batches_.push_back(batch);
  }
  frame.vertices.swap(vertices_);
  frame.indices.swap(indices_);
  frame.batches.swap(batches_);
}

}  // namespace sledrun
