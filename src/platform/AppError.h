#pragma once

#include <QString>
#include <cstring>
#include <stdexcept>

namespace penvora {

// Any failure the program reports to the user as a message: its text is what
// the message box shows.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A statement SQLite refused or failed to run: "<code name> - <message>".
class DatabaseError : public AppError {
public:
    using AppError::AppError;
};

// A text that does not convert to the number a field or routine needs.
class ConversionError : public AppError {
public:
    using AppError::AppError;
};

// The system's words for an errno value ("No space left on device").
inline QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace penvora
