/*
 * Runs one frame of an empty world and expects one counted.
 */
#include "engine/core/World.h"
#include <gtest/gtest.h>
TEST(Smoke, Builds) { engine::World world; world.frame(1.0 / 60); EXPECT_EQ(world.time().frameCount(), 1); }
