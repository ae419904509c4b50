#pragma once
// The part of the world a camera sees, as six planes, for leaving out what cannot show on screen before it
// costs a draw. A mesh is tested by a sphere around it: cheap, and never wrong the other way (a sphere that
// reaches into the view is kept even when the mesh inside it stays just outside).

#include <glm/glm.hpp>

namespace engine {

class Frustum {
public:
    // The planes of a view-projection matrix (world to clip space, OpenGL's depth range -1 to 1).
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside the view.
    bool maySee(glm::vec3 centre, float radius) const;

private:
    glm::vec4 planes_[6];  // normal pointing inside, unit length, and distance: inside where dot(n, p) + d >= 0
};

// A sphere around everything a model matrix places from a mesh-space sphere: the centre moved, the radius
// grown by the largest scale of the matrix.
struct BoundingSphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};
BoundingSphere placeSphere(const glm::mat4& model, const BoundingSphere& local);
// The most a model matrix stretches any direction (the longest of its first three columns).
float largestScale(const glm::mat4& model);

}  // namespace engine
