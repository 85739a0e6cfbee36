#include "print/CheckPrinting.h"

#include <QRegularExpression>
#include <QSizeF>
#include <cmath>
#include <optional>
#include <vector>

#include "check/CheckFace.h"
#include "check/FaceFit.h"
#include "platform/Prompts.h"
#include "platform/Report.h"
#include "platform/SqliteDataset.h"
#include "platform/Units.h"
#include "print/PagePlacement.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "store/AccountSettings.h"
#include "store/CheckTable.h"
#include "store/LayoutRows.h"
#include "store/WriteGuard.h"

namespace penvora {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A layout row as it prints: the item, placed the same for every check, and
// the row's number, which says what the item shows.
struct PrintRow {
    int id = 0;
    print::PageItem item;
};

// The size of an item's text view in inches; for the MICR line, of each
// character.
QSizeF textSizeInches(int id)
{
    using I = LayoutItem;
    switch (LayoutItem(id)) {
    case I::Amount:
    case I::Date: return {1.0, 0.2};
    case I::BankInformation: return {5.0, 1.0};
    case I::BankTransitCode:
    case I::CheckNumber: return {2.0, 0.4};
    case I::PersonName: return {6.5, 0.2};
    case I::Memo: return {6.5, 0.6};
    case I::PayeeAddress: return {6.5, 1.0};
    case I::Micr: return {0.2, 0.4};
    case I::HomeAddr: return {3.5, 1.0};
    default: return {6.5, 0.4};   // fixed texts, the payee, the amount in words
    }
}

PrintRow printRowOf(const LayoutRow& row)
{
    PrintRow printRow{row.id, {}};
    print::PageItem& item = printRow.item;
    const ItemPrints prints = layoutItemInfo(row.id)->prints;
    item.kind = prints == ItemPrints::Line       ? print::PageItem::Kind::Line
                : prints == ItemPrints::Picture  ? print::PageItem::Kind::Picture
                : prints == ItemPrints::MicrLine ? print::PageItem::Kind::MicrLine
                                                 : print::PageItem::Kind::Text;
    item.xPos = row.xPos;
    item.yPos = row.yPos;
    item.xEndPos = row.xEndPos;
    item.yEndPos = row.yEndPos;
    item.frameWidth = row.lnThick;
    item.font = print::rowFont(row.fontName, row.fontSize, row.fontType);
    const QSizeF size = textSizeInches(row.id);
    item.width = reportUnitsX(size.width());
    item.height = reportUnitsY(size.height());
    if (prints == ItemPrints::FixedText)
        item.text = row.fldText;
    return printRow;
}

// The rows that print on this stock. A row with a number that cannot be read
// is left out and named once, whatever the number of checks.
std::vector<PrintRow> printRows(const QList<LayoutRow>& layout, bool blankStock, QStringList& problems)
{
    std::vector<PrintRow> rows;
    for (const LayoutRow& row : layout) {
        if (!row.shown() || !printsOnCheck(row.id))
            continue;
        if (!blankStock && !printsOnPreprinted(row.id))
            continue;
        const QStringList unreadable = unreadableNumbers(row, numbersUsedBy(kindOfItem(row.id)));
        if (!unreadable.isEmpty()) {
            for (const QString& line : unreadable)
                problems << line + QStringLiteral(", so the item was left out.");
            continue;
        }
        rows.push_back(printRowOf(row));
    }
    return rows;
}

// What the settings row gives every check of the printout.
struct PrintSettings : print::AccountFace {
    bool blankStock = false;
    int perPage = 3;
    double margin = 0.0;
};

PrintSettings readPrintSettings(const QString& file)
{
    const AccountSettings row = readAccountSettings(file).value_or(AccountSettings());
    PrintSettings settings;
    settings.blankStock = row.blankBankStock();
    settings.perPage = static_cast<int>(row.checksPerPage());
    if (settings.perPage < 1)
        settings.perPage = 3;   // a damaged settings row must not stop printing
    settings.margin = settings.perPage == 3 ? row.checkMargin() : 0.0;
    static_cast<print::AccountFace&>(settings) = print::readAccountFace(row);
    return settings;
}

// One check of the printout: its row, its face, and which of its messages
// have gone out.
struct PrintedCheck {
    const SqliteDataset& row;
    CheckFace face;
    bool amountNamed = false;
    bool wordsNamed = false;
};

CheckFace readCheckFace(const SqliteDataset& checks, const MicrValues& micr)
{
    auto text = [&](const char* name) { return checks.fieldByName(QString::fromLatin1(name)).asString(); };
    CheckFaceValues stored;
    stored.checkNo = text("CheckNo");
    stored.payee = text("Payee");
    stored.checkDate = text("CheckDate");
    stored.amount = checks.fieldByName(QStringLiteral("StoredAmount")).value();
    stored.memo = text("Memo");
    return checkFace(stored, micr);
}

// Read only where an item prints it: no other part of a check needs it.
QString payeeAddress(const SqliteDataset& checks)
{
    QStringList lines;
    for (const char* name : {"PayeeAddress1", "PayeeAddress2", "PayeeAddress3", "PayeeAddress4"})
        lines << checks.fieldByName(QString::fromLatin1(name)).asString();
    return lines.join(kCrLf);
}

void nameOnce(bool& named, const QString& problem, QStringList& problems)
{
    if (!named && !problem.isEmpty())
        problems << problem;
    named = true;
}

std::optional<QString> unlessEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The text a data item shows on this check, or nothing when it is left out.
// The amount's and the words' messages go out with the first item that
// would show them, the date's with every date item.
std::optional<QString> itemText(int id, PrintedCheck& check, const PrintSettings& account, QStringList& problems)
{
    const CheckFace& face = check.face;
    using I = LayoutItem;
    switch (LayoutItem(id)) {
    case I::Amount:
        nameOnce(check.amountNamed, face.amountProblem, problems);
        return unlessEmpty(face.amount);
    case I::BankInformation: return account.bankBlock;
    case I::BankTransitCode: return account.transitCode;
    case I::CheckNumber: return face.checkNo;
    case I::PersonName: return account.owner;
    case I::Date:
        if (face.date.isEmpty())
            problems << face.dateProblem;
        return unlessEmpty(face.date);
    case I::Memo: return face.memo;
    case I::PayeeAddress: return payeeAddress(check.row);
    case I::PayeeName: return face.payee;
    case I::TextAmount:
        nameOnce(check.amountNamed, face.amountProblem, problems);
        nameOnce(check.wordsNamed, face.wordsProblem, problems);
        return unlessEmpty(face.amountWords);
    case I::HomeAddr: return account.ownerAddress;
    default: return std::nullopt;
    }
}

// The payee, the amount and the amount in words in the size fitted to their
// line, lowered so they still stand on it. A text wider than its view (an
// amount in a large size, whose view is an inch wide) is drawn whole: the
// view grows to hold it rather than cut a letter. The fitting has made sure
// it ends before the next item.
void setFittedSize(print::PageItem& item, int pointSize)
{
    if (pointSize <= 0)
        return;
    if (pointSize != item.font.size) {
        const double designAscent = reportAscent(item.font);
        item.font.size = pointSize;
        item.lowered = qRound(designAscent - reportAscent(item.font));
    }
    // A fitted text ends inside the check: a view as wide holds it.
    if (item.width >= reportUnitsX(kCheckWidthInches))
        return;
    const double width = reportTextWidth(item.font, item.text);
    if (width <= item.width)
        return;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const int lines = int(item.text.split(lineBreak).size());
    item.width = int(std::ceil(width)) + 1;
    item.height = qMax(item.height, int(std::ceil(lines * reportLineHeight(item.font))) + 1);
}

// What one check's items show, and where: every row of the layout in turn.
struct CheckPrintout {
    const std::vector<PrintRow>& layout;
    const PrintSettings& account;
    print::PrintPictures& pictures;
    QStringList& problems;
};

void layOutCheck(ReportPage& page, const print::CheckSlot& slot, PrintedCheck& check, CheckPrintout& out)
{
    for (const PrintRow& row : out.layout) {
        print::PageItem item = row.item;
        switch (item.kind) {
        case print::PageItem::Kind::Line:
            break;
        case print::PageItem::Kind::Picture:
            item.picture = LayoutItem(row.id) == LayoutItem::Logo
                               ? out.pictures.load(out.account.logo, QStringLiteral("logo"), out.problems)
                               : out.pictures.load(out.account.signature, QStringLiteral("signature"), out.problems);
            break;
        case print::PageItem::Kind::MicrLine:
            item.text = check.face.micr;
            break;
        case print::PageItem::Kind::Text: {
            if (layoutItemInfo(row.id)->prints == ItemPrints::FixedText)
                break;   // its fixed text is the row's
            const std::optional<QString> text = itemText(row.id, check, out.account, out.problems);
            if (!text)
                continue;
            item.text = *text;
            if (LayoutItem(row.id) == LayoutItem::PayeeName)
                setFittedSize(item, check.face.payeeSize);
            else if (LayoutItem(row.id) == LayoutItem::Amount)
                setFittedSize(item, check.face.amountSize);
            else if (LayoutItem(row.id) == LayoutItem::TextAmount)
                setFittedSize(item, check.face.wordsSize);
            break;
        }
        }
        print::placeItem(page, slot, item);
    }
}

// What a printout came to: its messages, and how many checks it holds and
// how many it held back.
struct Printout {
    QStringList problems;
    int checksPrinted = 0;
    int checksHeldBack = 0;
};

Printout buildPrintout(AccountSession& session, const QList<qint64>& rowIds, const QString& orderClause,
                       Report& report)
{
    report.pages.clear();
    const QString file = session.currentAccountPath();
    // Never print from a file without its tables or layout.
    checkAccountFile(file);

    const PrintSettings account = readPrintSettings(file);
    SqliteDataset checks(file);
    if (!rowIds.isEmpty())
        openChecksByRowId(checks, rowIds, orderClause);

    Printout printout;
    QStringList& problems = printout.problems;
    const QList<LayoutRow> layoutRows = readLayoutRows(file, true);
    const std::vector<PrintRow> layout = printRows(layoutRows, account.blankStock, problems);
    const FaceFitter fitter(layoutRows);
    print::PrintPictures pictures(session);
    CheckPrintout out{layout, account, pictures, problems};
    ReportPage* page = nullptr;
    for (checks.first(); !checks.eof(); checks.next()) {
        PrintedCheck check{checks, readCheckFace(checks, account.micr)};
        fitter.fit(check.face);
        // Never a check with an amount and a signature beside a payee no one
        // can read: it is left out, and the next check takes its slot.
        if (check.face.heldBack()) {
            problems << check.face.fitProblems();
            ++printout.checksHeldBack;
            continue;
        }
        const int slot = printout.checksPrinted % account.perPage;
        if (slot == 0)
            page = &report.pages.add();
        layOutCheck(*page, print::CheckSlot::onCheckPage(account.origin, slot, account.margin), check, out);
        ++printout.checksPrinted;
    }
    return printout;
}

} // namespace

QStringList buildCheckPages(AccountSession& session, const QList<qint64>& rowIds, const QString& orderClause,
                            Report& report)
{
    return buildPrintout(session, rowIds, orderClause, report).problems;
}

void previewChecks(AccountSession& session, const QList<qint64>& rowIds, const QString& orderClause, Report& report)
{
    if (rowIds.isEmpty()) {
        prompts().showMessage(QString::fromLatin1(kNoCheckSelectedMessage));
        return;
    }
    const Printout printout = buildPrintout(session, rowIds, orderClause, report);
    if (!printout.problems.isEmpty())
        prompts().showMessage(QStringLiteral("Some items could not be printed as laid out:\n\n")
                              + printout.problems.join(QLatin1Char('\n')));
    // Every check held back: the message says why, and there is nothing to
    // preview.
    if (printout.checksPrinted == 0 && printout.checksHeldBack > 0)
        return;
    report.printFileCheck = printFileCheckFor(session);
    prompts().showReport(report);
}

void previewChecks(AccountSession& session, const QList<qint64>& rowIds, const QString& orderClause)
{
    Report report;
    previewChecks(session, rowIds, orderClause, report);
}

} // namespace penvora
