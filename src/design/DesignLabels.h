#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;

// Widget pieces both designers build their forms and pictures from.

namespace penvora {

// A label item's text colour: black, or red while it is selected.
void setTextColour(QLabel* label, const QColor& colour);
QColor textColour(const QLabel* label);

// A label item's font from its row: family (kept when empty), size in
// points (kept when not above 0), "1" bold, "2" italic.
void applyRowFont(QLabel* label, const QString& family, int pointSize, const QString& fontType);
} // namespace penvora
