// Looking components up by type gives what a dynamic_cast would, for component classes, their bases and
// interfaces, the first time and every time after.
#include "CoreTestSupport.h"

#include "engine/core/ComponentLookup.h"

namespace engine::testing {
namespace {

class Listener {
public:
    virtual ~Listener() = default;
    virtual int heard() const = 0;
};

class Sensor : public Component {
public:
    static constexpr std::string_view typeName = "Sensor";
    static void describe(TypeBuilder<Sensor>&) {}
};

// A sensor that listens: the interface comes second, so its address differs from the component's.
class Microphone : public Sensor, public Listener {
public:
    static constexpr std::string_view typeName = "Microphone";
    static void describe(TypeBuilder<Microphone>& type) { type.inherit<Sensor>(); }
    int heard() const override { return 7; }
};

class Thermometer : public Sensor {
public:
    static constexpr std::string_view typeName = "Thermometer";
    static void describe(TypeBuilder<Thermometer>& type) { type.inherit<Sensor>(); }
};

template <class T>
T* castAs(Component& c) {
    return dynamic_cast<T*>(&c);
}

TEST_F(WorldTest, TypedLookupsAnswerAsCastsDo) {
    SceneObject& object = world_.createObject("Station");
    Component* parts[] = {object.addComponent<Plain>(), object.addComponent<Microphone>(),
                          object.addComponent<Thermometer>(), object.addComponent<Microphone>(),
                          object.addComponent(typeInfoOf<Sensor>())};
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads what the first remembered
        for (Component* part : parts) {
            EXPECT_EQ(componentAs<Sensor>(*part), castAs<Sensor>(*part)) << part->type().name();
            EXPECT_EQ(componentAs<Microphone>(*part), castAs<Microphone>(*part)) << part->type().name();
            EXPECT_EQ(componentAs<Thermometer>(*part), castAs<Thermometer>(*part)) << part->type().name();
            EXPECT_EQ(componentAs<Listener>(*part), castAs<Listener>(*part)) << part->type().name();
            EXPECT_EQ(componentAs<Component>(*part), part);
        }
    }
    EXPECT_EQ(object.getComponent<Listener>(), castAs<Listener>(*parts[1]));
    EXPECT_EQ(object.getComponent<Listener>()->heard(), 7);
    EXPECT_EQ(object.getComponent<Thermometer>(), parts[2]);
    EXPECT_EQ(object.getComponents<Sensor>().size(), 4u);
    EXPECT_EQ(object.getComponents<Listener>().size(), 2u);
}

}  // namespace
}  // namespace engine::testing
