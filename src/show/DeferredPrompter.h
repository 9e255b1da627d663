#pragma once

#include "model/Prompter.h"

#include <QList>
#include <QPair>

// Holds back the messages said while the draw window is being set up, and says them once it is
// on the screen: a box shown before the full-screen window would end up behind it, where the
// operator cannot find it and the window takes no keys while it waits. Questions and file
// choosers go through at once; they need an answer to go on.
class DeferredPrompter : public Prompter {
public:
    explicit DeferredPrompter(Prompter& target) : m_target(target) {}

    void Message(const QString& text, Icon icon = Icon::Warning) override;
    bool AskYesNo(const QString& text) override;
    QString ChooseOpenFile(const QString& title, const QString& filter,
                           const QString& folder = QString(),
                           const QString& defaultSuffix = QString()) override;
    QString ChooseSaveFile(const QString& title, const QString& filter,
                           const QString& suggestedName,
                           const QString& defaultSuffix = QString()) override;

    // Says what was held back, in order, and lets later messages through at once.
    void Release();
    bool IsHolding() const { return m_holding; }

private:
    Prompter& m_target;
    QList<QPair<QString, Icon>> m_held;
    bool m_holding = true;
};
