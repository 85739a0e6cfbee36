#pragma once

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "check/CheckFace.h"
#include "check/FaceFit.h"
#include "store/LayoutRows.h"

class QLabel;

namespace penvora {

class AccountSession;

// Where one layout row puts its control on the picture, in screen pixels.
struct ScreenPlacement {
    ItemKind kind = ItemKind::None;
    int left = 0;
    int top = 0;
    int width = 0;    // lines and pictures
    int height = 0;   // lines and pictures
    QString caption;  // fixed texts
    QString fontName;
    int fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool visible = false;
};
ScreenPlacement placeOnScreen(const LayoutRow& row, int pixelsPerInch);
// Puts an item's control where its placement says: a label takes its
// caption (fixed texts), the placement's font over `font`, and its own size;
// a line or picture takes its bounds. Showing or hiding is the caller's.
void placeControl(QWidget* control, const ScreenPlacement& p, QFont font);

// The face the picture shows: the check's, or the sample's when the
// register has none (check null).
CheckFace pictureFace(const CheckFaceValues* check, const AccountSession& session, const QDate& today);

// The picture of the check face (the panel between the rulers): one control
// per layout item, placed from the layout rows.
class CheckPicture : public QWidget {
    Q_OBJECT
public:
    explicit CheckPicture(QWidget* parent = nullptr);

    // Places the items; a row with a number that cannot be read leaves its
    // item at its design place. Returns one line per such number.
    // The payee, the amount and the amount in words shown take the size
    // fitted to their line under this layout.
    QStringList applyLayout(const QList<LayoutRow>& rows, int pixelsPerInch);
    // Shows the face with its payee, amount and amount in words in the size
    // the paper gets; returns the face as shown, whose problems name a text
    // too long for its line at a size that reads well: that text is left
    // empty, as the check is left out of a printout.
    CheckFace applyTexts(const CheckFace& face);

    QWidget* control(int item) const { return controls_.value(item); }
    QWidget* control(LayoutItem item) const { return control(int(item)); }
    QLabel* label(int item) const;
    QLabel* label(LayoutItem item) const { return label(int(item)); }
    // Shows the picture file, or nothing when there is none. False when the
    // file is there and named like a picture but does not decode.
    bool setPicture(LayoutItem item, const QString& path);

private:
    CheckFace showTexts();

    QHash<int, QWidget*> controls_;
    QHash<int, QRect> design_;
    // Where the layout put the payee, the amount and the amount in words, in
    // its font: a fitted size is set from there.
    struct Placed {
        QPoint pos;
        QFont font;
    };
    QHash<int, Placed> placed_;
    FaceFitter fitter_;
    std::optional<CheckFace> face_;   // the texts shown, as yet unfitted, once there are any
};

} // namespace penvora
