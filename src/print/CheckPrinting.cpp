#include "print/CheckPrinting.h"

#include <optional>
#include <utility>
#include <vector>

#include "check/AmountInWords.h"
#include "check/StoredValues.h"
#include "platform/AppError.h"
#include "platform/Prompts.h"
#include "platform/Report.h"
#include "platform/SqliteDataset.h"
#include "platform/Units.h"
#include "print/PagePlacement.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "store/LayoutRows.h"
#include "store/RowIds.h"

namespace penvora {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A layout row with its font made once; the rows are walked for every check.
struct PrintRow {
    LayoutRow row;
    ReportFont font;
};

// The items printed on pre-printed stock too: the check's own data.
bool printsOnAnyStock(int id)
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
std::vector<PrintRow> readLayout(const QString& file, bool blankStock, QStringList& problems)
{
    std::vector<PrintRow> rows;
    for (const LayoutRow& row : readLayoutRows(file, true)) {
        if (!row.shown() || row.id < 1 || row.id > 38 || (row.id >= 30 && row.id <= 36))
            continue;
        if (!blankStock && !printsOnAnyStock(row.id))
            continue;
        const QStringList unreadable = unreadableNumbers(row, numbersUsedBy(kindOfItem(row.id)));
        if (!unreadable.isEmpty()) {
            for (const QString& line : unreadable)
                problems << line + QStringLiteral(", so the item was left out.");
            continue;
        }
        rows.push_back({row, print::rowFont(row.fontName, row.fontSize, row.fontType)});
    }
    return rows;
}

// The settings row's values; an account without one reads as empty values.
class SettingsRow {
public:
    explicit SettingsRow(SqliteDataset& rows) : rows_(rows) { rows_.first(); }
    QString text(const char* name) const
    {
        return rows_.eof() ? QString() : rows_.fieldByName(QString::fromLatin1(name)).asString();
    }
    double real(const char* name) const
    {
        return rows_.eof() ? 0.0 : rows_.fieldByName(QString::fromLatin1(name)).asFloat();
    }
    qint64 integer(const char* name) const
    {
        return rows_.eof() ? 0 : rows_.fieldByName(QString::fromLatin1(name)).asInteger();
    }

private:
    SqliteDataset& rows_;
};

} // namespace

