/*
 * Reads which characters a level's symbol movie can show, through the reader given at
 * construction, and turns them into frames and operator reports. LoadSymbolSet fills
 * m_symbolChars, which SymbolIndexOf searches, so it runs for the current level before frames are
 * asked for. HideSurplusSlots writes the status's first slot and sends HideSlot commands; the two
 * checks gather each level's set for the static text builders.
 */
#include "show/SymbolSet.h"

#include "base/AppPaths.h"
#include "media/MovieVariables.h"
#include "model/AnsiCodec.h"
#include "model/LotteryMask.h"
#include "model/Prompter.h"
#include "model/TumoStatus.h"
#include "show/SymbolCommands.h"
#include "show/SymbolLayout.h"

#include <QFileInfo>

#include <algorithm>

std::optional<QString> SymbolSet::ReadMovieVariable(const QString& path, const QString& name) {
    return MovieVariables::Read(path, name);
}

SymbolSet::SymbolSet(Prompter* prompter, MovieVariableReader reader)
    : m_pPrompter(prompter), m_reader(std::move(reader)) {}

QString SymbolSet::ExistingDefaultFile(const QString& stored) {
    QString path = MakeAbsolutePath(stored);
    // Existence is tested on the case-resolved path, but the unresolved one is returned; the
    // fallback is not tested.
    if (QFileInfo(ResolveFileCase(path)).isFile())
        return path;
    return MakeAbsolutePath(QStringLiteral("defsym.swf"));
}

std::optional<QString> SymbolSet::ReadSymbols(const QString& path) {
    // A missing reader counts as a failed read; with no prompter the failure goes unreported.
    std::optional<QString> symbols =
        m_reader ? m_reader(path, SymbolsBitsVariable()) : std::nullopt;
    if (!symbols && m_pPrompter)
        m_pPrompter->Message(IncompatibleText(), Prompter::Icon::Warning);
    return symbols;
}

QString SymbolSet::LoadSymbolSet(const TumoStatus& status) {
    const QString stored = status.CurrentLevel() ? status.CurrentLevel()->m_sym.m_strDefaultFile
                                                 : QStringLiteral("defsym.swf");
    // An unreadable movie leaves the set empty, so every character then maps to the mask frame.
    m_symbolChars = ReadSymbols(ExistingDefaultFile(stored)).value_or(QString());
    return m_symbolChars;
}

int SymbolSet::SymbolIndexOf(QChar c) const {
    const qsizetype k = m_symbolChars.indexOf(c);
    // Frame 0 is never returned. With the set "0123456789", '7' gives frame 9 and 'X' frame 1; a
    // repeated character maps by its first place.
    return k < 0 ? 1 : int(k) + 2;
}

void SymbolSet::ApplyMaskBits(QList<int>& frames, const LotteryMask& mask) {
    // A mask stored for more positions than the number has masks nothing beyond it.
    const qsizetype n = std::min(frames.size(), mask.m_listBits.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (mask.m_listBits.at(i).m_nValue == 1)
            frames[i] = 1;
    }
}

bool SymbolSet::HideSurplusSlots(TumoStatus& status, const GradeInfo* level, bool designMode,
                                 SymbolCommands& worker, int standing) {
    if (designMode || !level)
        return false;
    // Numbers on the screen of 0 or less (an old file) count as 1, as the slot arithmetic does.
    const int slots = std::max(1, level->m_base.m_nPerScreen);
    const int drawn = level->m_taken.Count();
    // Example: 5 per screen, 12 winners, 10 drawn and none standing leave 2, so the slots start at
    // 1 and 0, 3 and 4 are hidden.
    const int remaining = level->m_base.m_nQuantity - drawn + std::clamp(standing, 0, drawn);
    if (status.CurGradeIndex() == 0 || remaining >= slots) {
        // A first slot left over from another level's short screen would push this screen's
        // numbers past the last slot, where nobody sees them.
        status.m_nFirstSlot = 0;
        return false;
    }
    const auto surplus = SymbolLayout::CentreShortScreen(slots, remaining);
    // A finished level, with nothing remaining, returns here and keeps the first slot it had.
    if (!surplus)
        return false;
    status.m_nFirstSlot = surplus->firstSlot;
    for (int slot : surplus->hidden)
        worker.HideSlot(slot);
    return true;
}

QString SymbolSet::CheckSymbolFile(TumoStatus& status) {
    QList<LevelSymbols> levels;
    for (GradeInfo& level : status.Levels()) {
        const QString path = ExistingDefaultFile(level.m_sym.m_strDefaultFile);
        // Both sides are made absolute the same way, so the stored name changes only when the
        // fallback was taken.
        if (path != MakeAbsolutePath(level.m_sym.m_strDefaultFile))
            level.m_sym.m_strDefaultFile = path;
        const std::optional<QString> symbols = ReadSymbols(path);
        // One unreadable movie ends the check with "" after the operator was told, so an empty
        // answer does not alone mean every level can show the pool.
        if (!symbols)
            return QString();
        levels.append({level.m_base.m_strName, *symbols});
    }
    return CheckSymbolText(status.m_nuBase.m_strChars, levels);
}

QString SymbolSet::ListMissingSymbols(const TumoStatus& status) {
    QList<LevelSymbols> levels;
    for (const GradeInfo& level : status.Levels()) {
        // Unlike CheckSymbolFile, no fallback is taken: the stored name is read as it stands.
        const std::optional<QString> symbols =
            ReadSymbols(MakeAbsolutePath(level.m_sym.m_strDefaultFile));
        if (!symbols)
            return QString();
        levels.append({level.m_base.m_strName, *symbols});
    }
    return MissingSymbolsText(StartChar(status.m_options.m_chStartSymbol), levels);
}

QString SymbolSet::CheckSymbolText(const QString& poolChars, const QList<LevelSymbols>& levels) {
    QString text = QStringLiteral("The bits of all prize draw numbers are:\"") + poolChars +
                   QStringLiteral("\", but the bits of the symbol in the prize:\n");
    bool problem = false;
    for (const LevelSymbols& level : levels) {
        // An empty set counts as lacking even when the pool has no characters.
        bool lacking = level.symbols.isEmpty();
        for (QChar c : poolChars)
            lacking = lacking || !level.symbols.contains(c);
        if (!lacking)
            continue;
        text += u'"' + level.name + QStringLiteral("\" are:\"") + level.symbols +
                QStringLiteral("\"\n");
        problem = true;
    }
    text += QStringLiteral("If you ignore this, the unknown bit will be shown as mask bit.");
    // The closing line is always appended, but the text comes back only when some level was
    // listed.
    return problem ? text : QString();
}

QString SymbolSet::MissingSymbolsText(QChar startChar, const QList<LevelSymbols>& levels) {
    QString list;
    for (const LevelSymbols& level : levels) {
        // Each listed name is followed by a comma, the last one too.
        if (level.symbols.isEmpty() || !level.symbols.contains(startChar))
            list += u'"' + level.name + QStringLiteral("\",");
    }
    if (list.isEmpty())
        return QString();
    return QStringLiteral("The symbol of those prizes: ") + list +
           QStringLiteral(" can not recognise the bit(s) \"") + startChar +
           QStringLiteral(
               "\",  the symbol will stop to the mask bit when program start up in those prizes.");
}

QChar SymbolSet::StartChar(quint8 stored) {
    const QString text = AnsiCodec::toUnicode(QByteArray(1, char(stored)));
    // When the code page gives nothing for the byte, the character with the byte's own value is
    // used.
    return text.isEmpty() ? QChar(stored) : text.at(0);
}
