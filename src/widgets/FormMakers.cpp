/*
 * Builds the controls of forms laid out by hand: each maker creates a widget under its parent,
 * names it, gives it a fixed geometry and returns it for the caller to wire up. labelFor ties a
 * caption to its field as buddy and passes the cleaned caption to nameField, which names the field
 * and, for a DateEdit or an editable combo box, its parts as well. The other helpers fill a
 * widget's background, show combo text without signals, paint a small round mark and centre a
 * window on its screen.
 */
#include "widgets/FormMakers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "widgets/DateEdit.h"

namespace penvora {

QLabel* makeLabel(const QString& name, const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

QPushButton* makeButton(const QString& name, const QString& caption, const QRect& geometry, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // With auto-default off, letReturnPressFocusedButtons does not pass this button by, so Return
    // on it is turned into Space rather than left to the button.
    button->setAutoDefault(false);
    return button;
}

QGroupBox* makeGroupBox(const QString& name, const QString& caption, const QRect& geometry, QWidget* parent)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

void setFill(QWidget* widget, const QColor& colour)
{
    // Without auto-fill the Window colour set below is never painted behind the widget.
    widget->setAutoFillBackground(true);
    // The widget's own palette is copied and changed, so its other roles stay as they were.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

QWidget* makePanel(const QString& name, const QRect& geometry, const QColor& colour, QWidget* parent)
{
    auto* panel = makeControl<QWidget>(name, geometry, parent);
    setFill(panel, colour);
    return panel;
}

namespace {

// The field and its parts take the name.
void nameField(QWidget* field, const QString& name)
{
    // A date field names its own parts, so the generic naming below is skipped for it.
    if (auto* date = qobject_cast<DateEdit*>(field)) {
        date->setAccessibleNames(name);
        return;
    }
    field->setAccessibleName(name);
    // Only an editable combo box has a line edit; for any other the name stays on the box alone.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(name);
}

} // namespace

void labelFor(QLabel* label, QWidget* field)
{
    label->setBuddy(field);
    QString name = label->text();
    // "&" only marks the mnemonic: "&Amount\nDue" becomes "Amount Due" once the line break is
    // turned into a space.
    name.remove(QLatin1Char('&'));
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    nameField(field, name.trimmed());
}

void labelForWithParts(QLabel* label, QWidget* field, const QString& name)
{
    labelFor(label, field);
    // nameField runs after labelFor, so a non-empty name replaces the label's text; an empty one
    // leaves it.
    if (!name.isEmpty())
        nameField(field, name);
}

QLabel* makeBuddy(const QString& name, const QString& caption, const QRect& geometry, QWidget* field, QWidget* parent)
{
    QLabel* label = makeLabel(name, caption, geometry, parent);
    labelFor(label, field);
    return label;
}

QCheckBox* makeCheckBox(const QString& name, const QString& caption, const QRect& geometry, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setAccessibleName(caption.trimmed());
    return box;
}

QComboBox* makeCombo(const QString& name, const QStringList& items, const QRect& geometry, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setGeometry(geometry);
    // Editing is turned on before the completer is removed, since the completer belongs to the
    // line edit that editing creates.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItems(items);
    return combo;
}

QLineEdit* makeEdit(const QString& name, const QRect& geometry, QWidget* parent, const QString& accessibleName)
{
    auto* edit = makeControl<QLineEdit>(name, geometry, parent);
    if (!accessibleName.isEmpty())
        edit->setAccessibleName(accessibleName);
    return edit;
}

void setComboText(QComboBox* combo, const QString& text)
{
    // Signals stay blocked until the blocker leaves scope, after both the index and the edit text
    // are set.
    QSignalBlocker block(combo);
    // An exact match selects its item so the current index agrees; a text not in the list only
    // shows in the edit, the index kept.
    const int index = combo->findText(text);
    if (index >= 0)
        combo->setCurrentIndex(index);
    combo->setEditText(text);
}

QPixmap roundMark(const QColor& edge, const QColor& fill, const QString& character)
{
    QPixmap mark(16, 16);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    // Inset by half a pixel with a 15-pixel diameter, the one-pixel outline stays inside the
    // 16-pixel picture.
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, character);
    return mark;
}

void centreOnScreen(QWidget* window)
{
    // A window not yet on a screen is centred on the primary one; with no screen at all it stays
    // put.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    // moveCenter keeps the frame's size and moves only its position.
    frame.moveCenter(area.center());
    // A screen smaller than the window keeps its top left corner in sight.
    window->move(qMax(area.left(), frame.left()), qMax(area.top(), frame.top()));
}

} // namespace penvora
