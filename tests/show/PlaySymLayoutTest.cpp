/*
 * Checks the pure geometry of SymbolLayout against exact pixel rectangles, so any change to
 * rounding or centring shows up here. AutoLayout builds a grid of rows by positions and fits each
 * movie inside its cell. CellRect reports cells that are missing. MostReadableRows and FitLevel
 * cap how many rows a level shows. CentreShortScreen picks the middle slots of a short last
 * screen, and LeadingInt parses a leading integer. Each test builds its LotterySym or GradeInfo
 * directly, with no worker or GUI involved.
 */
#include "model/GradeInfo.h"
#include "model/LotterySym.h"
#include "show/SymbolLayout.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Returns the stored rectangle of one cell by row and position; position 0 is the rightmost cell
// of a row.
WinRect Cell(const LotterySym& sym, int row, int position) {
    return sym.m_listLayout.at(row).m_items.at(position).m_rect;
}

// Grid steps are screen / (count + 1): 1920 / 4 = 480 across and 1080 / 3 = 360 down. A cell is
// three quarters of a step, 360 x 270. The square movie is narrower than that, so its width
// becomes 270, centred on (480, 360) for position 2: 345..615 by 225..495.
TEST(PlaySymLayoutTest, SquareMovieOnFullHdScreenKeepsItsAspectInsideTheGrid) {
    LotterySym sym;
    sym.m_listFiles = {QStringLiteral("/a.swf"), QStringLiteral("/b.swf")};
    SymbolLayout::AutoLayout(sym, QSize(100, 100), QSize(1920, 1080), 2, 3);

    // One row entry per slot, and the column count equals the positions asked for.
    ASSERT_EQ(sym.m_listLayout.size(), 2);
    EXPECT_EQ(sym.GetColumnCount(), 3);
    EXPECT_EQ(sym.m_bLayoutValid, 1);
    // A new layout starts without per-position movies.
    EXPECT_EQ(sym.m_listFiles, QStringList(3, QString()));

    // Centres run 480, 960 and 1440 from the highest position to position 0, so digits read left
    // to right.
    EXPECT_EQ(Cell(sym, 0, 2), WinRect(345, 225, 615, 495));
    EXPECT_EQ(Cell(sym, 0, 1), WinRect(825, 225, 1095, 495));
    EXPECT_EQ(Cell(sym, 0, 0), WinRect(1305, 225, 1575, 495));
    // Row 1 is centred one vertical step lower, at 720.
    EXPECT_EQ(Cell(sym, 1, 2), WinRect(345, 585, 615, 855));
    EXPECT_EQ(Cell(sym, 1, 0), WinRect(1305, 585, 1575, 855));
}

TEST(PlaySymLayoutTest, WideMovieShrinksTheHeight) {
    LotterySym sym;
    // Step 480 x 360, cell 360 x 270; aspect 4 is wider than the cell, so the height gives way.
    SymbolLayout::AutoLayout(sym, QSize(400, 100), QSize(1920, 1080), 2, 3);
    // The height is 360 / 4 = 90 around centre 360, giving 315..405, and the width keeps the full
    // 360.
    EXPECT_EQ(Cell(sym, 0, 2), WinRect(300, 315, 660, 405));
}

TEST(PlaySymLayoutTest, FractionalStepsTruncateLikeTheStoredLayouts) {
    LotterySym sym;
    // 1000 / 7 = 142.857: cellW = int(107.14) = 107, grid step 142. 700 / 2 = 350: cellH = 262.
    // Aspect 0.25 < 107 / 262, so cellW = int(262 * 0.25) = 65, and its half 32.
    SymbolLayout::AutoLayout(sym, QSize(50, 200), QSize(1000, 700), 1, 6);
    // Left is centre 142 minus half width 32 = 110, and right is 110 + 65 = 175. Height 262 around
    // centre 350 gives 219..481.
    EXPECT_EQ(Cell(sym, 0, 5), WinRect(110, 219, 175, 481));
    // Position 0 lies five grid steps of 142 to the right of position 5.
    EXPECT_EQ(Cell(sym, 0, 0), WinRect(110 + 5 * 142, 219, 175 + 5 * 142, 481));
}

// A width or height of zero or less counts as no size. The symbol then fills the whole 360 x 270
// grid cell, and the layout is still marked valid.
TEST(PlaySymLayoutTest, MovieWithoutASizeTakesTheGridCell) {
    for (QSize movie : {QSize(0, 0), QSize(100, 0), QSize(0, 100), QSize(-5, 100)}) {
        LotterySym sym;
        SymbolLayout::AutoLayout(sym, movie, QSize(1920, 1080), 2, 3);
        EXPECT_EQ(Cell(sym, 0, 2), WinRect(300, 225, 660, 495))
            << movie.width() << "x" << movie.height();
        EXPECT_EQ(sym.m_bLayoutValid, 1);
    }
}

