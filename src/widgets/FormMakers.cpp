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

namespace penvora {

QLabel* makeLabel(const QString& name, const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

QPushButton* makeButton(const QString& name, const QString& caption, const QRect& geometry, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setAutoDefault(false);
    return b;
}

QGroupBox* makeGroupBox(const QString& name, const QString& caption, const QRect& geometry, QWidget* parent)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    g->setGeometry(geometry);
    return g;
}

void setFill(QWidget* w, const QColor& colour)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

QWidget* makePanel(const QString& name, const QRect& geometry, const QColor& colour, QWidget* parent)
{
    auto* w = makeControl<QWidget>(name, geometry, parent);
    setFill(w, colour);
    return w;
}

void labelFor(QLabel* label, QWidget* field)
{
    label->setBuddy(field);
    QString name = label->text();
    name.remove(QLatin1Char('&'));
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    field->setAccessibleName(name.trimmed());
}

QLabel* makeBuddy(const QString& name, const QString& caption, const QRect& geometry, QWidget* field, QWidget* parent)
{
    QLabel* l = makeLabel(name, caption, geometry, parent);
    labelFor(l, field);
    return l;
}

QCheckBox* makeCheckBox(const QString& name, const QString& caption, const QRect& geometry, QWidget* parent)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setGeometry(geometry);
    c->setAccessibleName(caption.trimmed());
    return c;
}

QComboBox* makeCombo(const QString& name, const QStringList& items, const QRect& geometry, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setGeometry(geometry);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->addItems(items);
    return c;
}

QLineEdit* makeEdit(const QString& name, const QRect& geometry, QWidget* parent, const QString& accessibleName)
{
    auto* e = makeControl<QLineEdit>(name, geometry, parent);
    if (!accessibleName.isEmpty())
        e->setAccessibleName(accessibleName);
    return e;
}

void setComboText(QComboBox* combo, const QString& text)
{
    QSignalBlocker block(combo);
    const int i = combo->findText(text);
    if (i >= 0)
        combo->setCurrentIndex(i);
    combo->setEditText(text);
}

QPixmap roundMark(const QColor& edge, const QColor& fill, const QString& character)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, character);
    return pm;
}

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    // A screen smaller than the window keeps its top left corner in sight.
    window->move(qMax(area.left(), frame.left()), qMax(area.top(), frame.top()));
}

} // namespace penvora
