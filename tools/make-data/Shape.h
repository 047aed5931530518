// Plane shapes as signed distance functions in pixels: negative inside,
// positive outside, |d| the distance to the outline (exact for the
// primitives, a close bound for the combinations). Painting turns the
// distance into anti-aliased coverage.
#pragma once

#include <functional>

namespace make_data {

struct Bounds {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;

  Bounds Grown(float margin) const {
    return {left - margin, top - margin, right + margin, bottom + margin};
  }
};

class Shape {
 public:
  using Distance = std::function<float(float x, float y)>;

  Shape(Distance distance, Bounds bounds)
      : distance_(std::move(distance)), bounds_(bounds) {}

  static Shape Circle(float cx, float cy, float radius);
  // The band of the given width centred on a circle of the given radius.
  static Shape Ring(float cx, float cy, float radius, float width);
  // Regular polygon with its corners on a circle; a corner points at
  // `rotation` radians (0: to the right, positive: clockwise on screen).
  static Shape Polygon(float cx, float cy, float radius, int sides,
                       float rotation);
  // A stroke of the given width with round caps.
  static Shape Segment(float x0, float y0, float x1, float y1, float width);

  float DistanceAt(float x, float y) const { return distance_(x, y); }
  const Bounds& bounds() const { return bounds_; }

  // The band of the given width centred on this shape's outline.
  Shape Outline(float width) const;
  // Moved by (dx, dy).
  Shape Translated(float dx, float dy) const;

  friend Shape Union(const Shape& a, const Shape& b);

 private:
  Distance distance_;
  Bounds bounds_;
};

}  // namespace make_data
