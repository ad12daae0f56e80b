// What a run keeps in memory: one made inside another is current until it ends, then the outer
// one again, with what it kept; they end in the reverse order of their making.
#include <gtest/gtest.h>

#include "foundation/run_memory.h"

namespace {
struct Count {
    int n = 0;
};
}  // namespace

TEST(RunMemory, AnInnerOneKeepsItsOwnAndTheOuterOneComesBack) {
    RunKept<Count>().n = 1;
    {
        const RunMemory inner;
        EXPECT_EQ(RunKept<Count>().n, 0);
        RunKept<Count>().n = 2;
        {
            const RunMemory innermost;
            EXPECT_EQ(RunKept<Count>().n, 0);
        }
        EXPECT_EQ(RunKept<Count>().n, 2);
    }
    EXPECT_EQ(RunKept<Count>().n, 1);
}

// Ended while a later one is current, it is refused at once and says why: the later one would
// otherwise make the freed one current again, and the next use would hang on its freed lock.
TEST(RunMemoryDeathTest, OneEndedBeforeALaterOneStopsTheProgram) {
    EXPECT_DEATH(
        {
            auto* outer = new RunMemory;
            const RunMemory inner;
            delete outer;
            RunKept<Count>().n = 1;
        },
        "RunMemory ended out of order: one made after it is still current");
    // Nothing changed here: the current one is still this test's.
    EXPECT_EQ(RunKept<Count>().n, 0);
}
