#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Small builders for forms laid out by hand: every control gets the name and
// the place its window gives it.

namespace penvora {

QLabel* MakeLabel(const QString& name, const QString& text, const QRect& geometry, QWidget* parent);
// Buttons are never auto-default: Enter in an edit must not press one.
QPushButton* MakeButton(const QString& name, const QString& caption, const QRect& geometry, QWidget* parent);
// A plain area filled with one colour: panels, and the black bars that draw
// lines on the check pictures.
QWidget* MakePanel(const QString& name, const QRect& geometry, const QColor& colour, QWidget* parent);
void SetFill(QWidget* w, const QColor& colour);
// Makes the label the field's buddy and gives the field the label's text
// (without "&" and line breaks) as its accessible name.
void LabelFor(QLabel* label, QWidget* field);
// Centres a window on its screen's free area, its top left corner kept in
// sight on a screen smaller than the window.
void CentreOnScreen(QWidget* window);

} // namespace penvora
