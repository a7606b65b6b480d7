// Flat quads that the renderer draws over the scene, in the order given: what the interface hands
// over each frame (its images and texts). Corners are in clip space, so that a quad may lie on the
// screen or stand in the world (a label painted on the floor, a number on a block): a world quad is
// depth-tested against the scene already drawn, so the scene's solids in front of it hide it, but
// it writes no depth, so quads never hide one another and blend in order. Screen quads lie on top
// of everything. Drawn by RenderSystem::DrawQuads.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/vector.h"

namespace snake {

class QuadMaterial;
class Texture;

// Ellipse: the rectangle's inscribed ellipse. Rounded: the rectangle with its corners rounded by
// `corner` (the radius as shares of the width and the height), its bottom `lip` (a share of the
// height) darker and its face lighter towards the top: a button that looks pressable.
enum class QuadShape { Rectangle = 0, Ellipse = 1, Rounded = 2 };

struct Quad {
  Vector4 clip[4];   // bottom-left, bottom-right, top-right, top-left
  Vector2 uv[4];     // texture coordinates at the corners
  Vector2 local[4];  // position in the item's whole rectangle, 0 to 1 (for the shape and shaders)
  Color color = Color::White();
  std::shared_ptr<const Texture> texture;  // none: the colour alone
  QuadShape shape = QuadShape::Rectangle;
  Vector2 corner;  // Rounded: corner radius as shares of the rectangle's width and height
  float lip = 0;   // Rounded: share of the height at the bottom drawn darker
  const QuadMaterial* material = nullptr;  // none: the built-in material; must outlive the draw
  bool inWorld = false;                    // depth-tested against the scene
};

// Kept from frame to frame, so that a steady frame allocates nothing.
class QuadList {
 public:
  void Clear() { quads_.clear(); }
  void Add(Quad quad) { quads_.push_back(std::move(quad)); }
  const std::vector<Quad>& Quads() const { return quads_; }
  bool Empty() const { return quads_.empty(); }

 private:
  std::vector<Quad> quads_;
};

}  // namespace snake
