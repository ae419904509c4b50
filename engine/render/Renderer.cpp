#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlMeshCache.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlStream.h"
#include "engine/render/GlTextures.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Shaders.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

const glm::vec4 DefaultSky = Camera::DefaultClearColor;
constexpr float ShadowLift = 0.01f;  // above the ground plane, with a depth offset, so the floor cannot hide it

struct EffectVertex {
    glm::vec3 position;
    glm::vec4 color;
    glm::vec2 uv;
};

void checkVersion() {
    const int version = epoxy_gl_version();
    const bool desktop = epoxy_is_desktop_gl();
    if ((desktop && version < 33) || (!desktop && version < 30))
        throw std::runtime_error("the renderer needs OpenGL 3.3 or OpenGL ES 3.0; this context offers " +
                                 std::string(desktop ? "OpenGL " : "OpenGL ES ") + std::to_string(version / 10) + "." +
                                 std::to_string(version % 10));
}

void addQuad(std::vector<EffectVertex>& out, glm::vec3 centre, glm::vec3 halfU, glm::vec3 halfV, glm::vec4 color,
             bool soft) {
    const glm::vec2 uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const glm::vec3 corner[] = {centre - halfU - halfV, centre + halfU - halfV, centre + halfU + halfV,
                                centre - halfU + halfV};
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({corner[i], color, soft ? uv[i] : glm::vec2(0.5f)});
}

