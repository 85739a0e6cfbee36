#pragma once

#include <QHeaderView>

namespace penvora {

// Column titles a keyboard reaches: Tab stops on them, Left and Right move
// from title to title, and Space or Return act on the title as a click does
// (sectionClicked).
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
    // The next shown title from the focused one, step titles on (-1 back).
    void moveFocusedSection(int step);

    int focusedSection_ = 0;
};

} // namespace penvora
