// The CSV reader over any bytes, with each delimiter choice the import
// offers (and two it does not): every record takes at least one line and
// never more than are left, and the fields of a comma record written back
// the way the export quotes them read back the same.

#include <cstdint>

#include "csv/CheckImport.h"
#include "csv/CsvExport.h"
#include "csv/CsvReader.h"

#include "FuzzCheck.h"

using namespace penvora;
using penvora::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const char* const choices[] = {",", "|", "{tab}", ";;", ""};
    const CsvDelimiter delimiter = CsvDelimiter::fromChoice(choices[data[0] % 5]);
    const CsvText text(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));

    // An empty first line holds no record to compare the names with.
    if (text.lineCount() > 0 && !text.line(0).isEmpty()) {
        // The names are the first line's first record, read no further.
        const QList<QByteArray> names = headerNames(text, delimiter, 64);
        const CsvRecord first = splitCsvRecord(CsvText(text.line(0).left(64)), 0, delimiter);
        check(names == first.fields);
        for (const QByteArray& name : names)
            check(name.size() <= 64 && shownColumnName(name, 8).size() <= 8 + 3);
    }

    ImportMapping map;
    map.payee = 0;
    map.amount = 1;
    map.checkNo = 2;
    map.checkDate = 3;
    map.memo = 4;
    map.note = 5;
    for (int k = 0; k < text.lineCount();) {
        const CsvRecord rec = splitCsvRecord(text, k, delimiter);
        check(rec.lines >= 1 && k + rec.lines <= text.lineCount());
        check(!rec.unclosed || k + rec.lines == text.lineCount());
        judgeRecord(rec, map, QDate(2014, 6, 19));

        if (delimiter.byte == ',' && !rec.unclosed && !rec.fields.isEmpty()
            && !(rec.fields.size() == 1 && rec.fields[0].isEmpty())) {
            QByteArray line;
            for (int i = 0; i < rec.fields.size(); ++i)
                line += (i ? "," : "") + csvQuoteField(rec.fields[i]);
            const CsvText again(line + '\n');
            const CsvRecord back = splitCsvRecord(again, 0, delimiter);
            check(back.fields == rec.fields);
            check(back.lines == again.lineCount());
        }
        k += rec.lines;
    }
    return 0;
}
