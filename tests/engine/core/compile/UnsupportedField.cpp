// Compiled by CTest, never linked: describing a field whose type has no codec must stop the build with the
// ReflectedField message. Built with -DSUPPORTED_ONLY it describes only supported fields and must compile, so
// the failing build is known to fail for that reason alone.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace {

class Scale : public engine::Component {
public:
    static constexpr std::string_view typeName = "Scale";
    static void describe(engine::TypeBuilder<Scale>& type) {
        type.field("grams", &Scale::grams).state("readings", &Scale::readings);
#ifndef SUPPORTED_ONLY
        type.field("precise", &Scale::precise);  // a double: no codec reads one
#endif
    }

    int grams = 0;
    std::vector<float> readings;
    double precise = 0.0;
};

}  // namespace

const engine::TypeInfo& scaleType() { return engine::typeInfoOf<Scale>(); }
