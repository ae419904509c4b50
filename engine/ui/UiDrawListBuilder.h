#pragma once
// Turns the elements on screen into the renderer's 2D triangles, back to front: for each element in draw
// order its outline copies, then its graphic, in window pixels. Before that, every control's state tint is
// put on its graphic. The builder keeps its working buffers between builds, so rebuilding the list every
// frame allocates nothing once they have had room.

#include "engine/render/DrawList2D.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace engine {

class FontAtlas;
class SpriteCache;
class UiScene;

class UiDrawListBuilder {
public:
    // Clears `out` and fills it; `font` may be null (texts are then left out).
    void build(const UiScene& scene, FontAtlas* font, SpriteCache& sprites, DrawList2D& out);

private:
    GraphicMesh mesh_;                  // one graphic's triangles, own units
    std::vector<Vertex2D> triangles_;   // the same with its outline copies, window pixels
};

}  // namespace engine
