/*
 * Works out where the symbols of one screen go and how many numbers a screen can hold, all from
 * one grid: a step is a screen side divided by the count plus one, and a cell is three quarters of
 * a step, narrowed to the movie's aspect ratio. AutoLayout writes that grid into a level's stored
 * layout, and IsAutomatic works the grid back out of stored cells. MostRows searches row counts
 * through CellSize, and FitLevel and MostReadableRows build on it.
 */
#include "show/SymbolLayout.h"

#include "model/GradeInfo.h"
#include "model/LotterySym.h"

#include <algorithm>
#include <limits>

namespace {

// Single precision and truncation throughout, so that stored layouts come out the same on every
// build.
float StepX(QSize screen, int positions) {
    return float(screen.width()) / float(positions + 1);
}

float StepY(QSize screen, int rows) {
    return float(screen.height()) / float(rows + 1);
}

} // namespace

QSize SymbolLayout::CellSize(QSize movie, QSize screen, int rows, int positions) {
    rows = std::max(rows, 0);
    positions = std::max(positions, 0);
    // Example: a 1024 x 768 screen with 7 positions and 4 rows has steps 128 and 153.6, so the
    // cell starts at 96 x 115.
    int cellW = int(StepX(screen, positions) * 3.0 * 0.25);
    int cellH = int(StepY(screen, rows) * 3.0 * 0.25);

    // A movie of unknown size (0 x 0 when it publishes none) has no aspect ratio to keep; dividing
    // by it would give garbage rectangles, so the symbol takes the grid cell as it is.
    if (movie.width() > 0 && movie.height() > 0 && cellW > 0 && cellH > 0) {
        const float aspect = float(movie.width()) / float(movie.height());
        // A movie wider than the cell keeps the width and lowers the height; otherwise the height
        // stays. A 100 x 200 movie has aspect 0.5, below 96 / 115, so that cell becomes 57 x 115.
        if (aspect >= float(cellW) / float(cellH))
            cellH = int(float(cellW) / aspect);
        else
            cellW = int(float(cellH) * aspect);
    }
    return {cellW, cellH};
}

void SymbolLayout::AutoLayout(LotterySym& sym, QSize movie, QSize screen, int rows, int positions) {
    rows = std::max(rows, 0);
    positions = std::max(positions, 0);
    const QSize cell = CellSize(movie, screen, rows, positions);
    const int cellW = cell.width();
    const int cellH = cell.height();

    sym.ResetLayout(rows, positions);
    const int gridX = int(StepX(screen, positions));
    const int gridY = int(StepY(screen, rows));
    for (int i = 0; i < rows; ++i) {
        // Each cell is centred on a grid point: with gridY 153 and a 115-high cell the first row's
        // top is 153 - 57 = 96, and with gridX 128 and width 57 the first left is 128 - 28 = 100.
        const int top = (i + 1) * gridY - cellH / 2;
        int left = gridX - cellW / 2;
        SymBitDataArray& row = sym.m_listLayout[i];
        // The leftmost character is the highest position.
        for (int k = 0; k < positions; ++k) {
            // k counts from the left, so the cell at left 100 is item positions - 1.
            row.m_items[positions - 1 - k].m_rect = WinRect(left, top, left + cellW, top + cellH);
            left += gridX;
        }
    }
    sym.m_bLayoutValid = 1;
}

QSize SymbolLayout::MinReadableCell(QSize screen) {
    constexpr int kShortSideShare = 32; // 24 pixels on a 768-pixel side
    // A 1024 x 768 screen gives 24, so a cell of 12 x 24; a shorter side under 32 pixels still
    // asks for 1 x 1.
    const int high = std::max(std::min(screen.width(), screen.height()), 0) / kShortSideShare;
    return {std::max(high / 2, 1), std::max(high, 1)};
}

int SymbolLayout::MostRows(QSize movie, QSize screen, int positions, QSize minCell, int limit) {
    const auto fits = [&](int rows) {
        const QSize cell = CellSize(movie, screen, rows, positions);
        return cell.width() >= minCell.width() && cell.height() >= minCell.height();
    };
    if (limit < 1 || !fits(1))
        return 0;
    if (fits(limit))
        return limit;
    int good = 1;
    int bad = limit;
    // good always fits and bad never does, which holds because cells only shrink as rows grow.
    // With limit 10 and up to 6 rows fitting: mid 5 fits, 7 does not, 6 fits, and 6 is returned.
    while (bad - good > 1) {
        const int mid = good + (bad - good) / 2;
        (fits(mid) ? good : bad) = mid;
    }
    return good;
}

int SymbolLayout::MostReadableRows(QSize movie, QSize screen, int positions) {
    positions = std::max(positions, 1);
    // positions was raised to 1 above, so this never divides by zero.
    const int limit = std::max(GradeBase::kMaxSymbolPositions / positions, 1);
    return std::max(MostRows(movie, screen, positions, MinReadableCell(screen), limit), 1);
}

