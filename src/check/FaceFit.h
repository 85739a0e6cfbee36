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

// The smallest size a text is set in to make it fit.
inline constexpr int kSmallestFittedPointSize = 6;

// The check's width in layout inches: the paper right of where every check
// starts (8.5 - 2.5 in). The default layout's rightmost item ends there.
inline constexpr double kCheckWidthInches = 6.0;

struct FittedSize {
    int pointSize = 0;
    bool fits = true;   // false: even the smallest size is wider than the room
};

// The size a text is set in so that it is no wider than room: its own size
// when it fits; else the largest smaller whole size down to 6 points that
// fits; else 6 points (its own size when that is smaller), marked as not
// fitting. widthAt gives the text's width at a point size, in room's unit.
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

    // Sets the point sizes of the face's payee and amount in words; a text
    // that does not fit even at the smallest size gets a message naming the
    // check and what it runs into.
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