TEST(PlaySymLayoutTest, EmptyScreenOrNoRowsGivesEmptyCellsWithoutFault) {
    LotterySym sym;
    // A zero-size screen still builds every cell, each a zero rectangle.
    SymbolLayout::AutoLayout(sym, QSize(100, 100), QSize(0, 0), 2, 3);
    EXPECT_EQ(Cell(sym, 1, 1), WinRect(0, 0, 0, 0));

    // Zero or negative rows replace the layout made above with an empty list, rather than keeping
    // it.
    SymbolLayout::AutoLayout(sym, QSize(100, 100), QSize(1920, 1080), 0, 3);
    EXPECT_TRUE(sym.m_listLayout.isEmpty());
    SymbolLayout::AutoLayout(sym, QSize(100, 100), QSize(1920, 1080), -2, -1);
    EXPECT_TRUE(sym.m_listLayout.isEmpty());
}

TEST(PlaySymLayoutTest, CellRectReportsMissingCells) {
    LotterySym sym;
    sym.ResetLayout(2, 3);
    sym.m_listLayout[1].m_items[2].m_rect = WinRect(1, 2, 3, 4);
    sym.m_listLayout[1].m_items.removeLast(); // a row cut short
    bool missing = false;
    // A cell that exists but is null comes back as it is, with missing left false.
    EXPECT_EQ(SymbolLayout::CellRect(sym, 0, 2, &missing), WinRect());
    EXPECT_FALSE(missing);
    // Covers the removed cell, a row past the end, negative indices and a position past the row's
    // three. Each returns kNoCell and sets missing.
    for (auto [row, position] : {std::pair{1, 2}, {2, 0}, {-1, 0}, {0, -1}, {0, 3}}) {
        missing = false;
        EXPECT_EQ(SymbolLayout::CellRect(sym, row, position, &missing), SymbolLayout::kNoCell);
        EXPECT_TRUE(missing) << row << "," << position;
    }
}

// A level from a settings file made elsewhere, with a stored layout for three rows, fitted to the
// screen it is shown on.
struct FitCase {
    const char* what = nullptr;
    QSize movie;
    QSize screen;
    // Rows the level asks for before fitting.
    qint32 perScreen = 0;
    // Digits per number, and also the column count of the stored layout.
    int positions = 0;
    qint32 rows = 0; // numbers on the screen afterwards
    // Whether FitLevel is expected to return true because it lowered m_nPerScreen.
    bool lowered = false;
    bool byScreen = false; // one more row would leave the symbols without a pixel
};

// The base settings take no more numbers on the screen than leave every symbol readable (one
// row more would not), and the draw screen's own check leaves that many as they are.
TEST(PlaySymLayoutTest, TheMostReadableRowsLeaveEverySymbolReadable) {
    // The readability floor for 1024 x 768 that the checks below compare against.
    EXPECT_EQ(SymbolLayout::MinReadableCell({1024, 768}), QSize(12, 24));
    const QSize movie(360, 480);
    const QSize screens[] = {{1024, 768}, {1920, 1080}, {1080, 1920}, {3840, 2160}};
    for (const QSize& screen : screens) {
        // With 7 positions on 1024 x 768, 23 rows give steps of 128 x 32 and a cell of 96 x 24.
        // The 0.75 movie then becomes 18 x 24, which is just readable. With 24 rows the cell
        // height is int(30.72 * 0.75) = 23, below 24.
        const int rows = SymbolLayout::MostReadableRows(movie, screen, 7);
        const auto readable = [&](int r) {
            const QSize cell = SymbolLayout::CellSize(movie, screen, r, 7);
            const QSize least = SymbolLayout::MinReadableCell(screen);
            return cell.width() >= least.width() && cell.height() >= least.height();
        };
        EXPECT_TRUE(readable(rows) && !readable(rows + 1)) << screen.width();
        GradeInfo level;
        level.m_base.m_nPerScreen = rows;
        // FitLevel returns false when it leaves the rows unchanged, so a level already at the
        // readable limit is not lowered.
        EXPECT_FALSE(SymbolLayout::FitLevel(level, 7, movie, screen));
    }
    // A thousand numbers of 7 digits asked on 1024 x 768: 23 fit; with no row readable, one.
    EXPECT_EQ(SymbolLayout::MostReadableRows(movie, {1024, 768}, 7), 23);
    // With 200 positions the cells are int(1024 / 201 * 0.75) = 3 pixels wide, narrower than 12,
    // yet the count never drops below one row.
    EXPECT_EQ(SymbolLayout::MostReadableRows(movie, {1024, 768}, 200), 1);
}

