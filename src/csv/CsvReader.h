#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>
#include <limits>

namespace penvora {

// A CSV file as the import reads it: its bytes as they are (no change of
// character encoding) and where each line starts. A line ends at LF, CR or
// CR LF; a last line without an ending still counts, an ending at the very
// end of the file starts no further line.
class CsvText {
public:
    CsvText() = default;
    explicit CsvText(QByteArray bytes);

    int lineCount() const { return int(lines_.size()); }
    // The line's bytes without its ending.
    QByteArray line(int i) const;

    struct LineSpan {
        qsizetype start;   // first byte
        qsizetype end;     // one past the last byte before the ending
        qsizetype next;    // first byte of the next line (after the ending)
    };
    const LineSpan& span(int i) const { return lines_[i]; }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    QVector<LineSpan> lines_;
};

// The delimiter the user chose, as the record splitter uses it: "{tab}"
// stands for the tab character; any other text of one byte is that byte;
// a longer or empty text matches no single character, so each record is one
// field.
struct CsvDelimiter {
    QByteArray text;   // what the header line is split at
    int byte = -1;     // the one delimiter byte, -1 when there is none

    static CsvDelimiter fromChoice(const QByteArray& choice);
};

// The file of path as the import reads it, refused with AppError naming the
// file and the cause before anything is held that the program cannot hold:
// a folder, a device, a pipe or anything else that is no regular file (it
// is not even opened for reading in a way that could wait), a file of more
// than maxBytes, or one of more than maxLines lines.
struct CsvFileLimits {
    qint64 maxBytes = qint64(64) << 20;
    int maxLines = 4'000'000;
};
CsvText readCsvFile(const QString& path, const CsvFileLimits& limits = {});

// The column names of the file: its first line, read only up to maxBytes,
// split as a record is (the same delimiter and quote rules).
inline constexpr qsizetype kHeaderBytes = 64 * 1024;
QList<QByteArray> headerNames(const CsvText& text, const CsvDelimiter& delimiter, qsizetype maxBytes = kHeaderBytes);

// A column name as the column boxes show it: the text, shortened to
// maxChars characters and "..." when longer.
inline constexpr int kShownNameChars = 60;
QString shownColumnName(const QByteArray& name, int maxChars = kShownNameChars);

// One record of the file.
struct CsvRecord {
    QList<QByteArray> fields;
    int lines = 1;            // lines the record took (at least 1)
    bool unclosed = false;    // a quoted field was still open at the end of the file
};

// Splits the record that starts at line `first` (0-based).
//   A field that begins with a double quote is quoted: it may hold the
//   delimiter and line breaks (kept as the file has them), two double quotes
//   in it stand for one, and a single one closes it; what follows up to the
//   delimiter is kept as it stands. A double quote anywhere else is an
//   ordinary character. A record ending in the delimiter has an empty last
//   field; an empty line has no field.
// Only the first keepFields fields are kept; the rest are read over (their
// quotes and line breaks still count).
CsvRecord splitCsvRecord(const CsvText& text, int first, const CsvDelimiter& delimiter,
                         int keepFields = std::numeric_limits<int>::max());

} // namespace penvora
