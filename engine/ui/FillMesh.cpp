/*
 * Builds the triangles of full and partly filled rectangles. The shapes are worked out in a unit
 * square, and UnitSquareMap turns each unit point into a vertex, using the same point as its
 * texture coordinate. Straight fills shrink the unit rectangle from one side, while radial ones
 * become a fan of triangles around the centre. Vertices are added to the end of `out`, and what it
 * already holds stays.
 */
#include "engine/ui/FillMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace engine {

namespace {

struct UnitSquareMap {
    glm::vec2 min, max;
    glm::vec4 color;
    Vertex2D vertex(glm::vec2 unit) const { return {min + (max - min) * unit, unit, color}; }
};

void appendUnitRectangle(std::vector<Vertex2D>& out, const UnitSquareMap& map, glm::vec2 low, glm::vec2 high) {
    const Vertex2D a = map.vertex(low), b = map.vertex({high.x, low.y}), c = map.vertex(high),
                   d = map.vertex({low.x, high.y});
    out.insert(out.end(), {a, b, c, a, c, d});
}

// The point where a ray from the centre at `degrees` leaves the unit square.
glm::vec2 edgePoint(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const glm::vec2 direction{std::cos(radians), std::sin(radians)};
    // The larger component meets the border first, half a unit from the centre. At 45 degrees both
    // are about 0.707, so the reach is about 0.707 and the point is the corner (1, 1).
    const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
    return glm::vec2(0.5f) + direction * reach;
}

void appendRadial(std::vector<Vertex2D>& out, const UnitSquareMap& map, const FillSettings& fill) {
    static constexpr float startDegrees[] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    const float start = startDegrees[std::clamp(fill.origin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise sweep is negative: a quarter from the bottom
    // runs from -90 to -180 degrees and covers the lower left quarter.
    const float sweep = 360.0f * fill.amount * (fill.clockwise ? -1.0f : 1.0f);
    const float end = start + sweep;

    // The fan's rim: the start ray, every corner the sweep passes (at most four, as it turns less than a full
    // circle here), the end ray.
    std::array<float, 6> rim{};
    std::size_t count = 0;
    rim[count++] = start;
    const float low = std::min(start, end), high = std::max(start, end);
    // Starts of -90 to 180 and sweeps of up to a full turn stay within -450 to 540 degrees, and
    // these steps cover -675 to 765. The limit on count keeps the last slot free for the end ray.
    for (int k = -8; k <= 8 && count < rim.size() - 1; ++k) {
        const float corner = 45.0f + 90.0f * static_cast<float>(k);
        // A corner exactly on the start or end ray is left out, as it would add a triangle without
        // area.
        if (corner > low && corner < high) rim[count++] = corner;
    }
    // The corners were collected in rising order, but the rim must follow the sweep, which falls
    // when clockwise. The start ray is already in place and stays out of the sort.
    const auto corners = std::span(rim).subspan(1, count - 1);
    if (fill.clockwise) std::sort(corners.begin(), corners.end(), std::greater<>());
    else std::sort(corners.begin(), corners.end());
    rim[count++] = end;

    const Vertex2D centre = map.vertex(glm::vec2(0.5f));
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const Vertex2D from = map.vertex(edgePoint(rim[i])), to = map.vertex(edgePoint(rim[i + 1]));
        if (fill.clockwise) out.insert(out.end(), {centre, to, from});  // counter-clockwise winding either way
        else out.insert(out.end(), {centre, from, to});
    }
}

}  // namespace

void appendRectangle(std::vector<Vertex2D>& out, glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    appendUnitRectangle(out, {min, max, color}, glm::vec2(0.0f), glm::vec2(1.0f));
}

void appendFilledRectangle(std::vector<Vertex2D>& out, glm::vec2 min, glm::vec2 max, glm::vec4 color,
                           const FillSettings& fill) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const UnitSquareMap map{min, max, color};
    // Handling a full fill here also keeps the sweep given to appendRadial below a full turn.
    if (amount >= 1.0f) {
        appendUnitRectangle(out, map, glm::vec2(0.0f), glm::vec2(1.0f));
        return;
    }
    // For straight fills any origin other than 1 counts as the near side.
    const bool fromFarSide = fill.origin == 1;
    switch (fill.method) {
    case FillMethod::Horizontal:
        // A fill of 0.25 from the right keeps 0.75 to 1 of the width, in position and texture
        // alike.
        if (fromFarSide) appendUnitRectangle(out, map, {1.0f - amount, 0.0f}, {1.0f, 1.0f});
        else appendUnitRectangle(out, map, {0.0f, 0.0f}, {amount, 1.0f});
        break;
    case FillMethod::Vertical:
        if (fromFarSide) appendUnitRectangle(out, map, {0.0f, 1.0f - amount}, {1.0f, 1.0f});
        else appendUnitRectangle(out, map, {0.0f, 0.0f}, {1.0f, amount});
        break;
    case FillMethod::Radial360: {
        FillSettings clamped = fill;
        clamped.amount = amount;
        appendRadial(out, map, clamped);
        break;
    }
    }
}

}  // namespace engine
