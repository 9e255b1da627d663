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

// A breach no test expects fails the running test, in every build type; a test that breaks one
// on purpose says so, and is then told whether it broke. Scopes nest, and one that expects
// another breach hides none of this one.
TEST(TumoCheck, ABreachFailsTheTestUnlessTheTestExpectsIt) {
    EXPECT_NONFATAL_FAILURE(CheckPositive(0), "an invariant broke: a positive value");
    EXPECT_NONFATAL_FAILURE(ExpectedBreach("a positive value"), "was expected to break");

    ExpectedBreach positive("positive");
    CheckPositive(1);
    {
        ExpectedBreach even("an even value");
        CheckEven(3);
        CheckPositive(-2);
        EXPECT_EQ(even.Count(), 1);
    }
    EXPECT_EQ(positive.Count(), 1);
    EXPECT_NONFATAL_FAILURE(CheckEven(5), "an invariant broke: an even value");
}
