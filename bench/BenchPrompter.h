#pragma once

#include "BenchFailures.h"
#include "model/Prompter.h"

// Whatever the program says to the operator during a bench run is a failure of the run (a write
// error, a refused line, a damaged file): it is said on stderr, never shown, and every question
// is answered no.
class BenchPrompter : public Prompter {
public:
    void Message(const QString& text, Icon) override {
        BenchFail(QStringLiteral("the program said: %1").arg(text));
    }
    bool AskYesNo(const QString& text) override {
        BenchFail(QStringLiteral("the program asked: %1").arg(text));
        return false;
    }
    QString ChooseOpenFile(const QString&, const QString&, const QString&,
                           const QString&) override {
        return QString();
    }
    QString ChooseSaveFile(const QString&, const QString&, const QString&,
                           const QString&) override {
        return QString();
    }
};
