#include "engine/render/MeshBuilder.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One ring of a surface of revolution about y: its radius, height and the outward normal's (radial, y) parts.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;
};

void addFlatFace(MeshData& mesh, glm::vec3 normal, glm::vec3 u, glm::vec3 v, glm::vec3 centre, float halfU,
                 float halfV) {
    // u × v = normal, so the corners below run counter-clockwise about the normal.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2 c : corners)
        mesh.vertices.push_back({centre + u * (c.x * halfU) + v * (c.y * halfV), normal, (c + 1.0f) * 0.5f});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(first + i);
}

void addBox(MeshData& mesh, glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    addFlatFace(mesh, x, y, z, x * h.x, h.y, h.z);
    addFlatFace(mesh, -x, z, y, -x * h.x, h.z, h.y);
    addFlatFace(mesh, y, z, x, y * h.y, h.z, h.x);
    addFlatFace(mesh, -y, x, z, -y * h.y, h.x, h.z);
    addFlatFace(mesh, z, x, y, z * h.z, h.x, h.y);
    addFlatFace(mesh, -z, y, x, -z * h.z, h.y, h.x);
}

// Rings from the top of the profile to its bottom. Textured, each ring has `segments` + 1 vertices (the seam is
// doubled so that texture coordinates wrap, and a pole repeats its point with each slice's u); plain, a ring has
// `segments` vertices and a pole one: on a software GPU the vertex stage runs on the drawing thread, and a small
// capsule has a third fewer vertices so. Triangles touching a ring of radius 0 (a pole) are left out.
void addLathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments, bool textured) {
    const auto slices = static_cast<std::uint32_t>(segments);
    std::vector<std::uint32_t> ringStart;
    ringStart.reserve(profile.size());
    for (std::size_t ring = 0; ring < profile.size(); ++ring) {
        const ProfilePoint& p = profile[ring];
        ringStart.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
        const float v = 1.0f - static_cast<float>(ring) / static_cast<float>(profile.size() - 1);
        if (!textured && p.radius <= 0.0f) {
            mesh.vertices.push_back({glm::vec3(0, p.y, 0), glm::vec3(0, p.normal.y < 0.0f ? -1.0f : 1.0f, 0), {0.5f, v}});
            continue;
        }
        const int count = textured ? segments + 1 : segments;
        for (int s = 0; s < count; ++s) {
            const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 radial{std::cos(angle), 0.0f, std::sin(angle)};
            const glm::vec3 normal = glm::normalize(radial * p.normal.x + glm::vec3(0, p.normal.y, 0));
            mesh.vertices.push_back({radial * p.radius + glm::vec3(0, p.y, 0), normal,
                                     {static_cast<float>(s) / static_cast<float>(segments), v}});
        }
    }
    // The vertex of slice `s` on a ring: a collapsed pole has only one, a seamless ring wraps round.
    auto at = [&](std::size_t ring, std::uint32_t s) {
        if (!textured && profile[ring].radius <= 0.0f) return ringStart[ring];
        return ringStart[ring] + (textured ? s : s % slices);
    };
    for (std::size_t ring = 0; ring + 1 < profile.size(); ++ring) {
        for (std::uint32_t s = 0; s < slices; ++s) {
            const std::uint32_t a = at(ring, s), d = at(ring, s + 1), b = at(ring + 1, s), c = at(ring + 1, s + 1);
            if (profile[ring].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, d, c});
            if (profile[ring + 1].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, c, b});
        }
    }
}

// A round arc of the profile from polar angle `from` to `to` (0 is straight up), shifted up by `lift`, its
// points `reach` times the radius out from the arc's centre.
void addArc(std::vector<ProfilePoint>& profile, float radius, float from, float to, int steps, float lift,
            float reach) {
    for (int i = 0; i <= steps; ++i) {
        const float polar = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const float sine = (polar <= 0.0f || polar >= glm::pi<float>()) ? 0.0f : std::sin(polar);
        profile.push_back({radius * reach * sine, radius * reach * std::cos(polar) + lift, {sine, std::cos(polar)}});
    }
}

