#include "widgets/DateEdit.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Prompts.h"

namespace penvora {

namespace {

const QString kDateFormat = QStringLiteral("MM/dd/yyyy");

// A click anywhere on the read-only field opens the calendar, as the button does.
class OpenCalendarOnClick : public QObject {
public:
    explicit OpenCalendarOnClick(DateEdit* owner) : QObject(owner), owner_(owner) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            owner_->showCalendar();
            return true;
        }
        return false;
    }

private:
    DateEdit* owner_;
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
}

void DateEdit::setDate(const QDate& date)
{
    if (date == date_)
        return;
    date_ = date;
    dateField_->setText(date.isValid() ? date.toString(kDateFormat) : QString());
    emit dateChanged(date_);
}

QString DateEdit::text() const
{
    return dateField_->text();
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
