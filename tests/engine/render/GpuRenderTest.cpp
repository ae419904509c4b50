// The real window and renderer on a GPU (Mesa's software one under Xvfb): a lit box on a floor, a blob shadow,
// a textured box and user-interface quads are drawn, screenshot and checked pixel by pixel. Skipped where no
// window can be opened (no display):
//     xvfb-run -a -s "-screen 0 1280x720x24" ./engine_render_tests --gtest_filter='Gpu*'

#include "RenderTestSupport.h"

#include "engine/platform/Window.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::testing {
namespace {

constexpr int Width = 640;
constexpr int Height = 360;

// SDL's video layer and the OpenGL driver keep allocations for the life of the process: a bare SDL window
// program shows the same, and Mesa's software driver keeps a block per blended draw state that it never frees
// (found with valgrind inside swrast_dri.so). The leak checker is not to report them as ours; the renderer's
// own bookkeeping is leak-checked by the headless tests.
struct IgnoreDriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler disabler;
#endif
};

// Opens the window or skips the test; a display is a property of the machine, not of the code under test.
std::unique_ptr<Window> openWindowOrNull(std::string& why) {
    [[maybe_unused]] IgnoreDriverAllocations ignored;
    try {
        return std::make_unique<Window>(WindowSettings{"render test", Width, Height, false, false, {}});
    } catch (const std::runtime_error& e) {
        why = e.what();
        return nullptr;
    }
}

glm::ivec3 pixelAt(const Image& image, glm::ivec2 at) {
    const std::size_t i = (static_cast<std::size_t>(at.y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(at.x)) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

int brightness(glm::ivec3 c) { return c.r + c.g + c.b; }

bool near(glm::ivec3 actual, glm::ivec3 expected, int tolerance) {
    const glm::ivec3 d = glm::abs(actual - expected);
    return d.r <= tolerance && d.g <= tolerance && d.b <= tolerance;
}

std::string text(glm::ivec3 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class GpuRender : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        window_ = openWindowOrNull(why);
        if (!window_) GTEST_SKIP() << "no window can be opened here: " << why;
        renderer_.emplace(*window_, content_.path());
        registerRenderTypes(world_->types());
        world_->attachSystem(*renderer_);
    }
    void TearDown() override {
        world_.reset();  // before the renderer it calls into
        renderer_.reset();
        window_.reset();
    }

    // Where a world point is drawn, in pixels from the bottom left.
    glm::ivec2 pixelOf(const Camera& camera, glm::vec3 point) const {
        const glm::vec4 clip = camera.projectionMatrix(static_cast<float>(Width) / Height) * camera.viewMatrix() *
                               glm::vec4(point, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * Width), static_cast<int>((ndc.y * 0.5f + 0.5f) * Height)};
    }

    template <class T>
    T& spawn(const std::string& name, glm::vec3 position) {
        SceneObject& object = world_->createObject(name);
        object.transform().localPosition = position;
        return *object.addComponent<T>();
    }

    // Draws one frame and returns it as read back from the screenshot file.
    Image drawAndCapture() {
        {
            [[maybe_unused]] IgnoreDriverAllocations ignored;
            world_->frame(1.0 / 60.0);
        }
        const auto file = shots_.path() / "frame.png";
        EXPECT_TRUE(renderer_->screenshot(file));
        window_->swap();
        ImageFileResult read = readImageFile(file);
        EXPECT_EQ(read.error, "");
        return std::move(read.image);
    }

    TempDir content_;
    TempDir shots_;
    std::unique_ptr<Window> window_;
    std::optional<Renderer> renderer_;
    std::unique_ptr<World> world_ = std::make_unique<World>();
};

