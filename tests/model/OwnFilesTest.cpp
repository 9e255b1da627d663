/*
 * Tests `OwnFiles::Holds`, which decides whether a path belongs to the program. A temporary tree
 * is built first: a show folder with a restore subfolder, an alias link to that folder, and an
 * `elsewhere` folder. That folder holds links into the show (including dangling ones), link chains
 * of several lengths, and a link to itself. One `OwnFiles` object is then asked about every path
 * in a table of expected answers. The table covers case differences, `..` and `.` segments, links,
 * the files the build ships, and the level media handed to the constructor.
 */
#include "model/OwnFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A chain of `hops` links at `first`, the last one pointing at `target`.
bool LinkChain(const QString& first, int hops, const QString& target) {
    // The chain is built backwards from the target. For hops = 3 it makes first.2 → target, then
    // first.1 → first.2, then first → first.1, which is three links in all. For hops = 1 the loop
    // does not run and first points straight at the target.
    QString next = target;
    for (int i = hops - 1; i > 0; --i) {
        const QString link = QStringLiteral("%1.%2").arg(first).arg(i);
        // Stops at the first link that cannot be made, so the caller's ASSERT fails instead of
        // testing a broken chain.
        if (!QFile::link(next, link))
            return false;
        next = link;
    }
    // `QFile::link(target, name)` creates `name` pointing at `target`, so this last call gives
    // `first` itself.
    return QFile::link(next, first);
}

} // namespace

TEST(OwnFilesTest, TheProgramsFilesAreTheirsInAnySpellingAndThroughAnyLink) {
    QTemporaryDir root;
    // `mkpath` also creates `show`, so the restore folder and the show folder exist after one
    // call.
    ASSERT_TRUE(QDir(root.path()).mkpath("show/.restore-ab12"));
    ASSERT_TRUE(QDir(root.path()).mkpath("elsewhere"));
    const QString show = root.filePath("show");
    // A second name for the whole show folder; `alias/...` paths must resolve to the same files as
    // `show/...`.
    ASSERT_TRUE(QFile::link(show, root.filePath("alias")));
    // Links elsewhere, one to a file not made yet, one to another link.
    ASSERT_TRUE(QFile::link(show + "/default.TumoScheme", root.filePath("elsewhere/w.txt")));
    // `dataT.dat` is never created, so this link dangles, yet the table still expects it to count
    // as the program's.
    ASSERT_TRUE(QFile::link(show + "/dataT.dat", root.filePath("elsewhere/later.txt")));
    // A link to a link: the answer must come from following both hops into the show folder.
    ASSERT_TRUE(QFile::link(root.filePath("elsewhere/w.txt"), root.filePath("elsewhere/hop.txt")));
    // The writer follows 127 links; past them the chain cannot be judged.
    ASSERT_TRUE(LinkChain(root.filePath("elsewhere/c33"), 33, show + "/data.dat"));
    ASSERT_TRUE(LinkChain(root.filePath("elsewhere/c126"), 126, show + "/data.dat"));
    // The same two chain lengths ending at `out.txt`: at 126 hops the chain resolves to a file
    // that is not the program's, while at 127 it cannot be judged and the table expects it to be
    // treated as owned.
    ASSERT_TRUE(LinkChain(root.filePath("elsewhere/free126"), 126, show + "/out.txt"));
    ASSERT_TRUE(LinkChain(root.filePath("elsewhere/free127"), 127, show + "/out.txt"));
    // A link that names itself never resolves; the table expects it to count as owned.
    ASSERT_TRUE(QFile::link(root.filePath("elsewhere/loop"), root.filePath("elsewhere/loop")));
    // The constructor takes the show folder, a scheme file outside it, and a media list. Per the
    // table, the relative entries resolve inside the show folder (`TumoScheme/bg.jpg`,
    // `../show/Ban.swf`) and match in any case. The absolute entry outside the folder (`p.jpg`)
    // does not make that file owned, and the empty entry must not turn every path into a match.
    const OwnFiles own(show, root.filePath("elsewhere/my.TumoScheme"),
                       {"TumoScheme/bg.jpg", show + "/mine.wav", root.filePath("elsewhere/p.jpg"),
                        "../show/Ban.swf", QString()});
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
        {"elsewhere/c33", true},
        {"elsewhere/c126", true},
        {"elsewhere/free127", true},
        {"elsewhere/loop", true},
        // What the build puts beside the executable.
        {"show/defsym.SWF", true},
        {"show/DefBg.swf", true},
        {"show/DefBBSkin.bmp", true},
        {"show/defBKSound.wav", true},
        {"show/GuidHelpContent.xml", true},
        {"show/sam.txt", true},
        {"show/tumo.png", true},
        {"show/tumo", true},
        // The levels' media inside the folder.
        {"show/tumoscheme/BG.JPG", true},
        {"alias/Mine.wav", true},
        {"show/ban.swf", true},
        {"elsewhere/free126", false},
        {"elsewhere/p.jpg", false},
        {"show/TumoScheme/other.jpg", false},
        {"show/DefSym.swf.txt", false},
        {"show/WinningNumbers.txt", false},
        {"show/data.dat.txt", false},
        {"show/TumoScheme/data.dat", false},
        {"elsewhere/data.dat", false},
    };
    // Each path in the table is taken below the temporary root; the streamed path names the
    // failing case.
    for (const auto& c : cases)
        EXPECT_EQ(own.Holds(root.filePath(c.path)), c.own) << c.path;
    // The running test executable itself must count as one of the program's files.
    EXPECT_TRUE(own.Holds(QCoreApplication::applicationFilePath()));
}
