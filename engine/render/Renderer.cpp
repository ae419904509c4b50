#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FlushPacer.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlInstanceBuffer.h"
#include "engine/render/GlMeshCache.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlStream.h"
#include "engine/render/GlTextures.h"
#include "engine/render/ImageFile.h"
#include "engine/render/InstanceQueue.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RoundDetail.h"
#include "engine/render/Shaders.h"
#include "engine/render/StackedDimming.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>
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

// One form of the lit program (see Shaders.h), with the uniforms set once a frame.
struct LitProgram {
    GlProgram program;
    GLint viewProjection, texture, toLight, lightColor, ambient, cameraPosition, fogColor, fogDensity;

    LitProgram(std::string_view name, const std::string& defines)
        : program(name, defines + std::string(shaders::litCommon) + std::string(shaders::litVertex),
                  defines + std::string(shaders::litCommon) + std::string(shaders::litFragment)),
          viewProjection(program.uniform("uViewProjection")),
          texture(program.uniform("uTexture")),
          toLight(program.uniform("uToLight")),
          lightColor(program.uniform("uLightColor")),
          ambient(program.uniform("uAmbient")),
          cameraPosition(program.uniform("uCameraPosition")),
          fogColor(program.uniform("uFogColor")),
          fogDensity(program.uniform("uFogDensity")) {}

    void setFrame(const glm::mat4& viewProjectionMatrix, const SceneLight& light, glm::vec3 eye, glm::vec3 fog,
                  float density) const {
        program.use();
        glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjectionMatrix));
        glUniform3fv(toLight, 1, glm::value_ptr(-light.direction));
        glUniform3fv(lightColor, 1, glm::value_ptr(light.color));
        glUniform3fv(ambient, 1, glm::value_ptr(light.ambient));
        glUniform3fv(cameraPosition, 1, glm::value_ptr(eye));
        glUniform3fv(fogColor, 1, glm::value_ptr(fog));
        glUniform1f(fogDensity, density);
        glUniform1i(texture, 0);
    }
};

// A see-through mesh waiting for its place in the back-to-front order.
struct SeeThrough {
    float distance;
    std::uint32_t index;  // in the gathered order, which breaks ties
    std::uint32_t mesh;
    GLuint texture;
};