TEST(PlaySymLayoutTest, LevelsAskingForMoreThanTheScreenShowsKeepARealCellForEverySymbol) {
    const FitCase cases[] = {
        {"a few rows fit as they are", {100, 100}, {1920, 1080}, 2, 3, 2, false, false},
        {"the rows of the stored layout", {360, 480}, {1920, 1080}, 3, 3, 3, false, false},
        {"a million rows of the default movie",
         {360, 480},
         {1920, 1080},
         1000000,
         3,
         404,
         true,
         true},
        {"a movie of no size keeps the grid cell", {0, 0}, {1920, 1080}, 4096, 1, 809, true, true},
        {"a wide movie", {400, 100}, {1920, 1080}, 4096, 1, 809, true, true},
        {"too many symbols, room for the rest", {100, 100}, {1920, 1080}, 50, 100, 40, true, false},
        {"no screen: fewer rows would not help", {100, 100}, {0, 0}, 5, 3, 5, false, false},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        GradeInfo level;
        level.m_base.m_nPerScreen = c.perScreen;
        // Three stored rows marked valid. When FitLevel lowers the rows it must clear this flag.
        level.m_sym.ResetLayout(3, c.positions);
        level.m_sym.m_bLayoutValid = 1;

        EXPECT_EQ(SymbolLayout::FitLevel(level, c.positions, c.movie, c.screen), c.lowered);
        const int rows = level.m_base.m_nPerScreen;
        EXPECT_EQ(rows, c.rows);
        // A lowered level's stored rows are not the screen's: it is laid out afresh, not
        // reported as damaged.
        EXPECT_EQ(level.m_sym.m_bLayoutValid, c.lowered ? 0 : 1);
        // Where pixels are the limit, one row more must give a cell with no width or no height.
        if (c.byScreen) {
            const QSize more = SymbolLayout::CellSize(c.movie, c.screen, rows + 1, c.positions);
            EXPECT_TRUE(more.width() <= 0 || more.height() <= 0);
        }
        // With no screen there is nothing to lay out, so the cell checks are skipped.
        if (c.screen.isEmpty())
            continue;

        SymbolLayout::AutoLayout(level.m_sym, c.movie, c.screen, rows, c.positions);
        int lastBottom = 0;
        // Every cell must be non-empty, lie on the screen, and start no higher than the bottom of
        // the row above. lastBottom is taken from position 0 of each row.
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < c.positions; ++j) {
                const QRect cell = Cell(level.m_sym, i, j).toQRect();
                ASSERT_FALSE(cell.isEmpty()) << "row " << i << " position " << j;
                ASSERT_TRUE(QRect(QPoint(0, 0), c.screen).contains(cell))
                    << "row " << i << " position " << j;
                ASSERT_GE(cell.top(), lastBottom) << "row " << i << " overlaps the one above";
            }
            lastBottom = Cell(level.m_sym, i, 0).bottom;
        }
    }
}

TEST(PlaySymLayoutTest, ShortLastScreenUsesTheMiddleSlots) {
    // Five slots with two in use start at (5 - 2) / 2 = 1, hiding slots 0, 3 and 4. Three slots
    // with one in use likewise start at 1.
    auto five = SymbolLayout::CentreShortScreen(5, 2);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->firstSlot, 1);
    EXPECT_EQ(five->hidden, QList<int>({0, 3, 4}));

    auto three = SymbolLayout::CentreShortScreen(3, 2);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->firstSlot, 0);
    EXPECT_EQ(three->hidden, QList<int>({2}));

    auto one = SymbolLayout::CentreShortScreen(3, 1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->firstSlot, 1);
    EXPECT_EQ(one->hidden, QList<int>({0, 2}));

    // There is no result when the count in use fills or exceeds the screen, or is zero or
    // negative.
    EXPECT_FALSE(SymbolLayout::CentreShortScreen(3, 3));
    EXPECT_FALSE(SymbolLayout::CentreShortScreen(3, 7));
    EXPECT_FALSE(SymbolLayout::CentreShortScreen(3, 0));
    EXPECT_FALSE(SymbolLayout::CentreShortScreen(3, -2));
}

TEST(PlaySymLayoutTest, SizeVariablesReadLikeTheStandardConversion) {
    // Skips leading whitespace, takes an optional sign and the digits after it, and stops at the
    // first other character. It gives 0 when no digit starts the text and clamps an overflow to
    // the int maximum.
    EXPECT_EQ(SymbolLayout::LeadingInt(QStringLiteral("120")), 120);
    EXPECT_EQ(SymbolLayout::LeadingInt(QStringLiteral("  \t96px")), 96);
    EXPECT_EQ(SymbolLayout::LeadingInt(QStringLiteral("+7")), 7);
    EXPECT_EQ(SymbolLayout::LeadingInt(QStringLiteral("-7")), -7);
    EXPECT_EQ(SymbolLayout::LeadingInt(QStringLiteral("12.9")), 12);
    EXPECT_EQ(SymbolLayout::LeadingInt(QStringLiteral("px12")), 0);
    EXPECT_EQ(SymbolLayout::LeadingInt(QString()), 0);
    EXPECT_EQ(SymbolLayout::LeadingInt(QStringLiteral("99999999999999999999")),
              std::numeric_limits<int>::max());
}

} // namespace