QStringList buildCheckPages(AccountSession& session, const QList<qint64>& rowIds, const QString& sortField,
                            const QString& sortOrder, Report& report)
{
    report.pages.clear();
    const QString file = session.currentAccountPath();
    // Never print from a file without its tables or layout.
    checkAccountFile(file);

    SqliteDataset bank(file);
    bank.setSql(QStringLiteral("select * from T100"));
    bank.open();

    SqliteDataset checks(file);
    if (!rowIds.isEmpty())
        checks.open(QStringLiteral("select *, +Amount as StoredAmount from T104 where ") + QLatin1String(kRowIdIn) + QStringLiteral(" order by ")
                        + checkOrderClause(sortField, sortOrder),
                    {rowIdList(rowIds)});

    const SettingsRow settings(bank);
    const bool blankStock = settings.text("BlankBankStock") == QLatin1String("1");
    int perPage = static_cast<int>(settings.integer("ChecksPerPage"));
    if (perPage < 1)
        perPage = 3;   // a damaged settings row must not stop printing
    const double margin = perPage == 3 ? settings.real("CheckMargin") : 0.0;
    const print::CheckOrigin origin =
        print::originFromOffsets(settings.real("OffsetLeft"), settings.real("OffsetRight"), settings.real("OffsetUp"),
                                 settings.real("OffsetDown"));
    const QString bankBlock = QStringList{settings.text("BankName"), settings.text("BankInfo1"),
                                          settings.text("BankInfo2"), settings.text("BankInfo3")}
                                  .join(kCrLf);
    const QString ownerAddress =
        QStringList{settings.text("Company2"), settings.text("Company3"), settings.text("Company4")}.join(kCrLf);
    const QString transitCode = settings.text("TransitCode");
    const QString owner = settings.text("Company1");
    const QString logo = settings.text("Logo");
    const QString signature = settings.text("Signature");
    const QString routeNo = settings.text("BankRouteNo");
    const QString accountNo = settings.text("BankAccountNo");
    const QString prefix = settings.text("CheckNoPrefix");
    const QString suffix = settings.text("CheckNoSuffix");

    QStringList problems;
    const std::vector<PrintRow> layout = readLayout(file, blankStock, problems);
    print::PrintPictures pictures(session);
    ReportPage* page = nullptr;

    int i = 0;
    for (checks.first(); !checks.eof(); checks.next(), ++i) {
        const int slot = i % perPage;
        if (slot == 0)
            page = &report.pages.add(QStringLiteral("TfrPageReport"));
        const double slotY = print::slotOffsetInches(slot, margin);

        const QString checkNo = checks.fieldByName(QStringLiteral("CheckNo")).asString();
        const QString payee = checks.fieldByName(QStringLiteral("Payee")).asString();
        const QString checkName = describeCheck(checkNo, payee);

        // The check's own texts, worked out once and only when an item
        // shows them, so a fault is reported once per check.
        std::optional<QString> amountText;
        auto amount = [&]() -> const QString& {
            if (!amountText) {
                const StoredAmount stored = readStoredAmount(checks.fieldByName(QStringLiteral("StoredAmount")).value());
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
                        wordsText = amountInWords(amount());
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

            const int left = reportUnitsX(addExtended(origin.baseX, row.xPos));
            const int top = reportUnitsY(addExtended(origin.baseY, row.yPos, slotY));
            auto addMemo = [&](double w, double h, const QString& text) {
                ReportText& memo = page->addMemo();
                memo.setBounds(left, top, reportUnitsX(w), reportUnitsY(h));
                memo.memo << text;
                memo.font = printRow.font;
            };
            auto addPicture = [&](const QString& stored, const QString& what) {
                print::addPicture(*page, pictures, stored, what, problems, left, top, row.xPos, row.xEndPos, row.yPos,
                                  row.yEndPos);
            };

            if (kindOfItem(id) == ItemKind::Line) {
                const int frameWidth = row.lnThick;
                ReportLine& line = page->addLine();
                line.left = left;
                line.top = top;
                line.width = reportUnitsX(print::spanInches(row.xPos, row.xEndPos));
                line.frameWidth = frameWidth;
                line.fillColor = Qt::black;
                continue;
            }
            if (kindOfItem(id) == ItemKind::TextLabel) {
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
                const QString stored = checks.fieldByName(QStringLiteral("CheckDate")).asString();
                const QDate date = checkDateFromStored(stored);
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
                addMemo(6.5, 0.6, checks.fieldByName(QStringLiteral("Memo")).asString());
                break;
            case 18:
                addMemo(6.5, 1.0,
                        QStringList{checks.fieldByName(QStringLiteral("PayeeAddress1")).asString(),
                                    checks.fieldByName(QStringLiteral("PayeeAddress2")).asString(),
                                    checks.fieldByName(QStringLiteral("PayeeAddress3")).asString(),
                                    checks.fieldByName(QStringLiteral("PayeeAddress4")).asString()}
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
                const QString micr = micrLine(routeNo, accountNo, prefix, checkNo, suffix);
                const int width = reportUnitsX(0.2);
                const int height = reportUnitsY(0.4);
                for (int k = 0; k < micr.size(); ++k) {
                    ReportText& memo = page->addMemo();
                    memo.setBounds(reportUnitsX(micrCharLeftInches(origin.baseX, row.xPos, k)), top, width, height);
                    memo.memo << QString(micr.at(k));
                    memo.font = printRow.font;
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

void previewChecks(AccountSession& session, const QList<qint64>& rowIds, const QString& sortField,
                   const QString& sortOrder, Report& report)
{
    if (rowIds.isEmpty()) {
        prompts().showMessage(QString::fromLatin1(kNoCheckSelectedMessage));
        return;
    }
    const QStringList problems = buildCheckPages(session, rowIds, sortField, sortOrder, report);
    if (!problems.isEmpty())
        prompts().showMessage(QStringLiteral("Some items could not be printed and were left empty:\n\n")
                              + problems.join(QLatin1Char('\n')));
    prompts().showReport(report);
}

void previewChecks(AccountSession& session, const QList<qint64>& rowIds, const QString& sortField,
                   const QString& sortOrder)
{
    Report report;
    previewChecks(session, rowIds, sortField, sortOrder, report);
}

} // namespace penvora
