#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "platform/Report.h"
#include "store/LayoutRows.h"

// A payee, an amount or an amount in words too long for its line would print
// over the next item or off the check, and a bank refuses such a check. Such
// a text is set in a smaller size of its own font instead, never cut, down to
// the smallest size that still reads well. A check whose text does not fit
// even then is held back from printing: never a check that carries an amount
// and a signature beside a payee no one can read. The size is worked out
// once, in the paper's terms, and the check picture shows the same size the
// paper gets.

namespace penvora {

struct CheckFace;

// The smallest size a text is set in to make it fit and still read well.
inline constexpr int kSmallestFittedPointSize = 6;

// More characters than any check line holds at 6 points: a line is at most
// the check's width (6 in, 432 points), and the narrowest printing
// characters (a blank, ".", "i") are a quarter of the size wide, 1.5 points,
// so under 300 fit. A longer text is judged not to fit without being
// measured, however long it is.
inline constexpr qsizetype kLongestFittingText = 1000;

// The check's width in layout inches: the paper right of where every check
// starts (8.5 - 2.5 in). The default layout's rightmost item ends there.
inline constexpr double kCheckWidthInches = 6.0;

struct FittedSize {
    int pointSize = 0;   // 0 when it does not fit
    bool fits = true;
};

// The size a text is set in so that it is no wider than room: its own size
// when it fits (whatever that size); else the largest smaller whole size
// down to 6 points that fits; else none: it does not fit at a size that
// reads well. widthAt gives the text's width at a point size, in room's
// unit; no size below 6 points (or the text's own) is measured.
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

// The payee, the amount and the amount in words of one layout, fitted to
// their lines.
class FaceFitter {
public:
    FaceFitter() = default;   // no layout: nothing is fitted
    // The shown, readable rows of the layout, on any stock: pre-printed
    // stock carries the rest of the face where the layout puts it.
    explicit FaceFitter(const QList<LayoutRow>& rows);

    // Sets the point sizes of the face's payee, amount and amount in words.
    // A text that does not fit at 6 points is left out of the face, and its
    // message names the check, what the text would run into and the item to
    // move in the layout designer: such a check is not printed.
    void fit(CheckFace& face) const;

private:
    struct Line {
        ReportFont font;   // the layout's own
        double room = 0;   // report units from the text's left edge
        QString runsInto;  // "layout item 10 \"Dollar\"", or empty: the check's edge
    };
    static std::optional<Line> lineOf(LayoutItem item, const QList<LayoutRow>& rows, const QList<ItemExtent>& items);
    std::optional<Line> payee_;
    std::optional<Line> amount_;
    std::optional<Line> words_;
};

} // namespace penvora
