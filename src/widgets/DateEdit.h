#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace penvora {

// A date field the user cannot type into: it shows the date as "MM/dd/yyyy"
// and the date is picked from a calendar drop-down with OK and Cancel.
class DateEdit : public QWidget {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    QDate date() const { return date_; }
    // Shows the date; dateChanged follows when it differs from the one shown.
    void setDate(const QDate& date);
    QString text() const;

    // Names the field for a screen reader: the field and its text take
    // `name`, its drop-down button and its calendar "<name> calendar".
    void setAccessibleNames(const QString& name);

    // The drop-down, opened on the current date.
    void showCalendar();
    bool calendarVisible() const;
    QCalendarWidget* calendar() const { return calendar_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    // True while a date accepted in the calendar is being set: a dateChanged
    // then is followed by dateAccepted.
    bool accepting() const { return accepting_; }

signals:
    // The shown date changed, by code or by the calendar.
    void dateChanged(const QDate& date);
    // The user accepted a date in the calendar (OK or a double click).
    void dateAccepted(const QDate& date);

private:
    void buildCalendarPopup();
    void acceptPickedDate();

    QDate date_;
    bool accepting_ = false;
    QLineEdit* dateField_;
    QToolButton* dropButton_;
    QFrame* calendarPopup_;
    QCalendarWidget* calendar_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

} // namespace penvora
