#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// Widget pieces both designers build their forms and pictures from.

namespace penvora {

// A label item's text colour: black, or red while it is selected.
void SetTextColour(QLabel* label, const QColor& colour);
QColor TextColour(const QLabel* label);

// A label item's font from its row: family (kept when empty), size in
// points (kept when not above 0), "1" bold, "2" italic.
void ApplyRowFont(QLabel* label, const QString& family, int pointSize, const QString& fontType);

// A caption label with its field beside it: the label is the field's buddy
// and gives the field its accessible name.
QLabel* MakeBuddy(const QString& name, const QString& caption, const QRect& geometry, QWidget* field,
                  QWidget* parent);

QCheckBox* MakeCheckBox(const QString& name, const QString& caption, const QRect& geometry, QWidget* parent);
// An editable combo box that keeps what is typed out of its list.
QComboBox* MakeCombo(const QString& name, const QStringList& items, const QRect& geometry, QWidget* parent);
QLineEdit* MakeEdit(const QString& name, const QRect& geometry, QWidget* parent);
// Shows a text in a combo box without firing its change.
void SetComboText(QComboBox* combo, const QString& text);

} // namespace penvora
