#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct DrawPorts;
class GradeInfo;
class LotteryMask;

// How a prize level looks on the draw screen, apart from the draw's own state: what a level
// change puts up, and the frames a number's characters stop on.
class LevelScreen {
public:
    // Background (when it differs from the level before), banner, sounds, symbols and, when the
    // movies differ, the symbol set, whose characters are returned (else symbolChars as given).
    static QString Present(const DrawPorts& ports, int positions, const GradeInfo& level,
                           const GradeInfo* previous, bool rollingSound,
                           const QString& symbolChars);
    // The board as the level shows it between draws, the text panels and a repaint.
    static void PresentBoardAndPanels(const DrawPorts& ports, const GradeInfo& level);

    // Frame of a character: its index in the symbol set + 2, or 1 (the mask symbol) without it.
    static int SymbolIndexOf(const QString& symbolChars, QChar c);
    // The frames of a number's characters, counted from the left: right-aligned, padded with the
    // set's first character, masked positions on the mask symbol.
    static QList<int> BuildFrames(const QString& symbolChars, int positions, const QString& number,
                                  const LotteryMask* mask);

    // The check list's answer: line indices below lineCount, ascending, each once; anything else
    // is dropped rather than allowed to address an entry the screen did not show.
    static QList<int> ParseTickedLines(const QString& ticked, int lineCount);
};
