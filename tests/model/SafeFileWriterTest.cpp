#include "model/SafeFileWriter.h"

#include "common/FileSizeLimit.h"
#include "common/Strace.h"
#include "model/BackgroundWriter.h"
#include "model/TumoStatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SafeFileWriterTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

} // namespace

TEST_F(SafeFileWriterTest, WholeFileReplacesTheOldOne) {
    ASSERT_TRUE(SafeFileWriter::WriteWhole(path("a.txt"), "old"));
    ASSERT_TRUE(SafeFileWriter::WriteWhole(path("a.txt"), "new bytes"));
    EXPECT_EQ(readAll(path("a.txt")), QByteArray("new bytes"));
}

TEST_F(SafeFileWriterTest, FailedWriteOrFlushKeepsTheOldFileAndSaysWhy) {
    ASSERT_TRUE(SafeFileWriter::WriteWhole(path("a.txt"), "old"));
    // A few bytes wait in the buffer and fail at the flush; a large block fails in the write.
    for (qsizetype size : {3, 1 << 20}) {
        FileSizeLimit full(0);
        QString why;
        EXPECT_FALSE(SafeFileWriter::WriteWhole(path("a.txt"), QByteArray(size, 'n'), &why))
            << size;
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(readAll(path("a.txt")), QByteArray("old"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.txt"}); // no temporary left
}

TEST_F(SafeFileWriterTest, StreamingWriteStopsAtTheFirstShortBlock) {
    SafeFileWriter w(path("b.dat"));
    {
        FileSizeLimit full(0);
        ASSERT_TRUE(w.open());
        EXPECT_FALSE(w.write(QByteArray(1 << 20, 'o')));
        EXPECT_FALSE(w.errorString().isEmpty());
    }
    EXPECT_FALSE(w.write("two"));
    EXPECT_FALSE(w.commit());
    EXPECT_FALSE(QFile::exists(path("b.dat")));
}

TEST_F(SafeFileWriterTest, FolderThatCannotBeWrittenFailsToOpen) {
    QString why;
    EXPECT_FALSE(SafeFileWriter::WriteWhole(path("missing/a.txt"), "x", &why));
    EXPECT_FALSE(why.isEmpty());
}

// ---- Power cuts ----------------------------------------------------------------------------
// A file renamed into place is lost in a power cut until its folder is synced. The writes run in
// a child process (this test program) under strace, which lists the renames into the folder and
// the syncs of the folder in their order.

namespace {

const char* const kChildFolderVar = "TUMO_SYNC_CHILD_FOLDER";
const char* const kChildModeVar = "TUMO_SYNC_CHILD_MODE";

// Runs the tests `filter` of this program under strace with `options`, told their folder and
// mode; their exit code, or -1 when they did not finish on their own.
int runTracedChild(const QString& strace, QStringList options, const char* filter,
                   const QString& folder, const char* mode) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildFolderVar, folder);
    env.insert(kChildModeVar, mode);
    child.setProcessEnvironment(env);
    options << QCoreApplication::applicationFilePath()
            << QStringLiteral("--gtest_filter=%1").arg(QLatin1String(filter));
    child.start(strace, options);
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit)
        return -1;
    return child.exitCode();
}

} // namespace

// The child of the test below; on its own it has nothing to do.
TEST(FolderSyncChild, WritesWhatItIsAskedTo) {
    const QString folder = qEnvironmentVariable(kChildFolderVar);
    if (folder.isEmpty())
        return;
    const QString mode = qEnvironmentVariable(kChildModeVar);
    if (mode == QLatin1String("single")) {
        SafeFileWriter::WriteWhole(folder + "/a.dat", "first");
        SafeFileWriter::WriteWhole(folder + "/a.dat", "second");
    } else {
        BackgroundWriter writer;
        BackgroundWriter::Batch batch;
        for (const char* name : {"/status", "/scheme", "/winners"})
            batch.append({folder + name, [](QByteArray& bytes) {
                              bytes = "step";
                              return true;
                          }});
        writer.Submit(batch);
        writer.Flush();
    }
}

