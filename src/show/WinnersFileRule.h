#pragma once

#include "model/PendingNumberFile.h"

#include <QtGlobal>

#include <optional>

class TumoStatus;

// Which recorded winners may be listed where the audience or an outside program can read them:
// every level's drawn numbers, but for a number still being revealed one character per press,
// which is recorded with its first character and listed only once it stands whole. The winners
// text file and the winning-numbers dialog (its list, copy and export) both list by this rule.
class WinnersFileRule {
public:
    // How many of the level's drawn entries, from the first, are listed: all of them, less the
    // last one when it is the pending number.
    static qsizetype ListedCount(const TumoStatus& status, qsizetype level,
                                 const std::optional<PendingNumber>& pending);
};
