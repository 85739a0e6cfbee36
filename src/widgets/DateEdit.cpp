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
class ClickOpens : public QObject {
public:
    explicit ClickOpens(DateEdit* owner) : QObject(owner), owner_(owner) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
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
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("field"));
    field_->setReadOnly(true);
    field_->installEventFilter(new ClickOpens(this));

    dropButton_ = new QToolButton(this);
    dropButton_->setObjectName(QStringLiteral("dropButton"));
    dropButton_->setArrowType(Qt::DownArrow);
    dropButton_->setFocusPolicy(Qt::NoFocus);
    // Narrow, so a date still fits a field under 90 pixels wide.
    dropButton_->setFixedWidth(16);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(field_, 1);
    row->addWidget(dropButton_);

    popup_ = new QFrame(this, Qt::Popup);
    popup_->setObjectName(QStringLiteral("calendarPopup"));
    popup_->setFrameShape(QFrame::Box);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setObjectName(QStringLiteral("calendar"));
    calendar_->setGridVisible(true);
    calendar_->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    ok_ = new QPushButton(QStringLiteral("OK"), popup_);
    ok_->setObjectName(QStringLiteral("btnOK"));
    ok_->setAutoDefault(false);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), popup_);
    cancel_->setObjectName(QStringLiteral("btnCancel"));
    cancel_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* box = new QVBoxLayout(popup_);
    box->setContentsMargins(4, 4, 4, 4);
    box->addWidget(calendar_);
    box->addLayout(buttons);

    connect(dropButton_, &QToolButton::clicked, this, &DateEdit::showCalendar);
    connect(ok_, &QPushButton::clicked, this, &DateEdit::acceptCalendar);
    connect(calendar_, &QCalendarWidget::activated, this, &DateEdit::acceptCalendar);
    connect(cancel_, &QPushButton::clicked, popup_, &QWidget::hide);

    setFocusProxy(field_);
    setDate(currentDate());
}

void DateEdit::setDate(const QDate& date)
{
    if (date == date_)
        return;
    date_ = date;
    field_->setText(date.isValid() ? date.toString(kDateFormat) : QString());
    emit dateChanged(date_);
}

QString DateEdit::text() const
{
    return field_->text();
}

void DateEdit::showCalendar()
{
    if (date_.isValid())
        calendar_->setSelectedDate(date_);
    popup_->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - popup_->width())));
        if (at.y() + popup_->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - popup_->height());
    }
    popup_->move(at);
    popup_->show();
    calendar_->setFocus();
}

bool DateEdit::calendarVisible() const
{
    return popup_->isVisible();
}

void DateEdit::acceptCalendar()
{
    const QDate picked = calendar_->selectedDate();
    popup_->hide();
    accepting_ = true;
    setDate(picked);
    accepting_ = false;
    emit dateAccepted(picked);
}

} // namespace penvora