TEST_F(GpuRender, DrawsTheSkyALitBoxItsShadowedSideABlobShadowTexturesAndTheOverlay) {
    LogCapture log;
    {
        // A blue texture file for one box; white, so the box's colour comes from the picture.
        std::filesystem::create_directories(content_.path() / "textures");
        const std::vector<std::uint8_t> blue = {40, 60, 230, 255, 40, 60, 230, 255, 40, 60, 230, 255, 40, 60, 230, 255};
        ASSERT_EQ(writePngFile(content_.path() / "textures" / "blue.png", 2, 2, blue.data()), "");
    }
    auto& camera = spawn<Camera>("Camera", {0, 3.5f, -7});
    camera.object().setTag("MainCamera");
    camera.transform().localRotation = glm::angleAxis(glm::radians(22.0f), glm::vec3(1, 0, 0));  // looking down
    camera.clearColor = {0.4f, 0.6f, 0.9f, 1.0f};

    auto& sun = spawn<Light>("Sun", {});
    // Travelling right and down: the box's left face (seen from the camera) is lit, its right face is not.
    sun.transform().localRotation = glm::quat(glm::vec3(0, 0, 1), glm::normalize(glm::vec3(1, -1, 0.2f)));
    sun.color = {1, 1, 1, 1};
    sun.ambientColor = {0.3f, 0.3f, 0.3f, 1.0f};

    auto& floor = spawn<MeshRenderer>("Floor", {});
    floor.shape = MeshShape::Plane;
    floor.size = {30, 1, 30};
    floor.material.color = {0.6f, 0.6f, 0.6f, 1.0f};

    auto& box = spawn<MeshRenderer>("Box", {0, 0.5f, 0});
    box.material.color = {0.85f, 0.2f, 0.2f, 1.0f};
    box.transform().localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));

    auto& textured = spawn<MeshRenderer>("Textured", {-2.5f, 0.5f, 0});
    textured.material.texture = "blue.png";
    auto& missing = spawn<MeshRenderer>("Missing", {-2.5f, 0.5f, 3});
    missing.material.texture = "missing.png";

    auto& shadow = spawn<BlobShadow>("Floating", {2.5f, 1.0f, -1.0f});
    shadow.size = 1.6f;
    shadow.opacity = 0.9f;
    shadow.fadeHeight = 10.0f;

    renderer_->overlay().addQuad({{20, 20}, {120, 80}, {0.0f, 1.0f, 0.0f, 1.0f}});
    renderer_->overlay().addQuad({{500, 300}, {600, 350}, {1.0f, 1.0f, 1.0f, 0.5f}});  // over the sky

    const Image frame = drawAndCapture();
    ASSERT_EQ(frame.width, Width);
    ASSERT_EQ(frame.height, Height);

    const glm::ivec3 sky = pixelAt(frame, {Width / 2, Height - 4});
    EXPECT_TRUE(near(sky, {102, 153, 230}, 2)) << "the sky is the clear colour: " << text(sky);

    const float face = 0.5f / std::sqrt(2.0f);  // a face centre of the turned unit box, off its middle
    const glm::ivec3 lit = pixelAt(frame, pixelOf(camera, {-face, 0.5f, -face}));
    const glm::ivec3 dark = pixelAt(frame, pixelOf(camera, {face, 0.5f, -face}));
    EXPECT_GT(lit.r, lit.g + 60) << "the box is red: " << text(lit);
    EXPECT_GT(dark.r, dark.g) << "its shadowed side too: " << text(dark);
    EXPECT_GT(brightness(lit), brightness(dark) + 60) << "lit " << text(lit) << ", shadowed " << text(dark);

    const glm::ivec3 ground = pixelAt(frame, pixelOf(camera, {2.5f, 0.0f, -2.5f}));
    const glm::ivec3 shaded = pixelAt(frame, pixelOf(camera, {2.5f, 0.0f, -1.0f}));
    EXPECT_TRUE(near(glm::ivec3(ground.r), ground, 3)) << "the floor is grey: " << text(ground);
    EXPECT_LT(brightness(shaded), brightness(ground) - 60) << "floor " << text(ground) << ", blob " << text(shaded);

    const glm::ivec3 blue = pixelAt(frame, pixelOf(camera, {-2.5f, 0.5f, -0.5f}));
    EXPECT_GT(blue.b, blue.r + 60) << "the textured box shows its picture: " << text(blue);
    EXPECT_TRUE(log.has(log::Level::Error, {"missing.png", "/Missing"})) << "the missing texture is reported";

    EXPECT_TRUE(near(pixelAt(frame, {70, 50}), {0, 255, 0}, 1)) << text(pixelAt(frame, {70, 50}));
    const glm::ivec3 veiled = pixelAt(frame, {550, 325});
    EXPECT_TRUE(near(veiled, (sky + glm::ivec3(255)) / 2, 3)) << "half white over the sky: " << text(veiled);

    const Renderer::FrameStats& stats = renderer_->lastFrame();
    EXPECT_EQ(stats.meshes, 4);
    EXPECT_EQ(stats.shadows, 1);
    EXPECT_EQ(stats.overlayTriangles, 4);
}

