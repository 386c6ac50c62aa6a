#pragma once

#include <algorithm>
#include <vector>

#include "builder/art/clay/Model.h"

namespace content::art {

/// A parallel projection onto a grid: each axis is what one of the results gains for a step through the model.
struct Projection {
  Vec3 right, down, nearer;

  Vec3 operator()(Vec3 point) const { return {right.dot(point), down.dot(point), nearer.dot(point)}; }
  /// The point of the model that is projected there.
  Vec3 back(Vec3 projected) const;
  Projection magnified(double factor) const { return {right * factor, down * factor, nearer}; }
  Box bounds(const Model& model, int margin) const;
};

/// For each point of a grid, the nearest of the triangles that cover it.
class DepthMap {
 public:
  struct Sample {
    float depth = -1e9f;  ///< Larger is nearer.
    int triangle = kNone;
  };
  static constexpr int kNone = -1;

  DepthMap(const Projection& projection, Box box);

  /// Hides whatever is drawn below z = 0.
  void drawGround();
  /// The model's triangles are numbered from `firstNumber`.
  void draw(const Model& model, int firstNumber = 0);

  /// Counted from the top left of the box; beyond an edge, the sample on the edge.
  const Sample& at(int x, int y) const {
    return samples_[std::clamp(y, 0, box_.height - 1) * box_.width + std::clamp(x, 0, box_.width - 1)];
  }
  /// Where a point of the model falls, in the numbers that `at` takes.
  Vec3 locate(Vec3 point) const { return projection_(point) - corner(); }
  /// The point of the model that a sample shows.
  Vec3 pointAt(int x, int y) const { return origin_ + stepX_ * x + stepY_ * y + stepDepth_ * at(x, y).depth; }

 private:
  Vec3 corner() const { return {box_.x + 0.5, box_.y + 0.5, 0}; }
  void fill(std::array<Vec3, 3> corners, int number);

  Projection projection_;
  Box box_;
  Vec3 origin_, stepX_, stepY_, stepDepth_;
  std::vector<Sample> samples_;
};

}  // namespace content::art
