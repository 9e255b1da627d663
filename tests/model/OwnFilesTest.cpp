#include "model/OwnFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(OwnFilesTest, TheProgramsFilesAreTheirsInAnySpellingAndThroughAnyLink) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("show/.restore-ab12"));
    ASSERT_TRUE(QDir(root.path()).mkpath("elsewhere"));
    const QString show = root.filePath("show");
    ASSERT_TRUE(QFile::link(show, root.filePath("alias")));
    // Links elsewhere, one to a file not made yet, one to another link.
    ASSERT_TRUE(QFile::link(show + "/default.TumoScheme", root.filePath("elsewhere/w.txt")));
    ASSERT_TRUE(QFile::link(show + "/dataT.dat", root.filePath("elsewhere/later.txt")));
    ASSERT_TRUE(QFile::link(root.filePath("elsewhere/w.txt"), root.filePath("elsewhere/hop.txt")));
    const OwnFiles own(show, root.filePath("elsewhere/my.TumoScheme"));
    const struct {
        const char* path; // below the root
        bool own;
    } cases[] = {
        {"show/TUMOSTATUS.DAT", true},
        {"show/Index.Dat", true},
        {"show/data.dat.new", true},
        {"show/LayoutScreen.ini", true},
        {"show/.tumo.lock", true},
        {"show/PendingNumber.ini", true},
        {"show/default.TumoScheme.bad.2", true},
        {"show/.restore-ab12/a.jpg", true},
        {"alias/data.dat", true},
        {"show/../show/./default.TumoScheme", true},
        {"elsewhere/w.txt", true},
        {"elsewhere/later.txt", true},
        {"elsewhere/hop.txt", true},
        {"elsewhere/MY.TUMOSCHEME", true},
        {"show/WinningNumbers.txt", false},
        {"show/data.dat.txt", false},
        {"show/TumoScheme/data.dat", false},
        {"elsewhere/data.dat", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(own.Holds(root.filePath(c.path)), c.own) << c.path;
    EXPECT_TRUE(own.Holds(QCoreApplication::applicationFilePath()));
}
