#include "print/CheckPrinting.h"

#include <optional>
#include <utility>
#include <vector>

#include "platform/DatabaseError.h"
#include "platform/Prompts.h"
#include "platform/Report.h"
#include "platform/Sqlite3Dataset.h"
#include "platform/Units.h"
#include "print/PrintCommon.h"
#include "store/AccountFiles.h"
#include "store/CheckValues.h"
#include "store/DataModule.h"
#include "store/DigitToEn.h"
#include "store/Layout.h"
#include "store/RowIds.h"

namespace penvora {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A layout row with its font made once; the rows are walked for every check.
struct PrintRow {
    LayoutRow row;
    TfrFont font;
};

// The items printed on pre-printed stock too: the check's own data.
bool PrintsOnAnyStock(int id)
{
    switch (id) {
    case 1: case 8: case 12: case 18: case 19: case 20: case 22:
        return true;
    default:
        return false;
    }
}

// The rows that print on this stock. A row with a number that cannot be read
// is left out and named once, whatever the number of checks.
std::vector<PrintRow> ReadLayout(const QString& file, bool blankStock, QStringList& problems)
{
    std::vector<PrintRow> rows;
    for (const LayoutRow& r : ReadLayoutRows(file, true)) {
        if (!r.shown() || r.id < 1 || r.id > 38 || (r.id >= 30 && r.id <= 36))
            continue;
        if (!blankStock && !PrintsOnAnyStock(r.id))
            continue;
        const QStringList unreadable = UnreadableNumbers(r, NumbersUsedBy(KindOfItem(r.id)));
        if (!unreadable.isEmpty()) {
            for (const QString& line : unreadable)
                problems << line + QStringLiteral(", so the item was left out.");
            continue;
        }
        rows.push_back({r, print::RowFont(r.fontName, r.fontSize, r.fontType)});
    }
    return rows;
}

// The settings row's values; an account without one reads as empty values.
class SettingsRow {
public:
    explicit SettingsRow(TSqlite3Dataset& ds) : ds_(ds) { ds_.First(); }
    QString Text(const char* name) const
    {
        return ds_.Eof() ? QString() : ds_.FieldByName(QString::fromLatin1(name)).AsString();
    }
    double Float(const char* name) const
    {
        return ds_.Eof() ? 0.0 : ds_.FieldByName(QString::fromLatin1(name)).AsFloat();
    }
    qint64 Integer(const char* name) const
    {
        return ds_.Eof() ? 0 : ds_.FieldByName(QString::fromLatin1(name)).AsInteger();
    }

private:
    TSqlite3Dataset& ds_;
};

} // namespace

