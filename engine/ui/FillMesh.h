#pragma once
// Triangles of a rectangle, whole or partly filled, as images draw them: a horizontal or vertical fill
// keeps the part from the origin edge up to the fill fraction; a radial fill sweeps a fan around the centre
// from the origin side, clockwise or not. Texture coordinates follow the part kept, so a sprite is cut, not
// squeezed. The radial sweep measures angles in the rectangle's unit square, so a quarter fill covers a quarter
// of the area whatever the rectangle's proportions.

#include "engine/render/DrawList2D.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
// 2 top, 3 left.
struct FillSettings {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1.0f;  // 0..1
    bool clockwise = true;
};

// The whole rectangle as two triangles.
void appendRectangle(std::vector<Vertex2D>& out, glm::vec2 min, glm::vec2 max, glm::vec4 color);
// The filled part of the rectangle; nothing at amount 0, the whole rectangle at 1.
void appendFilledRectangle(std::vector<Vertex2D>& out, glm::vec2 min, glm::vec2 max, glm::vec4 color,
                           const FillSettings& fill);

}  // namespace engine