void addDisc(MeshData& mesh, float radius, float y, bool facingUp, int segments) {
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 normal{0, facingUp ? 1.0f : -1.0f, 0};
    mesh.vertices.push_back({{0, y, 0}, normal, {0.5f, 0.5f}});
    for (int s = 0; s < segments; ++s) {
        const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec2 c{std::cos(angle), std::sin(angle)};
        mesh.vertices.push_back({{c.x * radius, y, c.y * radius}, normal, c * 0.5f + 0.5f});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        const std::uint32_t here = centre + 1 + s;
        const std::uint32_t next = centre + 1 + (s + 1) % static_cast<std::uint32_t>(segments);
        // Seen from above, increasing angle runs clockwise (x right, z down the page).
        if (facingUp)
            mesh.indices.insert(mesh.indices.end(), {centre, next, here});
        else
            mesh.indices.insert(mesh.indices.end(), {centre, here, next});
    }
}

void computeBounds(MeshData& mesh) {
    if (mesh.vertices.empty()) return;
    mesh.boundsMin = mesh.boundsMax = mesh.vertices.front().position;
    for (const MeshVertex& v : mesh.vertices) {
        mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
        mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
    }
}

}  // namespace

float MeshBuilder::reachOf(int detail) {
    const int level = std::clamp(detail, 0, DetailLevels - 1);
    if (level == 0) return 1.0f;
    return 2.0f / (1.0f + std::cos(glm::pi<float>() / static_cast<float>(Cuts[level].segments)));
}

MeshParams MeshParams::normalized() const {
    MeshParams key;
    key.shape = shape;
    key.size = glm::vec3(0.0f);
    key.radius = 0.0f;
    key.height = 0.0f;
    switch (shape) {
        case MeshShape::Box: key.size = size; break;
        case MeshShape::Plane: key.size = {size.x, 0.0f, size.z}; break;
        case MeshShape::Sphere: key.radius = radius; break;
        case MeshShape::Capsule: key.radius = radius; key.height = std::max(height, 2.0f * radius); break;
        case MeshShape::Cylinder: key.radius = radius; key.height = height; break;
    }
    return key;
}

MeshData MeshBuilder::build(const MeshParams& params, int detail, Surface surface) {
    const bool textured = surface == Surface::Textured;
    const MeshParams p = params.normalized();
    const auto [segments, sphereRings, capRings] = Cuts[std::clamp(detail, 0, DetailLevels - 1)];
    const float reach = reachOf(detail);
    MeshData mesh;
    std::vector<ProfilePoint> profile;
    const float halfPi = glm::half_pi<float>(), pi = glm::pi<float>();
    switch (p.shape) {
        case MeshShape::Box: addBox(mesh, p.size); break;
        case MeshShape::Plane:
            addFlatFace(mesh, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, glm::vec3(0.0f), p.size.z * 0.5f, p.size.x * 0.5f);
            break;
        case MeshShape::Sphere:
            addArc(profile, p.radius, 0.0f, pi, sphereRings, 0.0f, reach);
            addLathe(mesh, profile, segments, textured);
            break;
        case MeshShape::Capsule: {
            const float straight = p.height * 0.5f - p.radius;  // half the length of the cylinder between the caps
            addArc(profile, p.radius, 0.0f, halfPi, capRings, straight, reach);
            addArc(profile, p.radius, halfPi, pi, capRings, -straight, reach);
            addLathe(mesh, profile, segments, textured);
            break;
        }
        case MeshShape::Cylinder: {
            const float rim = p.radius * reach;
            profile = {{rim, p.height * 0.5f, {1, 0}}, {rim, -p.height * 0.5f, {1, 0}}};
            addLathe(mesh, profile, segments, textured);
            addDisc(mesh, rim, p.height * 0.5f, true, segments);
            addDisc(mesh, rim, -p.height * 0.5f, false, segments);
            break;
        }
    }
    computeBounds(mesh);
    return mesh;
}

}  // namespace engine
