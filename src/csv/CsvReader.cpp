#include "csv/CsvReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/AppError.h"

namespace penvora {

CsvText::CsvText(QByteArray bytes) : bytes_(std::move(bytes))
{
    const char* d = bytes_.constData();
    const qsizetype n = bytes_.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const char c = d[i];
        if (c == '\n' || c == '\r') {
            const qsizetype end = i;
            i += (c == '\r' && i + 1 < n && d[i + 1] == '\n') ? 2 : 1;
            lines_.push_back({start, end, i});
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        lines_.push_back({start, n, n});
}

QByteArray CsvText::line(int i) const
{
    const LineSpan& s = lines_[i];
    return bytes_.mid(s.start, s.end - s.start);
}

namespace {

// What a file that is no regular file is, for the message.
QString kindOf(mode_t mode)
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

QString systemCause()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Lines as CsvText counts them, up to limit + 1.
qint64 countLines(const QByteArray& bytes, qint64 limit)
{
    const char* d = bytes.constData();
    const qsizetype n = bytes.size();
    qint64 lines = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < n && lines <= limit; ++i) {
        if (d[i] == '\n' || d[i] == '\r') {
            if (d[i] == '\r' && i + 1 < n && d[i + 1] == '\n')
                ++i;
            ++lines;
            start = i + 1;
        }
    }
    return start < n && lines <= limit ? lines + 1 : lines;
}

} // namespace

CsvText readCsvFile(const QString& path, const CsvFileLimits& limits)
{
    // Opened without waiting (a pipe with no writer would hold the window for
    // good) and judged by what was opened, not by a look at the name before.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        refuse(path, systemCause());
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        refuse(path, systemCause());
    if (!S_ISREG(st.st_mode))
        refuse(path, QStringLiteral("it is %1, not a file of records.").arg(kindOf(st.st_mode)));
    const QString tooLarge = QStringLiteral("it is %1 bytes, more than the %2 bytes an import can hold. Split it "
                                            "into smaller files.");
    if (st.st_size > limits.maxBytes)
        refuse(path, tooLarge.arg(qint64(st.st_size)).arg(limits.maxBytes));

    // Read to its end, but never past the limit: the size above may be
    // stale or not the file's real length.
    QByteArray bytes;
    bytes.reserve(qsizetype(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            refuse(path, systemCause());
        }
        if (bytes.size() + n > limits.maxBytes)
            refuse(path, QStringLiteral("it grows past the %1 bytes an import can hold. Split it into smaller "
                                        "files.")
                             .arg(limits.maxBytes));
        bytes.append(buffer, n);
    }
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
    CsvDelimiter d;
    d.text = choice == "{tab}" ? QByteArray("\t") : choice;
    if (d.text.size() == 1)
        d.byte = static_cast<unsigned char>(d.text[0]);
    return d;
}

CsvRecord splitCsvRecord(const CsvText& text, int first, const CsvDelimiter& delimiter, int keepFields)
{
    CsvRecord rec;
    const qsizetype keep = std::max(keepFields, 0);
    const QByteArray& bytes = text.bytes();
    const char* d = bytes.constData();
    int line = first;
    qsizetype p = text.span(line).start;
    qsizetype end = text.span(line).end;
    if (p == end)
        return rec;   // an empty line: no field

    const int delim = delimiter.byte;
    // Room for the line's fields at once; a quoted field may need more.
    rec.fields.reserve(std::min<qsizetype>(keep, delim < 0 ? 1 : 1 + std::count(d + p, d + end, char(delim))));
    QByteArray field;
    for (;;) {
        // One field from p.
        field.clear();
        bool endOfRecord = false;
        if (p < end && d[p] != '"') {
            // Unquoted: the bytes up to the delimiter, copied once.
            const qsizetype run = p;
            while (p < end && static_cast<unsigned char>(d[p]) != delim)
                ++p;
            if (rec.fields.size() < keep)
                rec.fields.emplace_back(d + run, p - run);
            if (p >= end)
                break;
            ++p;   // past the delimiter; a delimiter at the end leaves an empty field next
            continue;
        }
        if (p < end && d[p] == '"') {
            ++p;
            bool open = true;
            while (open) {
                if (p >= end) {
                    // The quoted field goes on over the line break.
                    if (line + 1 >= text.lineCount()) {
                        rec.unclosed = true;
                        rec.lines = line - first + 1;
                        if (rec.fields.size() < keep)
                            rec.fields << field;
                        return rec;
                    }
                    field.append(d + end, text.span(line).next - end);
                    ++line;
                    p = text.span(line).start;
                    end = text.span(line).end;
                    continue;
                }
                if (d[p] == '"') {
                    if (p + 1 < end && d[p + 1] == '"') {
                        field.append('"');
                        p += 2;
                    } else {
                        open = false;
                        ++p;
                    }
                } else {
                    const qsizetype run = p;
                    while (p < end && d[p] != '"')
                        ++p;
                    field.append(d + run, p - run);
                }
            }
        }
        // The unquoted part (or what follows a closing quote) up to the delimiter.
        const qsizetype run = p;
        while (p < end && static_cast<unsigned char>(d[p]) != delim)
            ++p;
        field.append(d + run, p - run);
        if (rec.fields.size() < keep)
            rec.fields << field;
        if (p >= end)
            endOfRecord = true;
        else
            ++p;   // past the delimiter; a delimiter at the end leaves an empty field next
        if (endOfRecord)
            break;
    }
    rec.lines = line - first + 1;
    return rec;
}

} // namespace penvora
