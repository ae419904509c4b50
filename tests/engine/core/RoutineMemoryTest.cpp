// Coroutine frames and run records come back to the next routine: once routines of some sizes have run, more
// of them (started, awaiting a child, waiting, ending, stopped) allocate nothing.

#include "CoreTestSupport.h"
#include "tests/bench/AllocationCounter.h"

namespace engine::testing {
namespace {

using RoutineMemoryTest = WorldTest;

struct BlockCase {
    const char* name;
    std::size_t first;
    std::size_t second;
    bool sameBlock;  // the second request is served by the block the first gave back
};

void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.name; }

class RoutineBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(RoutineBlocks, AFreedBlockServesTheNextRequestOfItsClass) {
    if (!RoutineMemory::recycles()) GTEST_SKIP() << "blocks go back to the heap in this build";
    const BlockCase& c = GetParam();
    void* first = RoutineMemory::allocate(c.first);
    RoutineMemory::release(first, c.first);
    void* second = RoutineMemory::allocate(c.second);
    EXPECT_EQ(second == first, c.sameBlock);
    RoutineMemory::release(second, c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RoutineBlocks,
    ::testing::Values(BlockCase{"SameSize", 200, 200, true}, BlockCase{"SameClass", 129, 192, true},
                      BlockCase{"NextClass", 192, 193, false}),
    CaseName{});

int finished = 0;  // a count, not the journal: noting would grow the journal's list

Routine child(int frames) {
    for (int i = 0; i < frames; ++i) co_await nextFrame();
}

Routine parent(int frames) {
    co_await waitSeconds(0.02);
    co_await child(frames);
    ++finished;
}

Routine endless() {
    for (;;) co_await nextFrame();
}

TEST_F(RoutineMemoryTest, StartingAndEndingRoutinesAllocatesNothingOnceWarm) {
    if (!RoutineMemory::recycles()) GTEST_SKIP() << "blocks go back to the heap in this build";
    // A component that notes nothing, so that only the routines could allocate.
    Plain& owner = *world_.createObject("Fighter").addComponent<Plain>();
    finished = 0;
    const auto round = [&](int started) {
        for (int i = 0; i < started; ++i) owner.startRoutine(parent(1 + i % 3));
        const RoutineId stopped = owner.startRoutine(endless());
        frames(2);
        owner.stopRoutine(stopped);
        frames(6);
    };
    round(8);  // warms the free lists and the scheduler's list of runs
    const std::uint64_t before = bench::allocationCount();
    for (int i = 0; i < 20; ++i) round(8);
    EXPECT_EQ(bench::allocationCount() - before, 0u);
    EXPECT_EQ(finished, 21 * 8);
    EXPECT_EQ(world_.scheduler().activeRoutines(), 0u);
    EXPECT_GT(RoutineMemory::keptBlocks(), 0u);
}

}  // namespace
}  // namespace engine::testing
