#include "widgets/DateEdit.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Prompts.h"
#include "platform/TextFormats.h"

namespace penvora {

namespace {

// The keys that open the calendar of Qt's own date edit with a calendar
// pop-up: F4, Alt+Down and Space.
bool opensCalendar(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_F4:
    case Qt::Key_Space:
        return modifiers == Qt::NoModifier;
    case Qt::Key_Down:
        return modifiers == Qt::AltModifier;
    default:
        return false;
    }
}

// A click anywhere on the read-only field opens the calendar, as the button
// does, and so do the keys above: the date is never typed.
class OpenCalendarOnClick : public QObject {
public:
    explicit OpenCalendarOnClick(DateEdit* owner) : QObject(owner), owner_(owner) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool click = event->type() == QEvent::MouseButtonPress
                           && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        // The override keeps a window's shortcut from taking the key first.
        const bool key = (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
                         && opensCalendar(static_cast<QKeyEvent*>(event));
        if (key && event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (click || key) {
            owner_->showCalendar();
            return true;
        }
        return false;
    }

private:
    DateEdit* owner_;
};

// Keys the pop-up itself gets (those the calendar and its buttons leave):
// Return or Enter answers as the button it stands on, OK unless that is
// Cancel; Escape cancels.
class CalendarPopupKeys : public QObject {
public:
    CalendarPopupKeys(QWidget* popup, QPushButton* ok, QPushButton* cancel)
        : QObject(popup), popup_(popup), ok_(ok), cancel_(cancel)
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            (popup_->focusWidget() == cancel_ ? cancel_ : ok_)->click();
            return true;
        case Qt::Key_Escape:
            cancel_->click();
            return true;
        default:
            return false;
        }
    }

private:
    QWidget* popup_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace

DateEdit::DateEdit(QWidget* parent) : QWidget(parent)
{
    dateField_ = new QLineEdit(this);
    dateField_->setObjectName(QStringLiteral("field"));
    dateField_->setReadOnly(true);
    dateField_->installEventFilter(new OpenCalendarOnClick(this));

    dropButton_ = new QToolButton(this);
    dropButton_->setObjectName(QStringLiteral("dropButton"));
    dropButton_->setArrowType(Qt::DownArrow);
    dropButton_->setFocusPolicy(Qt::NoFocus);
    // Narrow, so a date still fits a field under 90 pixels wide.
    dropButton_->setFixedWidth(16);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(dateField_, 1);
    row->addWidget(dropButton_);

    buildCalendarPopup();

    connect(dropButton_, &QToolButton::clicked, this, &DateEdit::showCalendar);
    connect(okButton_, &QPushButton::clicked, this, &DateEdit::acceptPickedDate);
    connect(calendar_, &QCalendarWidget::activated, this, &DateEdit::acceptPickedDate);
    connect(cancelButton_, &QPushButton::clicked, calendarPopup_, &QWidget::hide);

    // Reached by Tab like any field; the keys above then open the calendar.
    dateField_->setFocusPolicy(Qt::StrongFocus);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(dateField_);
    setDate(currentDate());
}

// The drop-down: the calendar above OK and Cancel.
void DateEdit::buildCalendarPopup()
{
    calendarPopup_ = new QFrame(this, Qt::Popup);
    calendarPopup_->setObjectName(QStringLiteral("calendarPopup"));
    calendarPopup_->setFrameShape(QFrame::Box);
    calendar_ = new QCalendarWidget(calendarPopup_);
    calendar_->setObjectName(QStringLiteral("calendar"));
    calendar_->setGridVisible(true);
    calendar_->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    okButton_ = new QPushButton(QStringLiteral("OK"), calendarPopup_);
    okButton_->setObjectName(QStringLiteral("btnOK"));
    okButton_->setAutoDefault(false);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), calendarPopup_);
    cancelButton_->setObjectName(QStringLiteral("btnCancel"));
    cancelButton_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* popupLayout = new QVBoxLayout(calendarPopup_);
    popupLayout->setContentsMargins(4, 4, 4, 4);
    popupLayout->addWidget(calendar_);
    popupLayout->addLayout(buttons);
    calendarPopup_->installEventFilter(new CalendarPopupKeys(calendarPopup_, okButton_, cancelButton_));
}

void DateEdit::setDate(const QDate& date)
{
    if (date == date_)
        return;
    date_ = date;
    dateField_->setText(date.isValid() ? shownDate(date) : QString());
    emit dateChanged(date_);
}

QString DateEdit::text() const
{
    return dateField_->text();
}

void DateEdit::setAccessibleNames(const QString& name)
{
    setAccessibleName(name);
    // The text, and any edit inside the calendar, read as the field.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setAccessibleName(name);
    const QString calendarName = name + QStringLiteral(" calendar");
    dropButton_->setAccessibleName(calendarName);
    calendar_->setAccessibleName(calendarName);
    // The calendar hands its focus to its table of days, which a screen
    // reader then reads.
    if (QWidget* days = calendar_->focusProxy())
        days->setAccessibleName(calendarName);
}

void DateEdit::showCalendar()
{
    if (date_.isValid())
        calendar_->setSelectedDate(date_);
    calendarPopup_->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* shownOn = screen()) {
        const QRect area = shownOn->availableGeometry();
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - calendarPopup_->width())));
        if (at.y() + calendarPopup_->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - calendarPopup_->height());
    }
    calendarPopup_->move(at);
    calendarPopup_->show();
    calendar_->setFocus();
}

bool DateEdit::calendarVisible() const
{
    return calendarPopup_->isVisible();
}

void DateEdit::acceptPickedDate()
{
    const QDate picked = calendar_->selectedDate();
    calendarPopup_->hide();
    accepting_ = true;
    setDate(picked);
    accepting_ = false;
    emit dateAccepted(picked);
}

} // namespace penvora
