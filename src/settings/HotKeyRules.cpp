/*
 * Maps the hot-key editor's key items and modifier choices to stored accelerator records and back,
 * and refuses a key another command already holds. Items become Qt keys and then stored codes
 * through AccelKeys::VirtualKeyOf; ItemOfKeyCode reverses this by searching the fullest item list.
 * Write is the only member here that changes a table, and it runs IsKeyUsed before touching it.
 */
#include "settings/HotKeyRules.h"

#include "show/AccelKeys.h"

namespace {

// The Qt key behind a key item; the stored code comes from the key filter's own table, so the
// editor and the filter can never disagree on what a record means.
int QtKeyOfItem(const QString& item) {
    // A single capital letter maps by its distance from A, so "C" gives Qt::Key_A + 2; lower case,
    // longer text or anything else gives 0, which KeyCodeOfItem passes on as no code.
    if (item == HotKeyRules::SpaceItem())
        return Qt::Key_Space;
    if (item == HotKeyRules::ReturnItem())
        return Qt::Key_Return;
    if (item.size() == 1 && item.at(0) >= QLatin1Char('A') && item.at(0) <= QLatin1Char('Z'))
        return Qt::Key_A + (item.at(0).unicode() - 'A');
    return 0;
}

// Records 1 to 5: the commands the operator sets (record 0, Delete, is fixed). Draw (1) and
// Restart (2) are the two records allowed one key between them.
constexpr int kFirstRecord = 1;
constexpr int kLastRecord = 5;
constexpr int kDrawRecord = 1;
constexpr int kRestartRecord = 2;

// Matched in either order, so IsKeyUsed gets the same answer whichever of Draw and Restart is
// asking.
bool MayShare(int a, int b) {
    return (a == kDrawRecord && b == kRestartRecord) || (a == kRestartRecord && b == kDrawRecord);
}

} // namespace

QStringList HotKeyRules::CommandItems() {
    return {QStringLiteral("Draw out a winning number"), QStringLiteral("Restart"),
            QStringLiteral("Settings..."), QStringLiteral("View winning numbers"),
            QStringLiteral("Quit")};
}

QStringList HotKeyRules::KeyItems(int command) {
    QStringList items;
    if (TakesSpaceAndReturn(command))
        items << SpaceItem() << ReturnItem();
    for (char c = 'A'; c <= 'Z'; ++c)
        items << QString(QLatin1Char(c));
    return items;
}

// Each flag is tested in turn and overwrites the one before: FCONTROL | FALT gives kAlt, and no
// flag gives kNoModifier.
int HotKeyRules::ModifierOf(quint8 fVirt) {
    int modifier = kNoModifier;
    if (fVirt & AccelEntry::FCONTROL)
        modifier = kCtrl;
    if (fVirt & AccelEntry::FSHIFT)
        modifier = kShift;
    if (fVirt & AccelEntry::FALT)
        modifier = kAlt;
    return modifier;
}

quint8 HotKeyRules::FVirtOf(int modifier) {
    switch (modifier) {
    case kCtrl:
        return AccelEntry::FVIRTKEY | AccelEntry::FCONTROL;
    case kShift:
        return AccelEntry::FVIRTKEY | AccelEntry::FSHIFT;
    case kAlt:
        return AccelEntry::FVIRTKEY | AccelEntry::FALT;
    // kNoModifier and any value outside the enum store the plain flag alone.
    default:
        return AccelEntry::FVIRTKEY;
    }
}

quint16 HotKeyRules::KeyCodeOfItem(const QString& item) {
    const int qtKey = QtKeyOfItem(item);
    return qtKey ? AccelKeys::VirtualKeyOf(qtKey, Qt::NoModifier) : 0;
}

QString HotKeyRules::ItemOfKeyCode(quint16 key) {
    if (key == 0)
        return {};
    // Command 0 lists every item, Space and Return included, so each code the editor can store is
    // found.
    for (const QString& item : KeyItems(0)) {
        if (KeyCodeOfItem(item) == key)
            return item;
    }
    return {};
}

bool HotKeyRules::IsSpaceOrReturn(quint16 key) {
    return key == KeyCodeOfItem(SpaceItem()) || key == KeyCodeOfItem(ReturnItem());
}

bool HotKeyRules::IsKeyUsed(const OtherOption::AccelTable& table, int command, quint16 key) {
    // Only key codes are compared, never flags. Example: Draw (command 0, record 1) with record 2
    // holding the same key gives false; record 3 holding it gives true.
    const int own = command + 1;
    for (int record = kFirstRecord; record <= kLastRecord; ++record) {
        if (record != own && !MayShare(own, record) && table[record].key == key)
            return true;
    }
    return false;
}

bool HotKeyRules::Write(OtherOption::AccelTable& table, int command, quint16 key, int modifier) {
    // The range test comes first, so an out-of-range command never indexes the table.
    if (command < 0 || command >= kCommandCount || IsKeyUsed(table, command, key))
        return false;
    AccelEntry& entry = table[command + 1];
    entry.key = key;
    entry.fVirt = FVirtOf(modifier);
    return true;
}
