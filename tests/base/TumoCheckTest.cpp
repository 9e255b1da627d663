#include "base/TumoCheck.h"
#include "common/ExpectedBreach.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

void CheckPositive(int value) {
    TUMO_CHECK(value > 0, "a positive value");
}

void CheckEven(int value) {
    TUMO_CHECK(value % 2 == 0, "an even value");
}

} // namespace

// A breach that no test expects fails the running test, in every build type; a test that breaks
// one on purpose says so, and is then told whether it broke.
TEST(TumoCheck, ABreachFailsTheTestUnlessTheTestExpectsIt) {
    EXPECT_NONFATAL_FAILURE(CheckPositive(0), "an invariant broke: a positive value");

    const struct {
        int value;
        const char* expected;
        int breaches;
    } rows[] = {
        {0, "a positive value", 1},
        {-1, "positive", 1},
        {1, "a positive value", 0},
    };
    for (const auto& row : rows) {
        int counted = -1;
        auto run = [&] {
            ExpectedBreach scope(row.expected);
            CheckPositive(row.value);
            counted = scope.Count();
        };
        if (row.breaches > 0)
            run();
        else
            EXPECT_NONFATAL_FAILURE(run(), "was expected to break");
        EXPECT_EQ(counted, row.breaches) << row.value;
    }

    // Scopes nest; one that expects another breach hides none of this one.
    ExpectedBreach positive("a positive value");
    {
        ExpectedBreach even("an even value");
        CheckEven(3);
        CheckPositive(-2);
        EXPECT_EQ(even.Count(), 1);
    }
    EXPECT_EQ(positive.Count(), 1);
    EXPECT_NONFATAL_FAILURE(CheckEven(5), "an invariant broke: an even value");
}
