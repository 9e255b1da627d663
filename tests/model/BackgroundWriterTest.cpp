/*
 * Tests BackgroundWriter, which writes batches of files on its own thread and reports through
 * Flush whether the last batches were written. A batch still waiting is replaced by a newer one,
 * and the batch left at destruction is still written. Per-file flags decide what a failure does to
 * the rest of a batch: skipNextOnFailure, onlyAfterEarlierFiles and quietWhenNotCreated.
 * ScriptedDisk replaces the real disk so that failures can be chosen file by file.
 */
#include "model/BackgroundWriter.h"

#include "common/FileSizeLimit.h"
#include "model/SafeFileWriter.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

namespace {

// An unwritten file reads as "<missing>", so it never compares equal to any content a test
// expects, not even an empty one.
QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The optional counter counts how often the writer asked for this file's bytes. It stays 0 for a
// batch that was replaced before it was made.
BackgroundWriter::File Bytes(const QString& path, const QByteArray& content,
                             std::atomic<int>* made = nullptr) {
    BackgroundWriter::File file;
    file.path = path;
    file.bytes = [content, made](QByteArray& bytes) {
        if (made)
            ++*made;
        bytes = content;
        return true;
    };
    return file;
}

// The lock is there because the report callback can run on the writer's thread while the test
// reads these lists.
struct Reports {
    std::mutex lock;
    QList<bool> ok;
    QStringList paths;
};

} // namespace

TEST(BackgroundWriter, WritesInOrderAndTheNewestWaitingStateWins) {
    QTemporaryDir dir;
    const QString a = dir.filePath("status");
    const QString b = dir.filePath("winners");
    BackgroundWriter writer;
    // The first batch is held on the writer's thread until the others have been handed over.
    // They go only once the writer has taken it up: before, the second would join it.
    std::promise<void> go;
    std::shared_future<void> release = go.get_future().share();
    // The promise is held in a shared_ptr because it is move-only while the bytes callback must be
    // copyable. The shared_future lets each copy wait.
    auto taken = std::make_shared<std::promise<void>>();
    std::future<void> takenUp = taken->get_future();
    BackgroundWriter::File held;
    held.path = a;
    held.bytes = [release, taken](QByteArray& bytes) {
        taken->set_value();
        release.wait();
        bytes = "first";
        return true;
    };
    writer.Submit({held});
    // This waits until the writer is inside the first callback. Submitting sooner would let the
    // second batch join the first while it is still waiting.
    takenUp.wait();
    std::atomic<int> secondMade{0};
    writer.Submit({Bytes(a, "second", &secondMade), Bytes(b, "winners 2")});
    writer.Submit({Bytes(a, "third")}); // replaces the waiting one, but keeps its winners file
    go.set_value();
    EXPECT_TRUE(writer.Flush());
    // Stays 0 because the third batch replaced the second before the second's bytes were made. The
    // third batch still keeps the second's winners file.
    EXPECT_EQ(secondMade.load(), 0);
    EXPECT_EQ(Read(a), QByteArray("third"));
    EXPECT_EQ(Read(b), QByteArray("winners 2"));
}

TEST(BackgroundWriter, AStatusFileCutShortKeepsItsSchemeButNotTheWinnersFile) {
    QTemporaryDir dir;
    const QString status = dir.filePath("TumoStatus.dat");
    const QString scheme = dir.filePath("default.TumoScheme");
    const QString winners = dir.filePath("WinningNumbers.txt");
    for (const QString& path : {status, scheme})
        SafeFileWriter::WriteWhole(path, "old");
    BackgroundWriter writer;
    Reports reports;
    writer.SetReport(
        [&](const BackgroundWriter::Outcome& outcome, const QString& path, const QString&) {
            std::lock_guard<std::mutex> lock(reports.lock);
            reports.ok << outcome.ok;
            reports.paths << path;
        });
    BackgroundWriter::File first = Bytes(status, "new");
    // A status failure skips the scheme that follows it. The winners list is held back unless the
    // earlier files were written.
    first.skipNextOnFailure = true;
    BackgroundWriter::File list = Bytes(winners, "list");
    list.onlyAfterEarlierFiles = true;
    {
        // While this limit is alive, writes fail, as the unchanged files and the false Flush below
        // show.
        FileSizeLimit full(0);
        writer.Submit({first, Bytes(scheme, "new"), list});
        EXPECT_FALSE(writer.Flush());
    }
    // The pair on disk is still the last one written together, and the winners file does not
    // run ahead of it.
    EXPECT_EQ(Read(status), QByteArray("old"));
    EXPECT_EQ(Read(scheme), QByteArray("old"));
    EXPECT_EQ(Read(winners), QByteArray("<missing>"));
    writer.Submit({first, Bytes(scheme, "new")});
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(Read(scheme), QByteArray("new"));
    std::lock_guard<std::mutex> lock(reports.lock);
    // Only two reports come in, one false and one true, and the failed one names the status file.
    EXPECT_EQ(reports.ok, (QList<bool>{false, true}));
    EXPECT_EQ(reports.paths.first(), status);
}

