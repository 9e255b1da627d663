/*
 * Tests that a packed show carries the screen size its layout was recorded for, and that a restore
 * replaces the target's own record with it. The fixture creates "prepared" and "venue" folders,
 * points the program folder at "prepared", opens an empty pool there, gives the live status one
 * level, and writes an 800x600 record into the venue. Pack backs up the live status into a .TSC
 * file; RestoreScheme unpacks it into the venue, where LayoutScreenFile::Read shows which record
 * came through.
 */
#include "store/LayoutScreenRecord.h"
#include "StoreTestUtil.h"
#include "base/AppPaths.h"
#include "common/RecordingPrompter.h"
#include "model/LayoutScreenFile.h"
#include "model/TumoStatus.h"
#include "store/NuFileDeal.h"
#include "store/RestoreScheme.h"
#include "store/SchemeBackup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

// A show prepared in one program folder, packed, and restored into another whose own layout
// was made for another screen.
class LayoutScreenRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedFolder = g_strAppFolder;
        for (const char* f : {"prepared", "venue"})
            QDir().mkpath(root.filePath(f));
        SetAppFolder(root.filePath("prepared"));
        NuFileDeal pool;
        pool.m_strFolder = g_strAppFolder;
        ASSERT_EQ(pool.OpenStore(), 1);
        live.m_strDataFolder = g_strAppFolder;
        live.AddLevel(GradeInfo());
        // The venue's own record differs from every packed size, so a restore that left it in
        // place would be caught.
        ASSERT_TRUE(LayoutScreenFile::Write(venue(), QSize(800, 600)));
    }
    // The program folder is global, so it is restored for later tests.
    void TearDown() override { SetAppFolder(savedFolder); }
    QString venue() const { return root.filePath("venue"); }
    QString Pack(const char* name) {
        QString path = root.filePath(QString::fromLatin1(name));
        SchemeBackup backup(&live, &prompter);
        EXPECT_TRUE(backup.Backup(path));
        return path;
    }

    QTemporaryDir root;
    QString savedFolder;
    RecordingPrompter prompter;
    TumoStatus live;
};

// A shape no screen has counts as no record: the venue's start judges the size afresh.
TEST_F(LayoutScreenRecordTest, ThePackCarriesTheScreenItsLayoutWasMadeFor) {
    const struct {
        QSize recorded;
        std::optional<QSize> restored;
    } cases[] = {
        {QSize(1920, 1080), QSize(1920, 1080)},
        {QSize(200, 16384), std::nullopt},
        {QSize(4097, 1024), std::nullopt},
    };
    for (const auto& c : cases) {
        // Rewritten before each pack, so each pack carries only its case's size.
        ASSERT_TRUE(LayoutScreenFile::Write(g_strAppFolder, c.recorded));
        const QString pack = Pack("prepared.TSC");
        ASSERT_TRUE(RestoreScheme(pack, venue(), &prompter));
        EXPECT_EQ(LayoutScreenFile::Read(venue()), c.restored) << c.recorded.width();
    }
}

TEST_F(LayoutScreenRecordTest, APackWithoutTheRecordLeavesNoRecordOfTheOldLayout) {
    // As the Windows build's packs, and older ones, are.
    const QString pack = Pack("older.TSC");
    ASSERT_TRUE(RestoreScheme(pack, venue(), &prompter));
    EXPECT_FALSE(LayoutScreenFile::Read(venue()));
    EXPECT_FALSE(QFile::exists(LayoutScreenFile::PathIn(venue())));
}

} // namespace
