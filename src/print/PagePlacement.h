#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/Report.h"
#include "platform/SqliteDataset.h"

// What check printing and blank-check printing share: the page geometry of
// a check, fonts of layout rows, and pictures.

namespace penvora {

class AccountSession;

namespace print {

// The start of every check on the page, in inches, from the account's
// offsets: across OffsetRight - OffsetLeft + 2.5, down OffsetDown - OffsetUp
// + 0.18.
struct CheckOrigin {
    double baseX = 0.0;
    double baseY = 0.0;
};
CheckOrigin originFromOffsets(double offsetLeft, double offsetRight, double offsetUp, double offsetDown);

// How far down the slot of a check lies: slot * 2.5 + slot * margin, formed
// wide and rounded once.
double slotOffsetInches(int slot, double margin);
// The same for blank checks, which form slot * (2.5 + margin).
double blankSlotOffsetInches(int slot, double margin);

// A layout row's font: name, size in points, "1" bold, "2" italic.
ReportFont rowFont(const QString& name, int size, const QString& fontType);

// The difference of two inch positions, formed wide and rounded once.
double spanInches(double from, double to);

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

// A picture view of a logo or signature at (left, top), as wide and high as
// the layout row spans; nothing when the picture cannot be had.
void addPicture(ReportPage& page, PrintPictures& pictures, const QString& stored, const QString& what,
                QStringList& problems, int left, int top, double xPos, double xEndPos, double yPos, double yEndPos);

} // namespace print
} // namespace penvora