void useBlending() {
    glEnable(GL_BLEND);
    // Colour blends over what is there; alpha accumulates coverage so the framebuffer's alpha stays sensible.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// The programs of the 3D scene. They are built when the first frame with a camera is drawn, not with the
// renderer: the first frame of a start is the loading screen, the overlay alone, and building these seven
// first (several milliseconds on a software GPU) kept it from the screen that much longer.
struct ScenePrograms {
    // By texture (plain, textured), then fog (none, fog).
    LitProgram lit[2][2] = {{{"lit", ""}, {"lit with fog", std::string(shaders::litFogDefine)}},
                            {{"lit textured", std::string(shaders::litTexturedDefine)},
                             {"lit textured with fog", std::string(shaders::litTexturedDefine) + std::string(shaders::litFogDefine)}}};
    // Plain meshes of flat faces, lit per vertex; by fog.
    LitProgram litFlat[2] = {
        {"lit flat", std::string(shaders::litFlatFacesDefine)},
        {"lit flat with fog", std::string(shaders::litFlatFacesDefine) + std::string(shaders::litFogDefine)}};
    GlProgram effect{"effect", shaders::effectVertex, shaders::effectFragment};
    GLint effectViewProjection = effect.uniform("uViewProjection");
};

struct Renderer::Gpu {
    std::unique_ptr<ScenePrograms> scenePrograms;
    GlProgram overlay{"overlay", shaders::overlayVertex, shaders::overlayFragment};
    GlProgram overlayPlain{"plain overlay", shaders::overlayVertex, shaders::overlayPlainFragment};
    GLint overlayScreenSize = -1, overlayTexture = -1, overlayPlainScreenSize = -1;

    GlMeshCache meshes;
    GlTextures textures;
    GlInstanceBuffer instances;
    GlStream effectStream{sizeof(EffectVertex), 3, offsetof(EffectVertex, position), offsetof(EffectVertex, color),
                          offsetof(EffectVertex, uv)};
    GlStream overlayStream{sizeof(Vertex2D), 2, offsetof(Vertex2D, position), offsetof(Vertex2D, color),
                           offsetof(Vertex2D, uv)};
    RenderScene scene;
    InstanceQueue opaque;
    InstanceQueue transparent;
    FlushPacer flushPacer;
    std::vector<SeeThrough> seeThrough;
    StackedDimming dimming;
    std::vector<EffectVertex> effectVertices;
    glm::ivec2 drawnSize{0};
    bool hasFrame = false;
    bool reportedGlError = false;

    Gpu() {
        overlayScreenSize = overlay.uniform("uScreenSize");
        overlayTexture = overlay.uniform("uTexture");
        overlayPlainScreenSize = overlayPlain.uniform("uScreenSize");
    }

    ScenePrograms& sceneProgramsBuilt() {
        if (!scenePrograms) scenePrograms = std::make_unique<ScenePrograms>();
        return *scenePrograms;
    }

    // Draws queued instance runs whose instances start at `base` in the instance buffer.
    void drawRuns(const std::vector<InstanceRun>& runs, std::size_t base, bool fog, FrameStats& stats) {
        const LitProgram* inUse = nullptr;
        for (const InstanceRun& run : runs) {
            const bool textured = run.texture != textures.white();
            const GlMesh& mesh = meshes.byId(run.mesh);
            const LitProgram* program = textured || !mesh.flatFaces ? &scenePrograms->lit[textured ? 1 : 0][fog ? 1 : 0]
                                                                    : &scenePrograms->litFlat[fog ? 1 : 0];
            if (program != inUse) {
                program->program.use();
                inUse = program;
            }
            glBindVertexArray(mesh.vertexArray);
            instances.attach(base + run.first);
            if (textured) glBindTexture(GL_TEXTURE_2D, run.texture);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(run.count));
            const int triangles = static_cast<int>(run.count) * mesh.indexCount / 3;
            ++stats.drawCalls;
            stats.meshes += static_cast<int>(run.count);
            stats.triangles += triangles;
            flushPacer.drew(triangles);
        }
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
    g.flushPacer.startFrame();
    glActiveTexture(GL_TEXTURE0);

    if (camera) {
        ScenePrograms& programs = g.sceneProgramsBuilt();
        RenderScene& scene = g.scene;
        scene.gather(world);
        const glm::mat4 projection = camera->projectionMatrix(static_cast<float>(size.x) / static_cast<float>(size.y));
        const glm::mat4 viewProjection = projection * camera->viewMatrix();
        const Frustum frustum(viewProjection);
        const glm::vec3 eye = camera->transform().position();
        // How many pixels a metre spans one metre in front of the camera.
        const float pixelsAtOneMetre = static_cast<float>(size.y) * 0.5f * projection[1][1];

        // The mesh a draw shows with, round ones as finely cut as their size on screen needs, and without the
        // vertices only texture coordinates need when the material has no picture; nullptr for one wholly
        // outside the view.
        auto meshInView = [&](const MeshDraw& draw) -> const GlMesh* {
            const MeshBuilder::Surface surface =
                draw.texture.empty() ? MeshBuilder::Surface::Plain : MeshBuilder::Surface::Textured;
            GlMeshCache::Levels& levels = g.meshes.levels(draw.mesh, surface);
            const GlMesh& full = levels.level(0);
            const BoundingSphere sphere = placeSphere(draw.model, full.bounds);
            const bool flat = hasFlatFaces(draw.mesh.shape);
            // A coarser cut of a round mesh reaches a little beyond the full one (see MeshBuilder::reachOf).
            if (!frustum.maySee(sphere.centre, sphere.radius * (flat ? 1.0f : MeshBuilder::farthestReach()))) {
                ++stats_.culled;
                return nullptr;
            }
            if (flat) return &full;
            const float nearest = std::max(glm::distance(sphere.centre, eye) - sphere.radius, 1e-3f);
            const int detail = roundDetailFor(draw.mesh.radius * largestScale(draw.model) * pixelsAtOneMetre / nearest);
            return &levels.level(detail);
        };
        auto albedo = [](const MeshDraw& draw) { return glm::vec4(toLinear(glm::vec3(draw.color)), draw.color.a); };
        const glm::vec3 fog = toLinear(glm::vec3(sky));
        const float fogDensity = std::max(camera->fogDensity, 0.0f);
        const bool foggy = fogDensity > 0.0f;
        // Fog needs the world position of each pixel; without it instances go straight to clip space.
        const glm::mat4 worldTo = foggy ? glm::mat4(1.0f) : viewProjection;

        // Every mesh in view becomes an instance; those of one mesh and texture share a draw call.
        g.opaque.clear();
        for (const MeshDraw& draw : scene.opaque)
            if (const GlMesh* mesh = meshInView(draw))
                g.opaque.add(mesh->id, g.textures.material(contentDir_, draw.texture, *draw.object), draw.model,
                             albedo(draw), worldTo);
        g.opaque.groupByMesh();
        // See-through meshes farthest first; runs join only neighbours, so the order holds.
        g.seeThrough.clear();
        for (std::size_t i = 0; i < scene.transparent.size(); ++i) {
            const MeshDraw& draw = scene.transparent[i];
            if (const GlMesh* mesh = meshInView(draw))
                g.seeThrough.push_back({glm::distance(glm::vec3(draw.model[3]), eye), static_cast<std::uint32_t>(i),
                                        mesh->id, g.textures.material(contentDir_, draw.texture, *draw.object)});
        }
        std::sort(g.seeThrough.begin(), g.seeThrough.end(), [](const SeeThrough& a, const SeeThrough& b) {
            return std::tie(b.distance, a.index) < std::tie(a.distance, b.index);
        });
        g.transparent.clear();
        for (const SeeThrough& item : g.seeThrough) {
            const MeshDraw& draw = scene.transparent[item.index];
            g.transparent.add(item.mesh, item.texture, draw.model, albedo(draw), worldTo);
        }
        g.transparent.keepOrder();
        g.instances.upload(g.opaque, g.transparent);

        for (const auto& byFog : programs.lit)
            byFog[foggy ? 1 : 0].setFrame(viewProjection, scene.light, eye, fog, fogDensity);
        programs.litFlat[foggy ? 1 : 0].setFrame(viewProjection, scene.light, eye, fog, fogDensity);

        // Opaque meshes. The view is mirrored (see Camera.h), so outward faces wind clockwise on screen.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        g.drawRuns(g.opaque.runs(), 0, foggy, stats_);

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
            programs.effect.use();
            glUniformMatrix4fv(programs.effectViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -4.0f);
            g.effectStream.upload(g.effectVertices.data(), g.effectVertices.size() * sizeof(EffectVertex));
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(g.effectVertices.size()));
            glDisable(GL_POLYGON_OFFSET_FILL);
            ++stats_.drawCalls;
            stats_.shadows = static_cast<int>(scene.shadows.size());
        }

        // See-through meshes, farthest first, over the shadows.
        if (!g.transparent.runs().empty()) {
            glEnable(GL_CULL_FACE);
            g.drawRuns(g.transparent.runs(), g.opaque.size(), foggy, stats_);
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
            programs.effect.use();
            glUniformMatrix4fv(programs.effectViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
            g.effectStream.upload(g.effectVertices.data(), g.effectVertices.size() * sizeof(EffectVertex));
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(g.effectVertices.size()));
            ++stats_.drawCalls;
            stats_.particles = static_cast<int>(g.effectVertices.size() / 6);
        }
        glDepthMask(GL_TRUE);
    }

    // The user interface over everything, stacked panels' dimming drawn once.
    const DrawList2D& list = g.dimming.drawnOnce(overlay(), glm::vec2(size));
    if (!list.vertices().empty()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        useBlending();
        const glm::vec2 screen(size);
        g.overlayPlain.use();
        glUniform2fv(g.overlayPlainScreenSize, 1, glm::value_ptr(screen));
        g.overlay.use();
        glUniform2fv(g.overlayScreenSize, 1, glm::value_ptr(screen));
        glUniform1i(g.overlayTexture, 0);
        g.overlayStream.upload(list.vertices().data(), list.vertices().size() * sizeof(Vertex2D));
        const GlProgram* inUse = &g.overlay;
        for (const DrawBatch2D& batch : list.batches()) {
            // Plain colours skip the texture: on a software GPU the sampling is most of a panel's cost.
            const GlProgram* program = batch.image ? &g.overlay : &g.overlayPlain;
            if (program != inUse) {
                program->use();
                inUse = program;
            }
            if (batch.image) glBindTexture(GL_TEXTURE_2D, g.textures.picture(batch.image));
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