void useBlending() {
    glEnable(GL_BLEND);
    // Colour blends over what is there; alpha accumulates coverage so the framebuffer's alpha stays sensible.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

struct Renderer::Gpu {
    GlProgram lit{"lit", shaders::litVertex, shaders::litFragment};
    GlProgram effect{"effect", shaders::effectVertex, shaders::effectFragment};
    GlProgram overlay{"overlay", shaders::overlayVertex, shaders::overlayFragment};
    struct {
        GLint model, normalMatrix, viewProjection, color, texture, toLight, lightColor, ambient, cameraPosition,
            fogColor, fogDensity;
    } litUniforms{};
    GLint effectViewProjection = -1;
    GLint overlayScreenSize = -1, overlayTexture = -1;

    GlMeshCache meshes;
    GlTextures textures;
    GlStream effectStream{sizeof(EffectVertex), 3, offsetof(EffectVertex, position), offsetof(EffectVertex, color),
                          offsetof(EffectVertex, uv)};
    GlStream overlayStream{sizeof(Vertex2D), 2, offsetof(Vertex2D, position), offsetof(Vertex2D, color),
                           offsetof(Vertex2D, uv)};
    RenderScene scene;
    std::vector<EffectVertex> effectVertices;
    std::vector<const MeshDraw*> sorted;
    glm::ivec2 drawnSize{0};
    bool hasFrame = false;
    bool reportedGlError = false;

    Gpu() {
        litUniforms = {lit.uniform("uModel"),       lit.uniform("uNormalMatrix"), lit.uniform("uViewProjection"),
                       lit.uniform("uColor"),       lit.uniform("uTexture"),      lit.uniform("uToLight"),
                       lit.uniform("uLightColor"),  lit.uniform("uAmbient"),      lit.uniform("uCameraPosition"),
                       lit.uniform("uFogColor"),    lit.uniform("uFogDensity")};
        effectViewProjection = effect.uniform("uViewProjection");
        overlayScreenSize = overlay.uniform("uScreenSize");
        overlayTexture = overlay.uniform("uTexture");
    }
};

Renderer::Renderer(Window& window, std::filesystem::path contentDir)
    : window_(window), contentDir_(std::move(contentDir)) {
    checkVersion();
    gpu_ = std::make_unique<Gpu>();
    log::info(std::string("renderer on ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

Renderer::~Renderer() = default;

void Renderer::forgetImage(const Image* image) { gpu_->textures.forget(image); }

void Renderer::render(World& world, Camera* camera) {
    stats_ = {};
    Gpu& g = *gpu_;
    const glm::ivec2 size = window_.drawableSize();
    if (size.x <= 0 || size.y <= 0) return;  // minimised: nothing to see
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    const glm::vec4 sky = camera ? camera->clearColor : DefaultSky;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);

    if (camera) {
        RenderScene& scene = g.scene;
        scene.gather(world);
        const glm::mat4 viewProjection =
            camera->projectionMatrix(static_cast<float>(size.x) / static_cast<float>(size.y)) * camera->viewMatrix();
        const glm::vec3 eye = camera->transform().position();

        // Opaque meshes. The view is mirrored (see Camera.h), so outward faces wind clockwise on screen.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        const auto& u = g.litUniforms;
        g.lit.use();
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(u.toLight, 1, glm::value_ptr(-scene.light.direction));
        glUniform3fv(u.lightColor, 1, glm::value_ptr(scene.light.color));
        glUniform3fv(u.ambient, 1, glm::value_ptr(scene.light.ambient));
        glUniform3fv(u.cameraPosition, 1, glm::value_ptr(eye));
        glUniform3fv(u.fogColor, 1, glm::value_ptr(toLinear(glm::vec3(sky))));
        glUniform1f(u.fogDensity, std::max(camera->fogDensity, 0.0f));
        glUniform1i(u.texture, 0);
        auto drawMesh = [&](const MeshDraw& draw) {
            const glm::mat3 linear(draw.model);
            if (std::abs(glm::determinant(linear)) < 1e-12f) return;  // scaled to nothing
            const GlMesh& mesh = g.meshes.get(draw.mesh);
            glBindVertexArray(mesh.vertexArray);
            glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(draw.model));
            glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(glm::inverseTranspose(linear)));
            glUniform4fv(u.color, 1, glm::value_ptr(draw.color));
            glBindTexture(GL_TEXTURE_2D, g.textures.material(contentDir_, draw.texture, *draw.object));
            glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats_.drawCalls;
            ++stats_.meshes;
        };
        for (const MeshDraw& draw : scene.opaque) drawMesh(draw);

        // Blob shadows lie on the ground under everything drawn later.
        useBlending();
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        g.effectVertices.clear();
        for (const ShadowDraw& shadow : scene.shadows) {
            const float half = shadow.size * 0.5f;
            addQuad(g.effectVertices, shadow.centre + glm::vec3(0, ShadowLift, 0), {half, 0, 0}, {0, 0, half},
                    {0, 0, 0, shadow.opacity}, true);
        }
        if (!g.effectVertices.empty()) {
            g.effect.use();
            glUniformMatrix4fv(g.effectViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -4.0f);
            g.effectStream.upload(g.effectVertices.data(), g.effectVertices.size() * sizeof(EffectVertex));
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(g.effectVertices.size()));
            glDisable(GL_POLYGON_OFFSET_FILL);
            ++stats_.drawCalls;
            stats_.shadows = static_cast<int>(scene.shadows.size());
        }

        // See-through meshes, farthest first.
        if (!scene.transparent.empty()) {
            g.sorted.clear();
            for (const MeshDraw& draw : scene.transparent) g.sorted.push_back(&draw);
            auto distance = [&](const MeshDraw* d) { return glm::distance(glm::vec3(d->model[3]), eye); };
            std::stable_sort(g.sorted.begin(), g.sorted.end(),
                             [&](const MeshDraw* a, const MeshDraw* b) { return distance(a) > distance(b); });
            g.lit.use();
            glEnable(GL_CULL_FACE);
            for (const MeshDraw* draw : g.sorted) drawMesh(*draw);
            glDisable(GL_CULL_FACE);
        }

        // Particles, as quads facing the camera.
        g.effectVertices.clear();
        const glm::vec3 right = camera->transform().right(), up = camera->transform().up();
        for (const ParticleBurst* burst : scene.bursts) {
            const float half = burst->settings.size * 0.5f;
            for (const ParticleBurst::Particle& p : burst->particles())
                addQuad(g.effectVertices, p.position, right * half, up * half, burst->colorOf(p),
                        !burst->settings.square);
        }
        if (!g.effectVertices.empty()) {
            g.effect.use();
            glUniformMatrix4fv(g.effectViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
            g.effectStream.upload(g.effectVertices.data(), g.effectVertices.size() * sizeof(EffectVertex));
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(g.effectVertices.size()));
            ++stats_.drawCalls;
            stats_.particles = static_cast<int>(g.effectVertices.size() / 6);
        }
        glDepthMask(GL_TRUE);
    }

    // The user interface over everything.
    const DrawList2D& list = overlay();
    if (!list.vertices().empty()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        useBlending();
        g.overlay.use();
        glUniform2f(g.overlayScreenSize, static_cast<float>(size.x), static_cast<float>(size.y));
        glUniform1i(g.overlayTexture, 0);
        g.overlayStream.upload(list.vertices().data(), list.vertices().size() * sizeof(Vertex2D));
        for (const DrawBatch2D& batch : list.batches()) {
            glBindTexture(GL_TEXTURE_2D, g.textures.picture(batch.image));
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex), static_cast<GLsizei>(batch.vertexCount));
            ++stats_.drawCalls;
        }
        stats_.overlayTriangles = static_cast<int>(list.vertices().size() / 3);
    }
    glBindVertexArray(0);
    g.textures.endFrame();
    g.drawnSize = size;
    g.hasFrame = true;

    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !g.reportedGlError) {
        g.reportedGlError = true;  // once: a broken state would otherwise flood the log every frame
        log::error("OpenGL reported error " + std::to_string(error) + " while drawing a frame");
        while (glGetError() != GL_NO_ERROR) {
        }
    }
}

bool Renderer::screenshot(const std::filesystem::path& path) {
    const Gpu& g = *gpu_;
    if (!g.hasFrame) {
        log::error("cannot write the screenshot " + path.string() + ": no frame has been drawn yet");
        return false;
    }
    const glm::ivec2 size = g.drawnSize;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        log::error("cannot write the screenshot " + path.string() + ": reading the frame back failed (OpenGL error " +
                   std::to_string(error) + ")");
        return false;
    }
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the picture is opaque, whatever alpha holds
    if (const std::string error = writePngFile(path, size.x, size.y, pixels.data()); !error.empty()) {
        log::error(error);
        return false;
    }
    return true;
}

}  // namespace engine
