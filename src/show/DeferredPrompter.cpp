/*
 * Passes every prompt straight on to the wrapped prompter, except plain messages said while
 * holding, which are queued with their icon. Release stops the holding and then says the queued
 * messages in the order they arrived.
 */
#include "show/DeferredPrompter.h"

#include <utility>

void DeferredPrompter::Message(const QString& text, Icon icon) {
    if (m_holding)
        m_held.append({text, icon});
    else
        m_target.Message(text, icon);
}

bool DeferredPrompter::AskYesNo(const QString& text) {
    return m_target.AskYesNo(text);
}

QString DeferredPrompter::ChooseOpenFile(const QString& title, const QString& filter,
                                         const QString& folder, const QString& defaultSuffix) {
    return m_target.ChooseOpenFile(title, filter, folder, defaultSuffix);
}

QString DeferredPrompter::ChooseSaveFile(const QString& title, const QString& filter,
                                         const QString& suggestedName,
                                         const QString& defaultSuffix) {
    return m_target.ChooseSaveFile(title, filter, suggestedName, defaultSuffix);
}

void DeferredPrompter::Release() {
    // Cleared before the replay, so a message said while a held one is being shown goes straight
    // to the target and is not queued again.
    m_holding = false;
    // Taken first: a message box runs events, and whatever it lets happen may say more.
    const QList<QPair<QString, Icon>> held = std::exchange(m_held, {});
    for (const auto& [text, icon] : held)
        m_target.Message(text, icon);
}