// A plain box is lit per vertex (every corner of a face has its normal), a textured one per pixel: with an
// all-white picture the two must show the same colours, with fog and without.
TEST_F(GpuRender, AFlatFaceLitPerVertexShowsTheColourItHasLitPerPixel) {
    std::filesystem::create_directories(content_.path() / "textures");
    const std::vector<std::uint8_t> white(4 * 4, 255);
    ASSERT_EQ(writePngFile(content_.path() / "textures" / "white.png", 2, 2, white.data()), "");
    auto& camera = spawn<Camera>("Camera", {0, 3.5f, -7});
    camera.object().setTag("MainCamera");
    camera.transform().localRotation = glm::angleAxis(glm::radians(22.0f), glm::vec3(1, 0, 0));
    auto& sun = spawn<Light>("Sun", {});
    sun.transform().localRotation = glm::quat(glm::vec3(0, 0, 1), glm::normalize(glm::vec3(1, -1, 0.2f)));
    sun.ambientColor = {0.3f, 0.3f, 0.3f, 1.0f};
    auto& box = spawn<MeshRenderer>("Box", {0, 0.5f, 0});
    box.transform().localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    box.material.color = {0.8f, 0.5f, 0.3f, 1.0f};

    const float face = 0.5f / std::sqrt(2.0f);
    const glm::ivec2 lit = pixelOf(camera, {-face, 0.5f, -face}), dark = pixelOf(camera, {face, 0.5f, -face});
    for (const float fog : {0.0f, 0.08f}) {
        camera.fogDensity = fog;
        box.material.texture = "";
        const Image plain = drawAndCapture();
        box.material.texture = "white.png";
        const Image textured = drawAndCapture();
        EXPECT_GT(brightness(pixelAt(plain, lit)), brightness(pixelAt(plain, dark)) + 60) << "fog " << fog;
        for (const glm::ivec2 at : {lit, dark}) {
            EXPECT_TRUE(near(pixelAt(plain, at), pixelAt(textured, at), 1))
                << "fog " << fog << ": per vertex " << text(pixelAt(plain, at)) << ", per pixel "
                << text(pixelAt(textured, at));
        }
    }
}

TEST_F(GpuRender, OneMeshInManyPlacesIsOneDrawEachInItsOwnColourAndWhatIsOutOfViewIsLeftOut) {
    auto& camera = spawn<Camera>("Camera", {0, 0.5f, -6});  // looking along +z
    camera.object().setTag("MainCamera");
    camera.clearColor = {0, 0, 0, 1};
    const struct {
        glm::vec3 at;
        glm::vec4 color;
    } boxes[] = {{{-1.5f, 0.5f, 0}, {0.9f, 0.1f, 0.1f, 1}}, {{0, 0.5f, 0}, {0.1f, 0.9f, 0.1f, 1}},
                 {{1.5f, 0.5f, 0}, {0.1f, 0.1f, 0.9f, 1}},
                 {{0, 0.5f, -20}, {1, 1, 1, 1}},   // behind the camera
                 {{60, 0.5f, 0}, {1, 1, 1, 1}}};  // far to the side
    for (const auto& box : boxes) spawn<MeshRenderer>("Box", box.at).material.color = box.color;
    auto& glass = spawn<MeshRenderer>("Glass", {0, 0.5f, -2});  // see-through, in front of the green box
    glass.size = {0.5f, 0.5f, 0.5f};
    glass.material.color = {1, 1, 1, 0.5f};

    const Image frame = drawAndCapture();
    for (int i = 0; i < 3; ++i) {
        // Low on the right of each front face, clear of the glass.
        const glm::ivec3 seen = pixelAt(frame, pixelOf(camera, boxes[i].at + glm::vec3(0.42f, -0.3f, -0.5f)));
        const int own = seen[i], other = seen[(i + 1) % 3];
        EXPECT_GT(own, other + 60) << "box " << i << " shows its own colour: " << text(seen);
    }
    const glm::ivec3 green = pixelAt(frame, pixelOf(camera, {0.42f, 0.2f, -0.5f}));
    const glm::ivec3 veiled = pixelAt(frame, pixelOf(camera, {0, 0.5f, -2.25f}));
    EXPECT_GT(veiled.r, green.r + 20) << "the glass is drawn over the green box: " << text(veiled);
    EXPECT_GT(veiled.g, veiled.r) << "which shows through: " << text(veiled);

    const Renderer::FrameStats& stats = renderer_->lastFrame();
    EXPECT_EQ(stats.meshes, 4);
    EXPECT_EQ(stats.culled, 2);
    EXPECT_EQ(stats.drawCalls, 2) << "the three boxes in one call, the glass in another";
}

