#include "csv/CsvReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>

#include "platform/AppError.h"

namespace penvora {

CsvText::CsvText(QByteArray bytes) : bytes_(std::move(bytes))
{
    const char* data = bytes_.constData();
    const qsizetype size = bytes_.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < size) {
        const char c = data[i];
        if (c == '\n' || c == '\r') {
            const qsizetype end = i;
            i += (c == '\r' && i + 1 < size && data[i + 1] == '\n') ? 2 : 1;
            lines_.push_back({start, end, i});
            start = i;
        } else {
            ++i;
        }
    }
    if (start < size)
        lines_.push_back({start, size, size});
}

QByteArray CsvText::line(int i) const
{
    const LineSpan& span = lines_[i];
    return bytes_.mid(span.start, span.end - span.start);
}

namespace {

// What a file that is no regular file is, for the message.
QString fileKind(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a pipe (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a special file");
}

[[noreturn]] void refuse(const QString& path, const QString& why)
{
    throw AppError(QStringLiteral("Could not import %1: %2").arg(path, why));
}

// Lines as CsvText counts them, up to limit + 1.
qint64 countLines(const QByteArray& bytes, qint64 limit)
{
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qint64 lines = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < size && lines <= limit; ++i) {
        if (data[i] == '\n' || data[i] == '\r') {
            if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
                ++i;
            ++lines;
            start = i + 1;
        }
    }
    return start < size && lines <= limit ? lines + 1 : lines;
}

// The rest of the open file, but never past maxBytes: the size the file
// gave may be stale or not its real length.
QByteArray readToEnd(int fd, const QString& path, qint64 maxBytes, qsizetype sizeHint)
{
    QByteArray bytes;
    bytes.reserve(sizeHint);
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return bytes;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            refuse(path, systemErrorText(errno));
        }
        if (bytes.size() + got > maxBytes)
            refuse(path, QStringLiteral("it grows past the %1 bytes an import can hold. Split it into smaller "
                                        "files.")
                             .arg(maxBytes));
        bytes.append(buffer, got);
    }
}

} // namespace

CsvText readCsvFile(const QString& path, const CsvFileLimits& limits)
{
    // Opened without waiting (a pipe with no writer would hold the window for
    // good) and judged by what was opened, not by a look at the name before.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        refuse(path, systemErrorText(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        refuse(path, systemErrorText(errno));
    if (!S_ISREG(status.st_mode))
        refuse(path, QStringLiteral("it is %1, not a file of records.").arg(fileKind(status.st_mode)));
    const QString tooLarge = QStringLiteral("it is %1 bytes, more than the %2 bytes an import can hold. Split it "
                                            "into smaller files.");
    if (status.st_size > limits.maxBytes)
        refuse(path, tooLarge.arg(qint64(status.st_size)).arg(limits.maxBytes));

    QByteArray bytes = readToEnd(fd, path, limits.maxBytes, qsizetype(status.st_size));
    if (countLines(bytes, limits.maxLines) > limits.maxLines)
        refuse(path, QStringLiteral("it has more than %1 lines, more than an import can hold. Split it into "
                                    "smaller files.")
                         .arg(limits.maxLines));
    return CsvText(std::move(bytes));
}

QList<QByteArray> headerNames(const CsvText& text, const CsvDelimiter& delimiter, qsizetype maxBytes)
{
    if (text.lineCount() == 0)
        return {};
    const CsvText::LineSpan& span = text.span(0);
    const qsizetype length = std::min(span.end - span.start, std::max<qsizetype>(maxBytes, 0));
    // The first line alone: a quote it leaves open ends with it.
    const CsvText header(text.bytes().mid(span.start, length));
    if (header.lineCount() == 0)
        return {};
    return splitCsvRecord(header, 0, delimiter).fields;
}

QString shownColumnName(const QByteArray& name, int maxChars)
{
    // Cut before decoding all of it, with room for a character's bytes.
    const QString text = QString::fromUtf8(name.left(qsizetype(maxChars + 1) * 4));
    if (text.size() <= maxChars)
        return text;
    qsizetype cut = std::max(maxChars, 0);
    if (cut > 0 && text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut) + QStringLiteral("...");
}

