/*
 * Factory and styling helpers for designer widgets. Each maker creates the widget under its parent
 * with an object name and geometry. Captions also become accessible names, trimmed of blanks.
 * Combo boxes are made editable, with neither insertion of typed text nor completion. SetComboText
 * shows a value without signalling, so filling editors from a record does not run their change
 * handlers.
 */
#include "design/DesignWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/FormWidgets.h"

namespace penvora {

void SetTextColour(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

QColor TextColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

void ApplyRowFont(QLabel* label, const QString& family, int pointSize, const QString& fontType)
{
    QFont f = label->font();
    if (!family.isEmpty())
        f.setFamily(family);
    if (pointSize > 0)
        f.setPointSize(pointSize);
    f.setBold(fontType == QLatin1String("1"));
    f.setItalic(fontType == QLatin1String("2"));
    label->setFont(f);
    label->adjustSize();
}

QLabel* MakeBuddy(const QString& name, const QString& caption, const QRect& geometry, QWidget* field, QWidget* parent)
{
    QLabel* l = MakeLabel(name, caption, geometry, parent);
    l->setBuddy(field);
    // Trimmed, so a caption " Font Name " gives the field the name "Font Name".
    field->setAccessibleName(caption.trimmed());
    return l;
}

QCheckBox* MakeCheckBox(const QString& name, const QString& caption, const QRect& geometry, QWidget* parent)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setGeometry(geometry);
    c->setAccessibleName(caption.trimmed());
    return c;
}

QComboBox* MakeCombo(const QString& name, const QStringList& items, const QRect& geometry, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setGeometry(geometry);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // Without a completer, typed text is not completed from the list, so a size like "13" stays as
    // typed.
    c->setCompleter(nullptr);
    c->addItems(items);
    return c;
}

QLineEdit* MakeEdit(const QString& name, const QRect& geometry, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(geometry);
    return e;
}

void SetComboText(QComboBox* combo, const QString& text)
{
    // Signals stay blocked until the function returns, covering both the index and the text
    // change.
    QSignalBlocker block(combo);
    const int i = combo->findText(text);
    if (i >= 0)
        combo->setCurrentIndex(i);
    // The text is set even when it is not found, so a value outside the list, such as size "13",
    // is still shown while the index stays where it was.
    combo->setEditText(text);
}

} // namespace penvora
