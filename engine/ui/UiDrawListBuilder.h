#pragma once
// Turns the elements on screen into the renderer's 2D triangles, back to front: for each element in draw
// order its outline copies, then its graphic, in window pixels. Before that, every control's state tint is
// put on its graphic.

namespace engine {

class DrawList2D;
class FontAtlas;
class SpriteCache;
class UiScene;

// Clears `out` and fills it; `font` may be null (texts are then left out).
void buildUiDrawList(const UiScene& scene, FontAtlas* font, SpriteCache& sprites, DrawList2D& out);

}  // namespace engine
