#include "print/BlankChecks.h"

#include <vector>

#include "check/CheckFace.h"
#include "check/MicrLine.h"
#include "platform/SqliteDataset.h"
#include "print/PagePlacement.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "store/AccountSettings.h"
#include "store/LayoutRows.h"

namespace penvora {

namespace {

// What one layout row puts on a blank check.
enum class BlankItem { Nothing, FixedText, Line, Logo, Signature, BankBlock, Owner, OwnerAddress, Transit,
                       CheckNumber, Micr };

struct BlankRow {
    BlankItem what = BlankItem::Nothing;
    print::PageItem item;
};

// Blank checks go by the row's FldType first and by its number only after:
// a "text" row prints its text and a "line" row its line whatever its
// number. On the default rows this comes to the item table's blank-stock
// face (store/LayoutItems.h) with the check's own values left empty.
BlankItem blankItemOf(const QString& fldType, int id, bool includeSignature, bool showMicr)
{
    if (fldType == QLatin1String("text"))
        return isStubItem(id) ? BlankItem::Nothing : BlankItem::FixedText;
    if (fldType == QLatin1String("line"))
        return BlankItem::Line;
    if (fldType == QLatin1String("graph")) {
        if (LayoutItem(id) == LayoutItem::Logo)
            return BlankItem::Logo;
        if (LayoutItem(id) == LayoutItem::Signature && includeSignature)
            return BlankItem::Signature;
        return BlankItem::Nothing;
    }
    using I = LayoutItem;
    switch (LayoutItem(id)) {
    case I::BankInformation: return BlankItem::BankBlock;
    case I::PersonName: return BlankItem::Owner;
    case I::HomeAddr: return BlankItem::OwnerAddress;
    case I::BankTransitCode: return BlankItem::Transit;
    case I::CheckNumber: return BlankItem::CheckNumber;
    case I::Micr: return showMicr ? BlankItem::Micr : BlankItem::Nothing;
    default: return BlankItem::Nothing;   // the check's own data stays empty
    }
}

// How the item of a row is placed; every text view is 200 by 150 units,
// every MICR character 60 by 50.
print::PageItem blankPageItem(const LayoutRow& row, BlankItem what)
{
    print::PageItem item;
    item.xPos = row.xPos;
    item.yPos = row.yPos;
    switch (what) {
    case BlankItem::Line:
        item.kind = print::PageItem::Kind::Line;
        item.xEndPos = row.xEndPos;
        item.frameWidth = row.lnThick;
        break;
    case BlankItem::Logo:
    case BlankItem::Signature:
        item.kind = print::PageItem::Kind::Picture;
        item.xEndPos = row.xEndPos;
        item.yEndPos = row.yEndPos;
        break;
    default:
        item.kind = what == BlankItem::Micr ? print::PageItem::Kind::MicrLine : print::PageItem::Kind::Text;
        item.width = what == BlankItem::Micr ? 60 : 200;
        item.height = what == BlankItem::Micr ? 50 : 150;
        item.text = row.fldText;
        item.font = print::rowFont(row.fontName, row.fontSize, row.fontType);
        break;
    }
    return item;
}

// The shown rows of the layout with every conversion done before any number
// is taken. A row with a number that cannot be read is left out and named.
std::vector<BlankRow> readBlankLayout(const QString& file, bool includeSignature, bool showMicr,
                                      QStringList& problems)
{
    std::vector<BlankRow> rows;
    for (const LayoutRow& row : readLayoutRows(file, true)) {
        if (!row.shown())
            continue;
        const BlankItem what = blankItemOf(row.fldType.trimmed().toLower(), row.id, includeSignature, showMicr);
        if (what == BlankItem::Nothing)
            continue;
        const ItemKind kind = what == BlankItem::Line                                ? ItemKind::Line
                              : what == BlankItem::Logo || what == BlankItem::Signature ? ItemKind::Picture
                                                                                     : ItemKind::TextLabel;
        const QStringList unreadable = unreadableNumbers(row, numbersUsedBy(kind));
        if (!unreadable.isEmpty()) {
            for (const QString& line : unreadable)
                problems << line + QStringLiteral(", so the item was left out.");
            continue;
        }
        rows.push_back({what, blankPageItem(row, what)});
    }
    return rows;
}

// What the settings row gives every blank check. An account without one has
// no numbers to give; the account session says so when the first number is
// asked for.
struct BlankSettings : print::AccountFace {
    bool showMicr = false;
};

BlankSettings readBlankSettings(const QString& file)
{
    const AccountSettings row = readAccountSettings(file).value_or(AccountSettings());
    BlankSettings settings;
    settings.showMicr = row.showMicrLine();
    static_cast<print::AccountFace&>(settings) = print::readAccountFace(row);
    return settings;
}

// What one blank check's items show, and where.
struct BlankPrintout {
    const std::vector<BlankRow>& layout;
    const BlankSettings& account;
    print::PrintPictures& pictures;
    QStringList& problems;
};

void layOutBlankCheck(ReportPage& page, const print::CheckSlot& slot, const QString& checkNo, BlankPrintout& out)
{
    const BlankSettings& account = out.account;
    for (const BlankRow& row : out.layout) {
        print::PageItem item = row.item;
        switch (row.what) {
        case BlankItem::BankBlock: item.text = account.bankBlock; break;
        case BlankItem::Owner: item.text = account.owner; break;
        case BlankItem::OwnerAddress: item.text = account.ownerAddress; break;
        case BlankItem::Transit: item.text = account.transitCode; break;
        case BlankItem::CheckNumber: item.text = checkNo; break;
        case BlankItem::Micr:
            item.text = micrLine(account.micr.routingNumber, account.micr.accountNumber, account.micr.prefix, checkNo,
                                 account.micr.suffix);
            break;
        case BlankItem::Logo:
            item.picture = out.pictures.load(account.logo, QStringLiteral("logo"), out.problems);
            break;
        case BlankItem::Signature:
            item.picture = out.pictures.load(account.signature, QStringLiteral("signature"), out.problems);
            break;
        case BlankItem::FixedText:
        case BlankItem::Line:
        case BlankItem::Nothing:
            break;
        }
        print::placeItem(page, slot, item);
    }
}

} // namespace

QStringList buildBlankCheckPages(AccountSession& session, const BlankCheckOptions& options, Report& report,
                                 QList<qint64>* taken)
{
    report.clear();
    const QString file = session.currentAccountPath();
    // Never print from a file without its tables or layout.
    checkAccountFile(file);

    const BlankSettings account = readBlankSettings(file);
    QStringList problems;
    const std::vector<BlankRow> layout = readBlankLayout(file, options.includeSignature, account.showMicr, problems);
    const int perPage = options.checksPerPage == 4 ? 4 : 3;
    const double margin = perPage == 3 ? options.margin : 0.0;
    print::PrintPictures pictures(session);
    BlankPrintout out{layout, account, pictures, problems};
    try {
        for (int copy = 0; copy < options.copies; ++copy) {
            ReportPage* page = nullptr;
            for (int slot = 0; slot < perPage; ++slot) {
                // The number is stored as used before the check is laid out.
                const qint64 number = session.takeNextCheckNumber();
                if (taken)
                    taken->append(number);
                if (!page)
                    page = &report.pages.add();
                layOutBlankCheck(*page, print::CheckSlot::onBlankCheckPage(account.origin, slot, margin),
                                 QString::number(number), out);
            }
        }
    } catch (...) {
        // Nothing half laid out may reach a printer.
        report.clear();
        throw;
    }
    return problems;
}

QString numbersUsedText(const QList<qint64>& numbers)
{
    if (numbers.size() == 1)
        return QStringLiteral("check number %1 was used").arg(numbers.front());
    bool following = true;
    for (int i = 1; i < numbers.size() && following; ++i)
        following = numbers[i] == numbers[i - 1] + 1;
    if (following)
        return QStringLiteral("check numbers %1 to %2 were used").arg(numbers.front()).arg(numbers.back());
    QStringList list;
    for (qint64 n : numbers)
        list << QString::number(n);
    return QStringLiteral("check numbers %1 were used").arg(list.join(QStringLiteral(", ")));
}

} // namespace penvora
