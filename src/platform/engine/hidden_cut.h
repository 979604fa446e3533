// HiddenCut: takes out of a frame's world what nearer opaque triangles paint over anyway. A software
// rasterizer pays for every pixel it fills, and most of the sky and the far rows lie behind the hills and
// the road; a GPU's depth test is not to be had through a 2D renderer.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/draw_list.h"

namespace sledrun {

// The triangles one renderer added to the frame: a run inside one batch.
struct DrawPiece {
  int batch = 0;
  int firstIndex = 0;  // into the frame's indices
  int indexCount = 0;
};

class HiddenCut {
 public:
  // Drops every triangle of frame whose pixels are all painted over by opaque pieces drawn after it, and
  // cuts large untextured ones off under the line where that cover begins; sets frame.opaqueCovers when
  // the opaque world paints every pixel of the screen. pieces: in drawing order, as added.
  void Apply(RenderFrame& frame, const std::vector<DrawPiece>& pieces, Vec2 screen);

  // For each pixel column, the first row of the run down to the bottom edge that the opaque pieces
  // seen so far paint (the screen's height where none does); valid after Apply.
  const std::vector<int>& cover() const { return cover_; }

 private:
  // Adds an opaque triangle's spans that join the cover; whether some did not, floating above it.
  bool AddCover(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c);
  // Whether every pixel within a pixel of the segment is painted by the cover.
  bool SegmentHidden(float ax, float ay, float bx, float by) const;
  // Decides, against the cover of the pieces nearer than it, what becomes of each triangle of a piece.
  void Decide(const RenderFrame& frame, const DrawPiece& piece);

  enum Fate : uint8_t { kKeep, kDrop, kCut };
  struct Edge {
    uint64_t key;  // its two vertex indices, the lower first
    int triangle;  // in the piece
  };

  int width_ = 0, height_ = 0;
  std::vector<int> cover_;
  // On lines just either side of each column's centre: the top of the span down to the bottom edge that
  // the opaque pieces seen so far paint, in pixels.
  std::vector<float> coverLeft_, coverRight_;
  std::vector<int> cutRow_;  // per triangle of the frame: the first row nearer pieces paint in all its columns
  std::vector<Fate> fate_;   // per triangle of the frame
  std::vector<Edge> edges_;  // scratch of one piece
  std::vector<std::pair<float, int>> order_;  // scratch of one piece: its triangles by how low they reach
  std::vector<PixelVertex> vertices_;
  std::vector<int> indices_;
  std::vector<DrawBatch> batches_;
};

}  // namespace sledrun
