#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "platform/Report.h"
#include "store/LayoutRows.h"

// A payee or an amount in words too long for its line would print over the
// amount box or off the check, and a bank refuses such a check. Such a text
// is set in a smaller size of its own font instead, never cut. The size is
// worked out once, in the paper's terms, and the check picture shows the
// same size the paper gets.

namespace penvora {

struct CheckFace;

// The smallest size a text is set in to make it fit and still read well.
// Below it a text is still made smaller rather than let run into the amount
// or off the check, but the user is told.
inline constexpr int kSmallestFittedPointSize = 6;
// The smallest size there is (the designers' own lower bound).
inline constexpr int kSmallestPointSize = 1;

// The check's width in layout inches: the paper right of where every check
// starts (8.5 - 2.5 in). The default layout's rightmost item ends there.
inline constexpr double kCheckWidthInches = 6.0;

struct FittedSize {
    int pointSize = 0;   // 0: too long even at the smallest size there is
    bool fits = true;    // false: too long at 6 points, and so named
};

// The size a text is set in so that it is no wider than room: its own size
// when it fits; else the largest smaller whole size down to 6 points that
// fits; else the largest smaller size down to 1 point that fits, marked as
// not fitting; else 0, marked as not fitting. widthAt gives the text's width
// at a point size, in room's unit.
FittedSize fitPointSize(int designSize, double room, const std::function<double(int)>& widthAt);

// Where an item stands on paper, in report units from its check's top left
// corner: from its left edge across, and down over its text or picture.
struct ItemExtent {
    int id = 0;
    QString name;   // the layout row's FldName, for messages
    double left = 0;
    double top = 0;
    double bottom = 0;
};

// The item a text on its line runs into first: the nearest one that starts
// to the text's right and whose extent down overlaps the text's. None: the
// line is free up to the check's right edge.
std::optional<ItemExtent> nextOnLine(const ItemExtent& text, const QList<ItemExtent>& items);

// The payee and the amount in words of one layout, fitted to their lines.
class FaceFitter {
public:
    FaceFitter() = default;   // no layout: nothing is fitted
    // The shown, readable rows of the layout, on any stock: pre-printed
    // stock carries the rest of the face where the layout puts it.
    explicit FaceFitter(const QList<LayoutRow>& rows);

    // Sets the point sizes of the face's payee and amount in words. A text
    // that does not fit at 6 points gets a message naming the check, the size
    // it is set in and what it ends before; one that does not fit at any size
    // is left out of the face, and its message says so.
    void fit(CheckFace& face) const;

private:
    struct Line {
        ReportFont font;   // the layout's own
        double room = 0;   // report units from the text's left edge
        QString runsInto;  // "layout item 10 \"Dollar\"", or empty: the check's edge
    };
    static std::optional<Line> lineOf(LayoutItem item, const QList<LayoutRow>& rows, const QList<ItemExtent>& items);
    std::optional<Line> payee_;
    std::optional<Line> words_;
};

} // namespace penvora
