#pragma once

#include <QString>

#include <cstdio>

// What went wrong in a bench run. A figure of an operation that failed times the failure, not the
// work: each failure is said on stderr as it happens, the figure it spoils is printed as failed,
// and the run ends non-zero.
class BenchFailures {
public:
    // The one record of the process.
    static BenchFailures& Instance() {
        static BenchFailures failures;
        return failures;
    }

    // Says what failed on stderr and counts it.
    void Fail(const QString& what) {
        std::fprintf(stderr, "FAILED: %s\n", qPrintable(what));
        std::fflush(stderr);
        ++m_count;
    }
    // ok, after saying what failed when it is false.
    bool Check(bool ok, const QString& what) {
        if (!ok)
            Fail(what);
        return ok;
    }
    int Count() const { return m_count; }
    // The process's exit code: 1 once anything failed.
    int ExitCode() const { return m_count == 0 ? 0 : 1; }

private:
    int m_count = 0;
};

// Shorthand for the benches' checks.
inline bool BenchCheck(bool ok, const QString& what) {
    return BenchFailures::Instance().Check(ok, what);
}
inline void BenchFail(const QString& what) {
    BenchFailures::Instance().Fail(what);
}
