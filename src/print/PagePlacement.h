#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>

#include "check/CheckFace.h"
#include "platform/Report.h"

// What check printing and blank-check printing share: where a check stands
// on its page, how a layout item is placed there, fonts of layout rows, and
// pictures.

namespace penvora {

class AccountSession;
class AccountSettings;

namespace print {

// The start of every check on the page, in inches, from the account's
// offsets: across OffsetRight - OffsetLeft + 2.5, down OffsetDown - OffsetUp
// + 0.18.
struct CheckOrigin {
    double baseX = 0.0;
    double baseY = 0.0;
};
CheckOrigin originFromOffsets(double offsetLeft, double offsetRight, double offsetUp, double offsetDown);

// Where one check of a page stands: the origin, moved down by its slot.
// Check pages and blank-check pages each form the slot's offset and the sum
// down in their own order. Rounding may, rarely, tell the orders apart by a
// unit, and printed checks must not move, so each keeps its own.
class CheckSlot {
public:
    // slot * 2.5 + slot * margin below; an item's top is baseY + yPos + that.
    static CheckSlot onCheckPage(const CheckOrigin& origin, int slot, double margin);
    // slot * (2.5 + margin) below; an item's top is yPos + that + baseY.
    static CheckSlot onBlankCheckPage(const CheckOrigin& origin, int slot, double margin);

    double baseX() const { return origin_.baseX; }
    int left(double xPos) const;   // report units
    int top(double yPos) const;    // report units

private:
    CheckSlot(const CheckOrigin& origin, double offsetDown, bool blankCheck)
        : origin_(origin), offsetDown_(offsetDown), blankCheck_(blankCheck) {}
    CheckOrigin origin_;
    double offsetDown_ = 0.0;
    bool blankCheck_ = false;
};

// One layout item as a page shows it, placed from its row's inch positions.
struct PageItem {
    enum class Kind { Text, Line, Picture, MicrLine };
    Kind kind = Kind::Text;
    double xPos = 0, yPos = 0, xEndPos = 0, yEndPos = 0;
    int width = 0;        // report units: a text view, or each MICR character
    int height = 0;
    ReportFont font;      // texts and the MICR line
    int frameWidth = 0;   // lines
    int lowered = 0;      // report units a text stands below its place
    QString text;         // a text, or the characters of the MICR line
    QImage picture;       // a null picture places nothing
};

// Places an item in its check's slot: a text view of the item's size; a
// line across to the item's end; a picture stretched over the item's span;
// the MICR line one view a character, at the MICR pitch.
void placeItem(ReportPage& page, const CheckSlot& slot, const PageItem& item);

// What the settings row gives every check of a printout, blank or filled in.
struct AccountFace {
    CheckOrigin origin;
    QString bankBlock;      // bank name and three lines, CR LF between
    QString ownerAddress;   // three lines, CR LF between
    QString transitCode;
    QString owner;
    QString logo;
    QString signature;
    MicrValues micr;
};
// An account without a settings row gives empty texts and the origin of
// zero offsets.
AccountFace readAccountFace(const AccountSettings& settings);

// A layout row's font: name, size in points, "1" bold, "2" italic.
ReportFont rowFont(const QString& name, int size, const QString& fontType);

// A logo or signature of the account, decoded once per printout. Returns a
// null image when the item has no usable file; a file that passes the
// name checks but does not decode adds one problem line (once per file).
class PrintPictures {
public:
    explicit PrintPictures(const AccountSession& session) : session_(session) {}
    QImage load(const QString& stored, const QString& what, QStringList& problems);

private:
    const AccountSession& session_;
    PictureCache cache_;
    QHash<QString, QImage> byStored_;   // what each stored name gave
    QSet<QString> reported_;
};

} // namespace print
} // namespace penvora