CsvDelimiter CsvDelimiter::fromChoice(const QByteArray& choice)
{
    CsvDelimiter delimiter;
    delimiter.text = choice == "{tab}" ? QByteArray("\t") : choice;
    if (delimiter.text.size() == 1)
        delimiter.byte = static_cast<unsigned char>(delimiter.text[0]);
    return delimiter;
}

namespace {

// Walks one record of the file: within a line, and over line breaks only
// inside a quoted field.
class RecordReader {
public:
    RecordReader(const CsvText& text, int first, int delimiterByte)
        : text_(text), data_(text.bytes().constData()), delimiter_(delimiterByte), first_(first), line_(first),
          pos_(text.span(first).start), end_(text.span(first).end)
    {
    }

    bool atLineEnd() const { return pos_ >= end_; }
    // Where a field starts with anything but a double quote.
    bool atUnquotedField() const { return pos_ < end_ && data_[pos_] != '"'; }
    bool atQuote() const { return pos_ < end_ && data_[pos_] == '"'; }
    // An upper bound of the fields on the current line.
    qsizetype fieldsOnLine() const
    {
        return delimiter_ < 0 ? 1 : 1 + std::count(data_ + pos_, data_ + end_, char(delimiter_));
    }
    int linesTaken() const { return line_ - first_ + 1; }

    // The bytes up to the delimiter or the end of the line.
    QByteArrayView readRun()
    {
        const qsizetype runStart = pos_;
        while (pos_ < end_ && static_cast<unsigned char>(data_[pos_]) != delimiter_)
            ++pos_;
        return QByteArrayView(data_ + runStart, pos_ - runStart);
    }

    // Past the delimiter after a field; false at the end of the line, where
    // the record ends. A delimiter at the end leaves an empty field next.
    bool skipDelimiter()
    {
        if (pos_ >= end_)
            return false;
        ++pos_;
        return true;
    }

    // A quoted field from its opening quote to its closing one, appended to
    // field: two double quotes stand for one, line breaks are kept as the
    // file has them. False when the file ends with the field still open.
    bool readQuoted(QByteArray& field)
    {
        ++pos_;
        for (;;) {
            if (pos_ >= end_) {
                if (line_ + 1 >= text_.lineCount())
                    return false;
                field.append(data_ + end_, text_.span(line_).next - end_);
                ++line_;
                pos_ = text_.span(line_).start;
                end_ = text_.span(line_).end;
                continue;
            }
            if (data_[pos_] == '"') {
                if (pos_ + 1 < end_ && data_[pos_ + 1] == '"') {
                    field.append('"');
                    pos_ += 2;
                } else {
                    ++pos_;
                    return true;
                }
            } else {
                const qsizetype runStart = pos_;
                while (pos_ < end_ && data_[pos_] != '"')
                    ++pos_;
                field.append(data_ + runStart, pos_ - runStart);
            }
        }
    }

private:
    const CsvText& text_;
    const char* data_;
    const int delimiter_;
    const int first_;
    int line_;
    qsizetype pos_;
    qsizetype end_;
};

} // namespace

CsvRecord splitCsvRecord(const CsvText& text, int first, const CsvDelimiter& delimiter, int keepFields)
{
    CsvRecord record;
    const qsizetype keep = std::max(keepFields, 0);
    RecordReader reader(text, first, delimiter.byte);
    if (reader.atLineEnd())
        return record;   // an empty line: no field

    // Room for the line's fields at once; a quoted field may need more.
    record.fields.reserve(std::min<qsizetype>(keep, reader.fieldsOnLine()));
    QByteArray field;
    do {
        if (reader.atUnquotedField()) {
            // The bytes up to the delimiter, copied once.
            const QByteArrayView run = reader.readRun();
            if (record.fields.size() < keep)
                record.fields.emplace_back(run.data(), run.size());
            continue;
        }
        field.clear();
        if (reader.atQuote() && !reader.readQuoted(field)) {
            record.unclosed = true;
            record.lines = reader.linesTaken();
            if (record.fields.size() < keep)
                record.fields << field;
            return record;
        }
        // What follows a closing quote up to the delimiter is kept as it stands.
        const QByteArrayView rest = reader.readRun();
        field.append(rest.data(), rest.size());
        if (record.fields.size() < keep)
            record.fields << field;
    } while (reader.skipDelimiter());
    record.lines = reader.linesTaken();
    return record;
}

} // namespace penvora