TEST_F(GpuRender, TheOverlayIsDrawnOnceAndAFrameWithoutACameraShowsTheDefaultSky) {
    renderer_->overlay().addQuad({{0, 0}, {50, 50}, {1, 0, 0, 1}});
    const Image first = drawAndCapture();
    EXPECT_TRUE(near(pixelAt(first, {25, 25}), {255, 0, 0}, 1));
    const glm::ivec3 sky = pixelAt(first, {Width / 2, Height / 2});
    const glm::vec4 expected = Camera::DefaultClearColor * 255.0f;
    EXPECT_TRUE(near(sky, glm::ivec3(glm::round(glm::vec3(expected))), 2)) << text(sky);

    const Image second = drawAndCapture();
    EXPECT_TRUE(near(pixelAt(second, {25, 25}), sky, 2)) << "last frame's overlay is gone";
}

TEST_F(GpuRender, AScreenshotThatCannotBeWrittenSaysWhy) {
    LogCapture log;
    EXPECT_FALSE(renderer_->screenshot(shots_.path() / "early.png")) << "nothing drawn yet";
    EXPECT_TRUE(log.has(log::Level::Error, {"early.png", "no frame"}));
    world_->frame(1.0 / 60.0);
    EXPECT_FALSE(renderer_->screenshot(shots_.path() / "no" / "folder" / "shot.png"));
    EXPECT_TRUE(log.has(log::Level::Error, {"shot.png"}));
}

TEST_F(GpuRender, TheWindowPassesInputOnAndReportsQuitAndLeavingTheForeground) {
    int backgrounds = 0;
    window_->setBackgroundHandler([&] { ++backgrounds; });
    InputState input;
    input.screenSize = {1, 1};

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&e);
    e.key.keysym.sym = SDLK_F11;  // the fullscreen key is the window's, not the game's
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(window_->native());
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_APP_DIDENTERBACKGROUND;
    SDL_PushEvent(&e);
    window_->pumpEvents(input);

    EXPECT_TRUE(input.getKeyDown("space"));
    EXPECT_FALSE(input.getKeyDown("f11"));
    EXPECT_EQ(backgrounds, 1) << "once per pump, however many reasons";
    EXPECT_EQ(input.screenSize, glm::vec2(window_->drawableSize()));
    EXPECT_FALSE(window_->quitRequested());

    // A quit alone is not leaving the foreground. The display's own window events are left out of this pump: on a
    // display shared with other tests' windows, or a desktop's, a real loss of focus may come at any moment.
    SDL_EventState(SDL_WINDOWEVENT, SDL_IGNORE);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    window_->pumpEvents(input);
    SDL_EventState(SDL_WINDOWEVENT, SDL_ENABLE);
    EXPECT_TRUE(window_->quitRequested());
    EXPECT_EQ(backgrounds, 1);
}

TEST_F(GpuRender, TheWindowConnectsGamepadsOnceTheyAreOpened) {
    window_->openGamepads();
    window_->openGamepads();  // a second call changes nothing
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) GTEST_SKIP() << "SDL cannot make a virtual controller: " << SDL_GetError();
    InputState input;
    window_->pumpEvents(input);
    EXPECT_TRUE(input.gamepad(0).connected);
    SDL_JoystickDetachVirtual(device);
    window_->pumpEvents(input);
    EXPECT_FALSE(input.gamepad(0).connected);
}

}  // namespace
}  // namespace engine::testing