TEST(BackgroundWriter, AFileThatCannotBeCreatedIsPassedOverQuietlyOnlyWhenAllowed) {
    QTemporaryDir dir;
    BackgroundWriter writer;
    // The parent folders do not exist, so the file cannot be created. The default
    // quietWhenNotCreated still lets Flush succeed.
    BackgroundWriter::File quiet = Bytes(dir.filePath("no/folder/a"), "x");
    writer.Submit({quiet});
    EXPECT_TRUE(writer.Flush());
    BackgroundWriter::File loud = quiet;
    loud.quietWhenNotCreated = false;
    writer.Submit({loud});
    EXPECT_FALSE(writer.Flush());
}

TEST(BackgroundWriter, TheEndWritesWhatIsStillWaiting) {
    QTemporaryDir dir;
    const QString path = dir.filePath("last");
    {
        BackgroundWriter writer;
        for (int i = 0; i < 50; ++i)
            writer.Submit({Bytes(path, QByteArray::number(i))});
    }
    // Each waiting batch replaces the one before it, so only the last submission, "49", needs to
    // reach the disk before the writer is destroyed.
    EXPECT_EQ(Read(path), QByteArray("49"));
}

namespace {

// Fails the files whose names it is given, the way the test says; writes nothing.
class ScriptedDisk : public WholeFileWriter {
public:
    // Files not listed here fall back to Written.
    QMap<QString, Result> results; // by file name; Written for the others
    QStringList written;

    // Only successful writes are recorded, so `written` shows which files were reached and in what
    // order.
    Result Write(const QString& path, const QByteArray&, QString& reason) override {
        const Result result = results.value(path, Result::Written);
        if (result == Result::Written)
            written << path;
        else
            reason = QStringLiteral("No space left on device");
        return result;
    }
};

} // namespace

TEST(BackgroundWriter, TheWinnersFileIsWrittenOnlyAfterBothSettingsFiles) {
    using R = WholeFileWriter::Result;
    struct Case {
        const char* name;
        QMap<QString, R> results;
        QStringList written;
        bool ok;
    };
    // A NotCreated scheme still leaves Flush true but holds back winners. For example, "scheme not
    // created" writes only status and reports ok.
    const QList<Case> cases = {
        {"all written", {}, {"status", "scheme", "winners"}, true},
        {"status cut short", {{"status", R::Failed}}, {}, false},
        {"scheme cut short", {{"scheme", R::Failed}}, {"status"}, false},
        {"scheme not created", {{"scheme", R::NotCreated}}, {"status"}, true},
        {"winners cut short", {{"winners", R::Failed}}, {"status", "scheme"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDisk disk;
        disk.results = c.results;
        // The writer writes through the scripted disk, so these plain names never touch real
        // files.
        BackgroundWriter writer(&disk);
        BackgroundWriter::File status = Bytes("status", "s");
        status.skipNextOnFailure = true;
        BackgroundWriter::File winners = Bytes("winners", "w");
        winners.onlyAfterEarlierFiles = true;
        writer.Submit({status, Bytes("scheme", "c"), winners});
        EXPECT_EQ(writer.Flush(), c.ok);
        EXPECT_EQ(disk.written, c.written);
    }
}
