/*
 * Implements the widget-free rules behind the prize levels page. The status owns the level list;
 * these functions work on it and keep each level's symbol layout matched to the pool's digit
 * count. EditBaseSettings sets the order of a base settings command: first the clearing question,
 * then the editor on a copy, then ApplyBaseSettings. The editor changes only the copy, so a cancel
 * leaves the level itself as it was.
 */
#include "settings/PrizeLevels.h"

#include "model/Prompter.h"
#include "model/TumoStatus.h"
#include "show/WinnersOutput.h"

QString PrizeLevels::PulledOutText() {
    return QStringLiteral("Some winning numbers have been pulled out! \nIf you press OK, all the "
                          "winning numbers will be cleared\nMaybe you should backup these winning "
                          "numbers first.");
}

bool PrizeLevels::ConfirmClearTaken(TumoStatus& status, Prompter& prompter, WinnersOutput* saves) {
    // With nothing drawn there is no question, and the caller goes on.
    if (status.GetTakenCount() <= 0)
        return true;
    if (!prompter.AskYesNo(PulledOutText()))
        return false;
    status.ClearAllTaken();
    // The clearing is saved here at once, so it stays even if the caller's edit is later
    // cancelled.
    if (saves)
        saves->SaveDrawState(false);
    return true;
}

int PrizeLevels::LevelOfRow(int row, int rowCount) {
    // Example: with 4 rows, row 3 is the default level 0 and row 0 is level 1.
    return IsDefaultRow(row, rowCount) ? 0 : row + 1;
}

GradeInfo PrizeLevels::NewLevel(const TumoStatus& status) {
    // LastGrade is clamped into the valid index range, so an out-of-range value cannot index past
    // the list.
    const qsizetype last =
        qBound(qsizetype(0), qsizetype(status.LastGrade()), status.LevelCount() - 1);
    // An empty list gives a default-constructed level, which is still given the prefix.
    GradeInfo level = status.LevelCount() == 0 ? GradeInfo() : status.Level(last);
    level.m_base.m_strName = CopyPrefix() + level.m_base.m_strName;
    return level;
}

bool PrizeLevels::AppendLevel(TumoStatus& status, const GradeInfo& level) {
    const qint32 index = status.AddLevel(level);
    return FitLayout(status.Level(index), status.m_nuBase.m_nDigits);
}

void PrizeLevels::RemoveLevel(TumoStatus& status, int index) {
    status.RemoveLevel(index);
}

void PrizeLevels::SwapLevels(TumoStatus& status, int a, int b) {
    status.MoveLevel(a, b);
}

bool PrizeLevels::ApplyBaseSettings(TumoStatus& status, GradeInfo& level, const GradeInfo& copy) {
    level = copy;
    // Recomputed after the assignment because the default level's quantity depends on the other
    // levels.
    status.RecomputeDefaultGradeTotal();
    return FitLayout(level, status.m_nuBase.m_nDigits);
}

PrizeLevels::Outcome PrizeLevels::EditBaseSettings(TumoStatus& status, GradeInfo& level,
                                                   bool defaultLevel, Prompter& prompter,
                                                   const Editor& editor, WinnersOutput* saves) {
    if (!ConfirmClearTaken(status, prompter, saves))
        return Outcome::Declined;
    GradeInfo copy = level;
    // A null editor counts as a cancel. The winning numbers may already have been cleared by then.
    if (!editor || !editor(copy, defaultLevel))
        return Outcome::Cancelled;
    return ApplyBaseSettings(status, level, copy) ? Outcome::LayoutReset : Outcome::Applied;
}

bool PrizeLevels::LayoutFits(const LotterySym& sym, int perScreen, int digits) {
    // Example: 5 numbers per screen with 6 digits needs 5 layout rows and 6 columns.
    return sym.m_listLayout.size() == perScreen && sym.GetColumnCount() == digits;
}

bool PrizeLevels::FitLayout(GradeInfo& level, int digits) {
    const int perScreen = level.m_base.m_nPerScreen;
    if (LayoutFits(level.m_sym, perScreen, digits))
        return false;
    level.m_sym.ClearLayout();
    level.m_sym.ResetLayout(perScreen, digits);
    // Marked invalid so the caller knows the new layout still has to be rebuilt.
    level.m_sym.m_bLayoutValid = 0;
    return true;
}

PrizeLevels::MoveMenu PrizeLevels::MoveMenuState(int selectedRow, int lastGrade, int rowCount) {
    MoveMenu menu;
    // With 1 or fewer prize levels, or on the default row, both entries stay disabled.
    if (lastGrade <= 1 || IsDefaultRow(selectedRow, rowCount))
        return menu;
    menu.up = selectedRow != 0;
    // Example: when lastGrade is 3, row 2 is the last prize level and cannot move down.
    menu.down = selectedRow + 1 != lastGrade;
    return menu;
}
