#pragma once

#include "base/TumoCheck.h"

#include <gtest/gtest.h>

#include <string>

// A broken invariant (TUMO_CHECK) fails the running test, whatever the build type: the test mains
// call FailTestsOnBreach. A test that breaks one on purpose says so with a scope of this class:
// while it lives, a breach whose text contains `what` is counted instead, and at its end at
// least one must have come. Scopes nest; the innermost one that expects a breach takes it.
class ExpectedBreach {
public:
    explicit ExpectedBreach(std::string what) : m_what(std::move(what)), m_outer(s_innermost) {
        s_innermost = this;
    }
    ~ExpectedBreach() {
        s_innermost = m_outer;
        EXPECT_GT(m_count, 0) << "the invariant \"" << m_what << "\" was expected to break";
    }
    ExpectedBreach(const ExpectedBreach&) = delete;
    ExpectedBreach& operator=(const ExpectedBreach&) = delete;

    int Count() const { return m_count; }

    static void FailTestsOnBreach() { TumoCheck::SetHandler(&OnBreach); }

private:
    static void OnBreach(const TumoCheck::Site& site, const char* what) {
        for (ExpectedBreach* scope = s_innermost; scope; scope = scope->m_outer) {
            if (std::string(what).find(scope->m_what) != std::string::npos) {
                ++scope->m_count;
                return;
            }
        }
        ADD_FAILURE_AT(site.file, site.line)
            << "an invariant broke: " << what << " (" << site.function << ")";
    }

    inline static ExpectedBreach* s_innermost = nullptr;
    std::string m_what;
    ExpectedBreach* m_outer;
    int m_count = 0;
};
