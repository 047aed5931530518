// Distance functions of the primitives and their combinations.
#include "make-data/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace make_data {

// Makes plane shapes by pairing a distance function with a box around the area it covers. Circle,
// Polygon and Segment compute distance from geometry, while Outline, Translated and Union wrap
// existing functions, so a query on a combined shape runs through nested calls. The wrapped
// functions are captured by value, so a result outlives the shapes it came from. Each operation
// updates the box along with the function.
Shape Shape::Circle(float cx, float cy, float radius) {
  return Shape(
      [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; },
      {cx - radius, cy - radius, cx + radius, cy + radius});
}

// With radius 10 and width 4 the band runs from 8 to 12, and Outline grows the box by 2 to match.
Shape Shape::Ring(float cx, float cy, float radius, float width) {
  return Circle(cx, cy, radius).Outline(width);
}

Shape Shape::Polygon(float cx, float cy, float radius, int sides,
                     float rotation) {
  const float sector =
      2.0f * std::numbers::pi_v<float> / static_cast<float>(sides);
  // Distance from the centre to the middle of an edge; for a square of radius 10 it is 10 * cos(45
  // degrees), about 7.07.
  const float apothem = radius * std::cos(sector * 0.5f);
  // Distance to the nearest edge's line, folded into one sector; near the
  // corners this underestimates slightly, which only softens them.
  auto distance = [=](float x, float y) {
    const float dx = x - cx;
    const float dy = y - cy;
    const float angle = std::atan2(dy, dx) - rotation;
    // floor also folds negative angles correctly, leaving a range of half a sector either side of
    // an edge's middle. For that square, a point 10 away at `rotation` folds to -45 degrees and
    // gives 7.07 - 7.07 = 0, the corner.
    const float local =
        angle - sector * std::floor(angle / sector) - sector * 0.5f;
    return std::hypot(dx, dy) * std::cos(local) - apothem;
  };
  return Shape(distance, {cx - radius, cy - radius, cx + radius, cy + radius});
}

Shape Shape::Segment(float x0, float y0, float x1, float y1, float width) {
  const float half = width * 0.5f;
  const float ex = x1 - x0;
  const float ey = y1 - y0;
  // Avoids dividing by zero when both ends coincide; the stroke is then a disc of radius `half`.
  const float lengthSquared = std::max(ex * ex + ey * ey, 1e-12f);
  auto distance = [=](float x, float y) {
    // Position of the nearest point along the line; clamping it to the ends is what makes the caps
    // round.
    const float t =
        std::clamp(((x - x0) * ex + (y - y0) * ey) / lengthSquared, 0.0f, 1.0f);
    return std::hypot(x - (x0 + t * ex), y - (y0 + t * ey)) - half;
  };
  return Shape(distance, Bounds{std::min(x0, x1), std::min(y0, y1),
                                std::max(x0, x1), std::max(y0, y1)}
                             .Grown(half));
}

Shape Shape::Outline(float width) const {
  const Distance inner = distance_;
  const float half = width * 0.5f;
  return Shape([=](float x, float y) { return std::abs(inner(x, y)) - half; },
               bounds_.Grown(half));
}

Shape Shape::Translated(float dx, float dy) const {
  const Distance inner = distance_;
  // The query point moves the opposite way, which shifts the shape by (dx, dy).
  return Shape([=](float x, float y) { return inner(x - dx, y - dy); },
               {bounds_.left + dx, bounds_.top + dy, bounds_.right + dx,
                bounds_.bottom + dy});
}

Shape Union(const Shape& a, const Shape& b) {
  const Shape::Distance da = a.distance_;
  const Shape::Distance db = b.distance_;
  // The smaller distance is negative as soon as the point lies inside either shape.
  return Shape([=](float x, float y) { return std::min(da(x, y), db(x, y)); },
               {std::min(a.bounds_.left, b.bounds_.left),
                std::min(a.bounds_.top, b.bounds_.top),
                std::max(a.bounds_.right, b.bounds_.right),
                std::max(a.bounds_.bottom, b.bounds_.bottom)});
}

}  // namespace make_data