QStringList BuildCheckPages(TDataModule1& dm, const QList<qint64>& rowIds, const QString& sortField,
                            const QString& sortOrder, TfrReport& report)
{
    report.Pages.Clear();
    const QString file = dm.CurrentAccountPath();
    // Never print from a file without its tables or layout.
    CheckAccountFile(file);

    TSqlite3Dataset bank(file);
    bank.SetSQL(QStringLiteral("select * from T100"));
    bank.Open();

    TSqlite3Dataset checks(file);
    if (!rowIds.isEmpty())
        checks.Open(QStringLiteral("select *, +Amount as StoredAmount from T104 where ") + QLatin1String(kRowIdIn) + QStringLiteral(" order by ")
                        + CheckOrderClause(sortField, sortOrder),
                    {RowIdList(rowIds)});

    const SettingsRow s(bank);
    const bool blankStock = s.Text("BlankBankStock") == QLatin1String("1");
    int perPage = static_cast<int>(s.Integer("ChecksPerPage"));
    if (perPage < 1)
        perPage = 3;   // a damaged settings row must not stop printing
    const double margin = perPage == 3 ? s.Float("CheckMargin") : 0.0;
    const print::CheckOrigin origin = print::OriginFromOffsets(s.Float("OffsetLeft"), s.Float("OffsetRight"),
                                                               s.Float("OffsetUp"), s.Float("OffsetDown"));
    const QString bankBlock = QStringList{s.Text("BankName"), s.Text("BankInfo1"), s.Text("BankInfo2"),
                                          s.Text("BankInfo3")}.join(kCrLf);
    const QString ownerAddress = QStringList{s.Text("Company2"), s.Text("Company3"), s.Text("Company4")}.join(kCrLf);
    const QString transitCode = s.Text("TransitCode");
    const QString owner = s.Text("Company1");
    const QString logo = s.Text("Logo");
    const QString signature = s.Text("Signature");
    const QString routeNo = s.Text("BankRouteNo");
    const QString accountNo = s.Text("BankAccountNo");
    const QString prefix = s.Text("CheckNoPrefix");
    const QString suffix = s.Text("CheckNoSuffix");

    QStringList problems;
    const std::vector<PrintRow> layout = ReadLayout(file, blankStock, problems);
    print::PrintPictures pictures(dm);
    TfrPage* page = nullptr;

    int i = 0;
    for (checks.First(); !checks.Eof(); checks.Next(), ++i) {
        const int slot = i % perPage;
        if (slot == 0)
            page = &report.Pages.Add(QStringLiteral("TfrPageReport"));
        const double slotY = print::SlotOffsetInches(slot, margin);

        const QString checkNo = checks.FieldByName(QStringLiteral("CheckNo")).AsString();
        const QString payee = checks.FieldByName(QStringLiteral("Payee")).AsString();
        const QString checkName = CheckName(checkNo, payee);

        // The check's own texts, worked out once and only when an item
        // shows them, so a fault is reported once per check.
        std::optional<QString> amountText;
        auto amount = [&]() -> const QString& {
            if (!amountText) {
                const StoredAmount stored = ReadStoredAmount(checks.FieldByName(QStringLiteral("StoredAmount")).Value());
                amountText = stored.text.value_or(QString());
                if (!stored.text)
                    problems << QStringLiteral("%1: %2, so the amount was left empty.").arg(checkName, stored.problem);
            }
            return *amountText;
        };
        std::optional<QString> wordsText;
        auto words = [&]() -> const QString& {
            if (!wordsText) {
                wordsText = QString();
                if (!amount().isEmpty()) {
                    try {
                        wordsText = DigitToEn(amount());
                    } catch (const AppError& e) {
                        problems << QStringLiteral("%1: the amount %2 cannot be written in words (%3), so the "
                                                   "amount in words was left empty.")
                                        .arg(checkName, amount(), e.message());
                    }
                }
            }
            return *wordsText;
        };

        for (const PrintRow& printRow : layout) {
            const LayoutRow& row = printRow.row;
            const int id = row.id;

            const int left = ReportUnitsX(AddExtended(origin.baseX, row.xPos));
            const int top = ReportUnitsY(AddExtended(origin.baseY, row.yPos, slotY));
            auto addMemo = [&](double w, double h, const QString& text) {
                TfrMemoView& m = page->AddMemo();
                m.SetBounds(left, top, ReportUnitsX(w), ReportUnitsY(h));
                m.Memo << text;
                m.Font = printRow.font;
            };
            auto addPicture = [&](const QString& stored, const QString& what) {
                print::AddPicture(*page, pictures, stored, what, problems, left, top, row.xPos, row.xEndPos, row.yPos,
                                  row.yEndPos);
            };

            if (KindOfItem(id) == ItemKind::Line) {
                const int frameWidth = row.lnThick;
                TfrLineView& line = page->AddLine();
                line.Left = left;
                line.Top = top;
                line.Width = ReportUnitsX(print::SpanInches(row.xPos, row.xEndPos));
                line.FrameWidth = frameWidth;
                line.FillColor = Qt::black;
                continue;
            }
            if (KindOfItem(id) == ItemKind::TextLabel) {
                addMemo(6.5, 0.4, row.fldText);
                continue;
            }
            switch (id) {
            case 1:
                if (!amount().isEmpty())
                    addMemo(1.0, 0.2, QStringLiteral("**") + amount());
                break;
            case 3:
                addMemo(5.0, 1.0, bankBlock);
                break;
            case 4:
                addMemo(2.0, 0.4, transitCode);
                break;
            case 5:
                addMemo(2.0, 0.4, checkNo);
                break;
            case 7:
                addMemo(6.5, 0.2, owner);
                break;
            case 8: {
                const QString stored = checks.FieldByName(QStringLiteral("CheckDate")).AsString();
                const QDate date = CheckDateFromStored(stored);
                if (date.isValid())
                    addMemo(1.0, 0.2, date.toString(QStringLiteral("MM/dd/yyyy")));
                else if (stored.isEmpty())
                    problems << QStringLiteral("%1 has no date, so the date was left empty.").arg(checkName);
                else
                    problems << QStringLiteral("%1: the date \"%2\" is not a valid date, so the date was left empty.")
                                    .arg(checkName, stored);
                break;
            }
            case 11:
                addPicture(logo, QStringLiteral("logo"));
                break;
            case 12:
                addMemo(6.5, 0.6, checks.FieldByName(QStringLiteral("Memo")).AsString());
                break;
            case 18:
                addMemo(6.5, 1.0,
                        QStringList{checks.FieldByName(QStringLiteral("PayeeAddress1")).AsString(),
                                    checks.FieldByName(QStringLiteral("PayeeAddress2")).AsString(),
                                    checks.FieldByName(QStringLiteral("PayeeAddress3")).AsString(),
                                    checks.FieldByName(QStringLiteral("PayeeAddress4")).AsString()}
                            .join(kCrLf));
                break;
            case 19:
                addMemo(6.5, 0.4, payee);
                break;
            case 20:
                addPicture(signature, QStringLiteral("signature"));
                break;
            case 22:
                if (!words().isEmpty())
                    addMemo(6.5, 0.4, words());
                break;
            case 37: {
                const QString micr = MicrLine(routeNo, accountNo, prefix, checkNo, suffix);
                const int w = ReportUnitsX(0.2);
                const int h = ReportUnitsY(0.4);
                for (int k = 0; k < micr.size(); ++k) {
                    TfrMemoView& m = page->AddMemo();
                    m.SetBounds(ReportUnitsX(MicrCharLeftInches(origin.baseX, row.xPos, k)), top, w, h);
                    m.Memo << QString(micr.at(k));
                    m.Font = printRow.font;
                }
                break;
            }
            case 38:
                addMemo(3.5, 1.0, ownerAddress);
                break;
            default:
                break;
            }
        }
    }
    return problems;
}

void PrintData(TDataModule1& dm, const QList<qint64>& rowIds, const QString& sortField, const QString& sortOrder,
               TfrReport& report)
{
    if (rowIds.isEmpty()) {
        prompts().ShowMessage(QString::fromLatin1(kNoCheckSelectedMessage));
        return;
    }
    const QStringList problems = BuildCheckPages(dm, rowIds, sortField, sortOrder, report);
    if (!problems.isEmpty())
        prompts().ShowMessage(QStringLiteral("Some items could not be printed and were left empty:\n\n")
                              + problems.join(QLatin1Char('\n')));
    prompts().ShowReport(report);
}

void PrintData(TDataModule1& dm, const QList<qint64>& rowIds, const QString& sortField, const QString& sortOrder)
{
    TfrReport report;
    PrintData(dm, rowIds, sortField, sortOrder, report);
}

} // namespace penvora
