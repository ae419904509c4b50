/*
 * Checks that a timer hides or removes its object once its life time has passed, counted in scaled
 * game time from the frame it starts in.
 */
#include "ProgressTestWorld.h"

#include "game/progress/TimeToLive.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(TimeToLiveTest, EndsItsObjectAfterItsLifeTimeOfGameTime) {
    struct Case {
        const char* name;
        bool deactive;
    };
    for (const Case& c : {Case{"hides", true}, Case{"removes", false}}) {
        SCOPED_TRACE(c.name);
        testing::ProgressTestWorld env;
        // At half speed a frame of 0.1 s adds 0.05 s of game time, so a life of 0.5 s takes ten
        // frames after the first.
        env.world.time().setTimeScale(0.5f);
        TimeToLive& timer = env.spawn<TimeToLive>("Spark", [&](TimeToLive& t) {
            t.LifeTime = 0.5f;
            t.deactive = c.deactive;
        });
        // The handle empties when the object is removed, so it can still be asked where a plain
        // reference would dangle.
        engine::Handle<engine::SceneObject> spark(&timer.object());
        for (int i = 0; i < 9; ++i) env.world.frame(0.1);  // started in the first frame: 0.4 s of game time since
        ASSERT_TRUE(spark);
        EXPECT_TRUE(spark->activeSelf());
        env.world.frame(0.1);  // 0.45 s
        EXPECT_TRUE(spark && spark->activeSelf());
        env.world.frame(0.1);  // 0.5 s
        EXPECT_EQ(static_cast<bool>(spark), c.deactive);
        if (c.deactive) {
            EXPECT_FALSE(spark->activeSelf());
        }
    }
}

}  // namespace
}  // namespace game
