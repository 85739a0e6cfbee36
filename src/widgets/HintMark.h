#pragma once

#include <QLabel>

namespace penvora {

// A small picture beside a field that explains the field when clicked. Tab
// stops on it, and Space or Return explain as the click does. It shows its
// focus as a focused push button does, and a screen reader meets it as a
// button under its accessible name.
class HintMark : public QLabel {
    Q_OBJECT
public:
    explicit HintMark(const QPixmap& mark, QWidget* parent = nullptr);

signals:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace penvora