bool SymbolLayout::FitLevel(GradeInfo& level, int positions, QSize movie, QSize screen) {
    GradeBase& base = level.m_base;
    // FitToScreen's answer starts the result, so a level lowered only there is still reported and
    // has its layout cleared.
    bool lowered = base.FitToScreen(positions);
    // With no room even for one row, fewer rows would not help.
    const int most = base.m_nPerScreen > 1
                         ? MostRows(movie, screen, positions, QSize(1, 1), base.m_nPerScreen)
                         : base.m_nPerScreen;
    // most is 0 when even one row leaves no pixel; the count then stays as it is.
    if (most >= 1 && most < base.m_nPerScreen) {
        base.m_nPerScreen = most;
        lowered = true;
    }
    if (lowered)
        level.m_sym.m_bLayoutValid = 0;
    return lowered;
}

bool SymbolLayout::IsAutomatic(const LotterySym& sym, int rows, int positions) {
    if (rows <= 0 || positions <= 0)
        return false;
    bool missing = false;
    const WinRect first = CellRect(sym, 0, positions - 1, &missing); // the leftmost symbol
    const int cellW = first.Width();
    const int cellH = first.Height();
    if (missing || cellW <= 0 || cellH <= 0)
        return false;
    // The step is read back as the distance between the two leftmost cells; with one position,
    // AutoLayout centred the cell on the step itself.
    const int gridX = positions >= 2 ? CellRect(sym, 0, positions - 2, &missing).left - first.left
                                     : first.left + cellW / 2;
    const int gridY = first.top + cellH / 2;
    if (missing || gridX <= 0 || gridY <= 0 || first.left != gridX - cellW / 2)
        return false;
    for (int i = 0; i < rows; ++i) {
        const int top = (i + 1) * gridY - cellH / 2;
        int left = gridX - cellW / 2;
        for (int k = 0; k < positions; ++k) {
            if (CellRect(sym, i, positions - 1 - k, &missing) !=
                    WinRect(left, top, left + cellW, top + cellH) ||
                missing)
                return false;
            left += gridX;
        }
    }
    // The cell is three quarters of a grid step one way and no more the other way, on a screen
    // whose steps truncate to this grid. Each step truncates from at most positions + 1 (or
    // rows + 1) screen sizes; one more each way covers single-precision rounding.
    const auto fullCells = [](int grid, int count) {
        QList<int> cells;
        // Example: gridX 128 with 7 positions tries sides 1023 to 1032; those from 1024 to 1031
        // truncate to 128, and each gives a full width of 96.
        for (int side = grid * (count + 1) - 1; side <= (grid + 1) * (count + 1); ++side) {
            const float step = float(side) / float(count + 1);
            if (int(step) == grid)
                cells.append(int(step * 3.0 * 0.25));
        }
        return cells;
    };
    const QList<int> fullW = fullCells(gridX, positions);
    const QList<int> fullH = fullCells(gridY, rows);
    for (int w : fullW) {
        for (int h : fullH) {
            // The aspect fit keeps one side of the full cell and narrows only the other, so one
            // side must match exactly and the other be no larger.
            if ((cellW == w && cellH <= h) || (cellH == h && cellW <= w))
                return true;
        }
    }
    return false;
}

WinRect SymbolLayout::CellRect(const LotterySym& sym, int row, int position, bool* missing) {
    // missing is only ever set, never cleared, so the caller starts it at false and can check
    // several lookups with it.
    if (row >= 0 && row < sym.m_listLayout.size() && position >= 0) {
        const SymBitDataArray& cells = sym.m_listLayout.at(row);
        if (position < cells.m_items.size())
            return cells.m_items.at(position).m_rect;
    }
    if (missing)
        *missing = true;
    return kNoCell;
}

std::optional<SymbolLayout::SurplusSlots> SymbolLayout::CentreShortScreen(int slots,
                                                                          int remaining) {
    if (remaining <= 0 || remaining >= slots)
        return std::nullopt;
    SurplusSlots result;
    // An odd empty slot goes to the end: 5 slots with 2 numbers give first slot 1 and hide 0, 3
    // and 4.
    result.firstSlot = (slots - remaining) / 2;
    for (int slot = 0; slot < result.firstSlot; ++slot)
        result.hidden.append(slot);
    for (int slot = result.firstSlot + remaining; slot < slots; ++slot)
        result.hidden.append(slot);
    return result;
}

int SymbolLayout::LeadingInt(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // The cap at INT_MAX + 1 keeps long digit runs from overflowing yet lets "-2147483648"
        // reach INT_MIN; "99999999999" ends at INT_MAX, "  -12px" gives -12 and "px" gives 0.
        value = std::min<qint64>(value, qint64(std::numeric_limits<int>::max()) + 1);
    }
    if (negative)
        value = -value;
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}
