#pragma once

#include <QHeaderView>

namespace penvora {

// Column titles a keyboard reaches: Tab stops on them, Left and Right move
// from title to title, and Space or Return act on the title as a click does
// (sectionClicked). What the mouse does to a title by dragging has keys too:
// Ctrl+Left and Ctrl+Right move the column one place where columns move,
// Plus and Minus widen and narrow it where columns are resized by hand.
// The title the keys act on shows the focus as a focused push button does,
// and a screen reader is told of it as the focused child (by its place among
// the titles) of the header's accessible interface.
class FocusableHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit FocusableHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The title the keys act on (a logical index).
    int focusedSection() const { return focusedSection_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    // The next shown title from the focused one, step titles on (-1 back):
    // its logical index, or -1 where there is none.
    int nextShownSection(int step) const;
    void moveFocusedSection(int step);
    // Moves the focused column past its next shown neighbour (-1 back);
    // false where there is none or columns do not move.
    bool moveFocusedColumn(int step);
    // Widens (+1) or narrows (-1) the focused column by a step, no narrower
    // than the header allows; false where its width is not set by hand.
    bool resizeFocusedColumn(int direction);
    // Tells a screen reader which title has the focus.
    void reportFocusedSection();

    int focusedSection_ = 0;
};

} // namespace penvora
