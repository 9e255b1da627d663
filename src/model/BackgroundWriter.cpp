/*
 * Writes batches of whole files on a worker thread, off the caller's thread. Submit puts a batch
 * in one pending slot, merging it with a batch not yet taken. Run takes that batch under the lock,
 * writes it through WriteBatch with the lock released, then records the outcome and wakes the
 * waiters. Flush and WaitIdle block until nothing is pending or being written, and DropPending
 * discards what was not taken. Files go through the given writer, or through the own disk writer
 * when none is given.
 */
#include "model/BackgroundWriter.h"

#include <chrono>

BackgroundWriter::BackgroundWriter(WholeFileWriter* files)
    : m_files(files ? *files : m_disk), m_thread([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        // The stop flag is set under the lock so Run cannot miss it between its check and its
        // wait. A batch still pending is written before Run returns, so the join waits for it.
        std::lock_guard<std::mutex> lock(m_lock);
        m_bStop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void BackgroundWriter::SetReport(Report report) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_report = std::move(report);
}

void BackgroundWriter::Submit(Batch batch) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_bHasPending) {
            // Files of the older batch that the newer one leaves out still go, after it.
            for (File& older : m_pending) {
                // For example, pending a and b with b and c submitted gives b, c, a: b is written
                // once, with the newer bytes.
                bool replaced = false;
                for (const File& newer : batch)
                    replaced = replaced || newer.path == older.path;
                if (!replaced)
                    batch.append(std::move(older));
            }
        }
        m_pending = std::move(batch);
        m_bHasPending = true;
    }
    m_wake.notify_all();
}

void BackgroundWriter::DropPending() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_pending.clear();
    m_bHasPending = false;
    // Dropping may leave the writer idle, so the waiters in Flush and WaitIdle must recheck.
    m_idle.notify_all();
}

bool BackgroundWriter::Flush() {
    std::unique_lock<std::mutex> lock(m_lock);
    m_idle.wait(lock, [this] { return !m_bHasPending && !m_bWriting; });
    // Once idle, m_last is the outcome of the last batch taken. After DropPending, that can be an
    // older batch than the one dropped.
    return m_last.ok;
}

bool BackgroundWriter::WaitIdle(int milliseconds) {
    std::unique_lock<std::mutex> lock(m_lock);
    return m_idle.wait_for(lock, std::chrono::milliseconds(milliseconds),
                           [this] { return !m_bHasPending && !m_bWriting; });
}

BackgroundWriter::Outcome BackgroundWriter::LastOutcome() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_last;
}

void BackgroundWriter::Run() {
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [this] { return m_bHasPending || m_bStop; });
        if (!m_bHasPending)
            return; // stopping with nothing left to write
        Batch batch = std::move(m_pending);
        m_pending.clear();
        m_bHasPending = false;
        m_bWriting = true;
        const quint64 number = ++m_nTaken;
        // The lock is released while writing, so Submit does not block. A batch submitted now
        // waits in m_pending for the next pass.
        lock.unlock();
        const bool ok = WriteBatch(batch, number);
        batch.clear(); // the copies go here, off the caller's thread
        lock.lock();
        m_bWriting = false;
        m_last = {number, ok};
        m_idle.notify_all();
    }
}

bool BackgroundWriter::WriteBatch(const Batch& batch, quint64 number) {
    QString failedPath;
    QString reason;
    // Only the first failure is reported.
    auto failed = [&](const QString& path, const QString& why) {
        if (failedPath.isEmpty()) {
            failedPath = path;
            reason = why;
        }
    };
    bool skip = false;
    bool allWritten = true; // every file so far is on disk
    QStringList written;
    for (const File& file : batch) {
        // A skipped file also clears allWritten, so later files marked onlyAfterEarlierFiles are
        // skipped as well.
        if (skip || (file.onlyAfterEarlierFiles && !allWritten)) {
            skip = false;
            allWritten = false;
            continue;
        }
        QByteArray bytes;
        if (!file.bytes || !file.bytes(bytes)) {
            allWritten = false;
            skip = file.skipNextOnFailure;
            failed(file.path, QStringLiteral("archive error"));
            continue;
        }
        QString why;
        switch (m_files.Write(file.path, bytes, why)) {
        case WholeFileWriter::Result::Written:
            written << file.path;
            continue;
        case WholeFileWriter::Result::NotCreated:
            if (!file.quietWhenNotCreated)
                failed(file.path, why);
            break;
        case WholeFileWriter::Result::Failed:
            skip = file.skipNextOnFailure;
            failed(file.path, why);
            break;
        }
        allWritten = false;
    }
    // One sync of the folder makes the whole step durable: a power cut cannot bring back an
    // earlier state once the batch is reported written. Until it is, the step is not saved.
    if (QString why; !written.isEmpty() && !m_files.SyncFolders(written, why))
        failed(written.first(), why);
    Report report;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        report = m_report;
    }
    const bool ok = failedPath.isEmpty();
    if (report)
        report({number, ok}, failedPath, reason);
    return ok;
}
