#include "register/CsvReader.h"

#include <algorithm>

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

QByteArray CsvText::Line(int i) const
{
    const LineSpan& s = lines_[i];
    return bytes_.mid(s.start, s.end - s.start);
}

CsvDelimiter CsvDelimiter::FromChoice(const QByteArray& choice)
{
    CsvDelimiter d;
    d.text = choice == "{tab}" ? QByteArray("\t") : choice;
    if (d.text.size() == 1)
        d.byte = static_cast<unsigned char>(d.text[0]);
    return d;
}

QList<QByteArray> SplitString(const QByteArray& text, const QByteArray& delimiter)
{
    QList<QByteArray> out;
    if (delimiter.isEmpty()) {
        out << text;
        return out;
    }
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(delimiter, from);
        if (at < 0)
            break;
        out << text.mid(from, at - from);
        from = at + delimiter.size();
    }
    out << text.mid(from);
    return out;
}

CsvRecord SplitStringCSV(const CsvText& text, int first, const CsvDelimiter& delimiter)
{
    CsvRecord rec;
    const QByteArray& bytes = text.Bytes();
    const char* d = bytes.constData();
    int line = first;
    qsizetype p = text.Span(line).start;
    qsizetype end = text.Span(line).end;
    if (p == end)
        return rec;   // an empty line: no field

    const int delim = delimiter.byte;
    // Room for the line's fields at once; a quoted field may need more.
    rec.fields.reserve(delim < 0 ? 1 : 1 + std::count(d + p, d + end, char(delim)));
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
                    if (line + 1 >= text.LineCount()) {
                        rec.unclosed = true;
                        rec.lines = line - first + 1;
                        rec.fields << field;
                        return rec;
                    }
                    field.append(d + end, text.Span(line).next - end);
                    ++line;
                    p = text.Span(line).start;
                    end = text.Span(line).end;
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