TEST(FolderSync, EveryStepIsInTheFolderOnDiskBeforeItCountsAsWritten) {
    const QString strace = UsableStrace();
    if (strace.isEmpty())
        GTEST_SKIP() << "no strace that may trace here";
    // P: a file renamed (or linked) into the folder; S: the folder synced.
    const struct {
        const char* mode;
        const char* calls;
    } cases[] = {
        {"single", "PSPS"}, // each file synced into place on its own
        {"batch", "PPPS"},  // a step of three files, made durable together
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        QTemporaryDir dir;
        const QString log = dir.filePath("trace");
        const QString folder = dir.filePath("folder");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(runTracedChild(strace,
                                 {"-f", "-qq", "-y", "-o", log, "-e", "trace=rename,linkat,fsync"},
                                 "FolderSyncChild.*", folder, c.mode),
                  0);
        QString calls;
        // Only the final names count: a replaced file is first linked in under a name of its own.
        const QRegularExpression placed(
            QStringLiteral("(rename|linkat)\\(.*\"%1/(a\\.dat|status|scheme|winners)\"[,)]")
                .arg(QRegularExpression::escape(folder)));
        for (const QByteArray& line : readAll(log).split('\n')) {
            const QString text = QString::fromLocal8Bit(line);
            if (!text.contains(QLatin1String(" = 0")))
                continue;
            if (placed.match(text).hasMatch())
                calls += QLatin1Char('P');
            else if (text.contains(QRegularExpression(QStringLiteral("fsync\\(\\d+<") +
                                                      QRegularExpression::escape(folder) +
                                                      QStringLiteral(">\\)"))))
                calls += QLatin1Char('S');
        }
        EXPECT_EQ(calls.toStdString(), c.calls);
    }
}

// ---- Failed syncs -----------------------------------------------------------------------------
// A file whose bytes the disk did not take, or a folder whose rename it did not, is no saved file.
// The writes run in a child process under strace, which fails the syncs the test names.

// The child of the test below: it fails (exit code 1) when the save it makes reports a failure.
TEST(FailedSyncChild, SavesWhatItIsAskedTo) {
    const QString folder = qEnvironmentVariable(kChildFolderVar);
    if (folder.isEmpty())
        return;
    const QString mode = qEnvironmentVariable(kChildModeVar);
    bool saved = false;
    if (mode == QLatin1String("single")) {
        saved = SafeFileWriter::WriteWhole(folder + "/status", "new");
    } else if (mode == QLatin1String("batch")) {
        BackgroundWriter writer;
        BackgroundWriter::Batch batch;
        for (const char* name : {"/status", "/scheme"})
            batch.append({folder + name, [](QByteArray& bytes) {
                              bytes = "new";
                              return true;
                          }});
        batch.first().skipNextOnFailure = true;
        writer.Submit(batch);
        saved = writer.Flush();
    } else {
        TumoStatus status;
        status.m_strDataFolder = folder;
        status.m_strProgramFolder = folder;
        status.m_strSchemeFile = QStringLiteral("scheme");
        saved = status.SaveAll();
    }
    EXPECT_TRUE(saved);
}

TEST(FailedSync, ASaveWhoseSyncFailsIsAFailedSave) {
    const QString strace = UsableStrace();
    if (strace.isEmpty())
        GTEST_SKIP() << "no strace that may trace here";
    // Files are synced with fdatasync, folders with fsync. "kept": the old file is still there.
    const struct {
        const char* name;
        const char* mode;
        const char* inject; // empty: nothing fails
        bool saved;
        bool statusKept;
        bool schemeKept;
    } cases[] = {
        {"one file", "single", "", true, false, true},
        {"one file that does not reach the disk", "single", "fdatasync:error=EIO", false, true,
         true},
        {"one file whose folder is not synced", "single", "fsync:error=EIO", false, false, true},
        {"a step in the background", "batch", "", true, false, false},
        {"a step whose files do not reach the disk", "batch", "fdatasync:error=EIO", false, true,
         true},
        {"a step whose folder is not synced", "batch", "fsync:error=EIO", false, false, false},
        {"the settings at the end", "settings", "", true, false, false},
        // The status file goes first; the scheme must not be written after it failed.
        {"the settings, the status file failing", "settings", "fdatasync:error=EIO:when=1", false,
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.filePath("folder");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString status =
            folder + (c.mode == std::string("settings") ? "/TumoStatus.dat" : "/status");
        const QString scheme = folder + "/scheme";
        ASSERT_TRUE(SafeFileWriter::WriteWhole(status, "old"));
        ASSERT_TRUE(SafeFileWriter::WriteWhole(scheme, "old"));
        QStringList arguments = {"-f", "-qq", "-o", "/dev/null"};
        if (*c.inject)
            arguments << "-e" << QStringLiteral("inject=%1").arg(QLatin1String(c.inject));
        const int exitCode = runTracedChild(strace, arguments, "FailedSyncChild.*", folder, c.mode);
        ASSERT_NE(exitCode, -1) << "the child finished on its own";
        EXPECT_EQ(exitCode, c.saved ? 0 : 1);
        EXPECT_EQ(readAll(status) == "old", c.statusKept);
        EXPECT_EQ(readAll(scheme) == "old", c.schemeKept);
    }
}
