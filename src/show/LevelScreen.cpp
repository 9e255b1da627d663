/*
 * Puts a prize level on the draw screen through the DrawPorts it is handed, and turns numbers and
 * check-list answers into plain lists. Present reloads the background and symbol set only when
 * they differ from the previous level; otherwise the caller keeps its symbol characters.
 * PresentBoardAndPanels then sets the board and text panels and repaints.
 */
#include "show/LevelScreen.h"

#include "model/GradeInfo.h"
#include "show/BulletinControl.h"
#include "show/DrawScreen.h"
#include "show/DrawSequence.h"
#include "show/DrawSounds.h"
#include "show/InfoPanelHost.h"
#include "show/SymbolCommands.h"

namespace {

constexpr int kMaskFrame = 1;
constexpr int kFirstCharacterFrame = 2;

// The movies count as different when there is no previous level, when the default file differs or
// when either file list is empty. Otherwise only the entries both lists have are compared, so a
// list that merely got longer counts as the same.
bool SymbolMoviesDiffer(const LotterySym& next, const LotterySym* previous) {
    if (!previous || next.m_strDefaultFile != previous->m_strDefaultFile)
        return true;
    if (next.m_listFiles.isEmpty() || previous->m_listFiles.isEmpty())
        return true;
    const qsizetype common = qMin(next.m_listFiles.size(), previous->m_listFiles.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (next.m_listFiles.at(i) != previous->m_listFiles.at(i))
            return true;
    }
    return false;
}

bool BackgroundDiffers(const LotteryBg& next, const LotteryBg* previous) {
    if (!previous || next.m_nDisplay != previous->m_nDisplay ||
        next.m_strFile != previous->m_strFile)
        return true;
    // Only a centred picture shows the colour around it.
    return next.m_nDisplay == 1 && next.m_clrBack != previous->m_clrBack;
}

} // namespace

QString LevelScreen::Present(const DrawPorts& ports, int positions, const GradeInfo& level,
                             const GradeInfo* previous, bool rollingSound,
                             const QString& symbolChars) {
    if (BackgroundDiffers(level.m_bg, previous ? &previous->m_bg : nullptr))
        ports.screen->LoadBackground(level);
    if (level.m_banner.m_bShow)
        ports.screen->ShowBanner(level);
    else
        ports.screen->HideBanner();
    ports.sounds->LoadGradeSounds(-1);
    ports.sounds->LoadGradeSounds(0);
    if (rollingSound)
        ports.sounds->ControlSounds(DrawSounds::Rolling);
    // Each position shows at least one symbol, even when the level stores zero or a negative count
    // per screen.
    ports.symbols->SetCount(positions * qMax(1, level.m_base.m_nPerScreen));
    ports.symbols->Layout();
    ports.symbols->Roll(0, 1);
    if (!SymbolMoviesDiffer(level.m_sym, previous ? &previous->m_sym : nullptr))
        return symbolChars;
    ports.symbols->SetGrade(level);
    return ports.screen->LoadSymbolSet(level);
}

void LevelScreen::PresentBoardAndPanels(const DrawPorts& ports, const GradeInfo& level) {
    ports.bulletin->MarkBulletinReshape();
    if (level.m_notify.m_bEnable && level.m_notify.m_nShowWhen == 2)
        ports.bulletin->ShowBulletin(0);
    else
        ports.bulletin->HideBulletin();
    ports.panels->RefreshInfoPanels(false);
    ports.panels->RefreshInfoPanels(true);
    ports.screen->RepaintAll();
}

int LevelScreen::SymbolIndexOf(const QString& symbolChars, QChar c) {
    const qsizetype k = symbolChars.indexOf(c);
    // With the set "0123456789", '7' is at index 7 and so gives frame 9; a character outside the
    // set gives the mask frame 1.
    return k < 0 ? kMaskFrame : int(k) + kFirstCharacterFrame;
}

QList<int> LevelScreen::BuildFrames(const QString& symbolChars, int positions,
                                    const QString& number, const LotteryMask* mask) {
    positions = qMax(0, positions);
    QList<int> frames(positions, kFirstCharacterFrame);
    // Right-aligned: a longer number shows only its rightmost characters.
    qsizetype c = number.size() - 1;
    // With 4 positions, "123" and the set "0123456789", the frames are 2, 3, 4, 5: the leftover
    // first entry keeps frame 2, the set's first character. With 3 positions, "12345" shows only
    // "345".
    for (int entry = positions - 1; entry >= 0 && c >= 0; --entry, --c)
        frames[entry] = SymbolIndexOf(symbolChars, number.at(c));
    if (mask) {
        // Mask entries count from the left; those beyond the positions of today's pool are old.
        const QList<SUINT>& bits = mask->m_listBits;
        const qsizetype masked = qMin(bits.size(), qsizetype(positions));
        for (qsizetype k = 0; k < masked; ++k) {
            if (bits.at(k).m_nValue == 1)
                frames[k] = kMaskFrame;
        }
    }
    return frames;
}

QList<int> LevelScreen::ParseTickedLines(const QString& ticked, int lineCount) {
    QList<int> lines;
    const QStringList parts = ticked.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        bool ok = false;
        const int line = part.trimmed().toInt(&ok);
        if (!ok || line < 0 || line >= lineCount)
            continue;
        // Lines must rise strictly. With lineCount 5, "3\n1\n3\n5" gives only 3: 1 and the
        // repeated 3 are not above it, and 5 is out of range.
        if (!lines.isEmpty() && line <= lines.last())
            continue;
        lines.append(line);
    }
    return lines;
}
