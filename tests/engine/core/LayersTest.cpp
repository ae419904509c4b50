// Layer names and masks over them.

#include "engine/core/Layers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Indices run from 0 to 31. A failed name lookup gives -1 and a failed index lookup gives an empty
// name, so 8, which is valid but unnamed, reads the same as 32, which is out of range. Names are
// matched by case.
TEST(Layers, StartWithTheBuiltInNamesAndTheRestUnnamed) {
    const Layers layers;
    EXPECT_EQ(layers.nameToLayer("Default"), 0);
    EXPECT_EQ(layers.nameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(layers.nameToLayer("UI"), 5);
    EXPECT_EQ(layers.layerToName(4), "Water");
    EXPECT_EQ(layers.layerToName(8), "");
    EXPECT_EQ(layers.nameToLayer(""), -1) << "unnamed layers are not found by the empty name";
    EXPECT_EQ(layers.nameToLayer("ui"), -1);
    EXPECT_EQ(layers.layerToName(32), "");
    EXPECT_EQ(layers.layerToName(-1), "");
}

TEST(Layers, NamingRefusesIndicesOutsideTheRangeAndNamesAlreadyTaken) {
    Layers layers;
    EXPECT_TRUE(layers.setName(8, "Player"));
    EXPECT_EQ(layers.nameToLayer("Player"), 8);
    EXPECT_TRUE(layers.setName(8, "Player")) << "renaming a layer to its own name";
    EXPECT_FALSE(layers.setName(9, "Player"));
    EXPECT_FALSE(layers.setName(32, "Sky"));
    EXPECT_FALSE(layers.setName(-1, "Sky"));
    // The refused call above must leave the layer unnamed.
    EXPECT_EQ(layers.layerToName(9), "");
}

// Each known name sets the bit of its index: 8, 5 and 31 here, while "Nothing" adds no bit.
// Indices outside the range are never contained and make an empty mask.
TEST(Layers, AMaskHoldsTheNamedLayersAndIgnoresUnknownNames) {
    Layers layers;
    ASSERT_TRUE(layers.setName(8, "Player"));
    ASSERT_TRUE(layers.setName(31, "Top"));

    const LayerMask mask = layers.mask({"Player", "UI", "Top", "Nothing"});

    // The shifted ones are unsigned because layer 31 uses the top bit of a 32-bit value.
    EXPECT_EQ(mask.bits, (1u << 8) | (1u << 5) | (1u << 31));
    EXPECT_TRUE(mask.contains(8));
    EXPECT_TRUE(mask.contains(31));
    EXPECT_FALSE(mask.contains(0));
    EXPECT_FALSE(mask.contains(32));
    EXPECT_FALSE(mask.contains(-1));
    EXPECT_EQ(LayerMask::of(-1), LayerMask{});
    EXPECT_EQ(LayerMask::of(40), LayerMask{});
    // Bits 3 and 4 are 8 + 16 = 24, or 11000 in binary.
    EXPECT_EQ(LayerMask::of(3) | LayerMask::of(4), (LayerMask{0b11000u}));
    EXPECT_TRUE(LayerMask::all().contains(17));
}

}  // namespace
}  // namespace engine
