#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small builders for forms laid out by hand: every control gets the name and
// the place its window gives it.

namespace penvora {

// A control of any kind with the name and place its window gives it.
template <typename Control>
Control* makeControl(const QString& name, const QRect& geometry, QWidget* parent)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

QLabel* makeLabel(const QString& name, const QString& text, const QRect& geometry, QWidget* parent);
// Buttons are never auto-default: Enter in an edit must not press one.
QPushButton* makeButton(const QString& name, const QString& caption, const QRect& geometry, QWidget* parent);
QGroupBox* makeGroupBox(const QString& name, const QString& caption, const QRect& geometry, QWidget* parent);
// A plain area filled with one colour: panels, and the black bars that draw
// lines on the check pictures.
QWidget* makePanel(const QString& name, const QRect& geometry, const QColor& colour, QWidget* parent);
void setFill(QWidget* widget, const QColor& colour);
// Makes the label the field's buddy and gives the field the label's text
// (without "&" and line breaks) as its accessible name. The parts of a field
// made of parts take it too, since a screen reader reads the part that holds
// the focus: the edit of an editable combo box, and the text, the drop-down
// button and the calendar of a date field (DateEdit::setAccessibleNames).
void labelFor(QLabel* label, QWidget* field);
// The same, where a label that is a symbol ("$") gives `name` instead.
void labelForWithParts(QLabel* label, QWidget* field, const QString& name = {});
// A caption label for the field beside it, made its buddy by labelFor.
QLabel* makeBuddy(const QString& name, const QString& caption, const QRect& geometry, QWidget* field,
                  QWidget* parent);

QCheckBox* makeCheckBox(const QString& name, const QString& caption, const QRect& geometry, QWidget* parent);
// An editable combo box that keeps what is typed out of its list.
QComboBox* makeCombo(const QString& name, const QStringList& items, const QRect& geometry, QWidget* parent);
// A field without a caption of its own can be given an accessible name here.
QLineEdit* makeEdit(const QString& name, const QRect& geometry, QWidget* parent, const QString& accessibleName = {});
// Shows a text in a combo box without firing its change.
void setComboText(QComboBox* combo, const QString& text);

// A small round mark (16 by 16) with one white character on it, beside a
// field that explains itself when clicked.
QPixmap roundMark(const QColor& edge, const QColor& fill, const QString& character);
// Centres a window on its screen's free area, its top left corner kept in
// sight on a screen smaller than the window.
void centreOnScreen(QWidget* window);

} // namespace penvora
