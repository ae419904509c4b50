// The render components as content names them: registered by their type names, with their fields readable
// from a scene file, the material record and shape names included, and a wrong value reported with its place.

#include "RenderTestSupport.h"

#include "engine/core/ContentError.h"
#include "engine/core/TreeReader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"

#include <nlohmann/json.hpp>

namespace engine::testing {
namespace {

using nlohmann::json;

// The tests feed JSON text through the reader that builds objects from content, then inspect the
// live components or the error that comes out. read() carries one object through the whole path:
// parsing its fields, resolving references and handing the tree to the world. A ContentError
// thrown on the way is not caught there, so a test can examine its message.
class RenderContent : public RenderWorldTest {
protected:
    // Reads one root object as a scene file would hold it and makes it live.
    SceneObject& read(const json& object) {
        // The path only labels the content, which comes from the argument; the error test looks
        // for "Test.json" in the message.
        TreeReader reader(world_, "scenes/Test.json");
        reader.readRoot(object);
        reader.resolveReferences();
        auto tree = reader.take();
        // The reference is taken before the tree is moved away. It stays good because the tree
        // holds its objects through pointers, so moving the tree does not move the object.
        SceneObject& root = *tree.front();
        // The null parent makes the object a root. Adopting also wakes the components, which the
        // burst test needs, since its preset is applied on awake.
        world_.adopt(std::move(tree), nullptr);
        return root;
    }
};

TEST_F(RenderContent, EveryComponentIsRegisteredByItsTypeName) {
    for (const char* name :
         {"Camera", "CameraBrain", "VirtualCamera", "MeshRenderer", "Light", "BlobShadow", "ParticleBurst"})
        EXPECT_NE(world_.types().find(name), nullptr) << name;
}

TEST_F(RenderContent, AMeshRendererReadsItsShapeSizesAndMaterial) {
    SceneObject& car = read(json::parse(R"({"name": "Car", "components": [{"type": "MeshRenderer",
        "shape": "Cylinder", "radius": 0.4, "height": 1.5, "offset": [0, 0.75, 0],
        "material": {"color": [0.8, 0.1, 0.1, 1], "texture": "paint.png"}, "visible": false}]})"));
    // The lookup is by C++ type, so a non-null result also shows that the name in the JSON led to
    // the right class.
    auto* renderer = car.getComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->shape, MeshShape::Cylinder);
    EXPECT_FLOAT_EQ(renderer->radius, 0.4f);
    EXPECT_FLOAT_EQ(renderer->height, 1.5f);
    EXPECT_EQ(renderer->offset, glm::vec3(0, 0.75f, 0));
    EXPECT_EQ(renderer->material.color, glm::vec4(0.8f, 0.1f, 0.1f, 1.0f));
    EXPECT_EQ(renderer->material.texture, "paint.png");
    EXPECT_FALSE(renderer->visible);
}

TEST_F(RenderContent, AParticleBurstReadsItsPresetByName) {
    // The preset is written in lower case in content, unlike the enumerator Confetti it must be
    // matched to.
    SceneObject& spark = read(json::parse(R"({"name": "Spark", "components": [{"type": "ParticleBurst",
        "preset": "confetti", "playOnStart": false}]})"));
    auto* burst = spark.getComponent<ParticleBurst>();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->preset, ParticlePreset::Confetti);
    EXPECT_TRUE(burst->settings.randomHue) << "the preset's settings, applied on awake";
}

TEST_F(RenderContent, AnUnknownShapeIsAnErrorNamingTheObjectTheFieldAndTheChoices) {
    try {
        read(json::parse(R"({"name": "Crate", "components": [{"type": "MeshRenderer", "shape": "Cube"}]})"));
        // Reached only if nothing was thrown; FAIL() records the failure and leaves the test.
        FAIL() << "the unknown shape was accepted";
    } catch (const ContentError& e) {
        const std::string message = e.what();
        // "Box" is not in the JSON above, so it can be in the message only if the valid choices
        // are listed; the other parts are the file, the object, the field and the wrong value.
        for (const char* part : {"Test.json", "Crate", "shape", "Cube", "Box"})
            EXPECT_NE(message.find(part), std::string::npos) << part << " missing from: " << message;
    }
}

}  // namespace
}  // namespace engine::testing
