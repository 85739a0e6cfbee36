#include "print/BlankChecks.h"

#include <vector>

#include "platform/SqliteDataset.h"
#include "platform/Units.h"
#include "print/PagePlacement.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "store/LayoutRows.h"

namespace penvora {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// What one layout row puts on a blank check.
enum class BlankItem { Nothing, FixedText, Line, Logo, Signature, BankBlock, Owner, OwnerAddress, Transit,
                       CheckNumber, Micr };

struct BlankRow {
    BlankItem item = BlankItem::Nothing;
    double xPos = 0, yPos = 0, xEndPos = 0, yEndPos = 0;
    QString text;
    ReportFont font;
    int frameWidth = 0;
};

BlankItem blankItemOf(const QString& fldType, int id, bool includeSignature, bool showMicr)
{
    if (fldType == QLatin1String("text"))
        return (id >= 30 && id <= 36) ? BlankItem::Nothing : BlankItem::FixedText;
    if (fldType == QLatin1String("line"))
        return BlankItem::Line;
    if (fldType == QLatin1String("graph")) {
        if (id == 11)
            return BlankItem::Logo;
        if (id == 20 && includeSignature)
            return BlankItem::Signature;
        return BlankItem::Nothing;
    }
    switch (id) {
    case 3: return BlankItem::BankBlock;
    case 7: return BlankItem::Owner;
    case 38: return BlankItem::OwnerAddress;
    case 4: return BlankItem::Transit;
    case 5: return BlankItem::CheckNumber;
    case 37: return showMicr ? BlankItem::Micr : BlankItem::Nothing;
    default: return BlankItem::Nothing;   // the check's own data stays empty
    }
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
        BlankRow blank;
        blank.item = blankItemOf(row.fldType.trimmed().toLower(), row.id, includeSignature, showMicr);
        blank.xPos = row.xPos;
        blank.yPos = row.yPos;
        if (blank.item == BlankItem::Nothing)
            continue;
        const ItemKind kind = blank.item == BlankItem::Line ? ItemKind::Line
                              : blank.item == BlankItem::Logo || blank.item == BlankItem::Signature
                                  ? ItemKind::Picture
                                  : ItemKind::TextLabel;
        const QStringList unreadable = unreadableNumbers(row, numbersUsedBy(kind));
        if (!unreadable.isEmpty()) {
            for (const QString& line : unreadable)
                problems << line + QStringLiteral(", so the item was left out.");
            continue;
        }
        switch (blank.item) {
        case BlankItem::Nothing:
            continue;
        case BlankItem::Line:
            blank.xEndPos = row.xEndPos;
            blank.frameWidth = row.lnThick;
            break;
        case BlankItem::Logo:
        case BlankItem::Signature:
            blank.xEndPos = row.xEndPos;
            blank.yEndPos = row.yEndPos;
            break;
        default:
            blank.text = row.fldText;
            blank.font = print::rowFont(row.fontName, row.fontSize, row.fontType);
            break;
        }
        rows.push_back(std::move(blank));
    }
    return rows;
}

} // namespace

QStringList buildBlankCheckPages(AccountSession& session, const BlankCheckOptions& options, Report& report,
                                 QList<qint64>* taken)
{
    report.clear();
    const QString file = session.currentAccountPath();
    // Never print from a file without its tables or layout.
    checkAccountFile(file);

    SqliteDataset bank(file);
    bank.setSql(QStringLiteral("select * from T100 "));
    bank.open();
    bank.first();
    // An account without a settings row has no numbers to give; the account
    // session says so when the first number is asked for.
    auto text = [&](const char* name) {
        return bank.eof() ? QString() : bank.fieldByName(QString::fromLatin1(name)).asString();
    };
    auto number = [&](const char* name) {
        return bank.eof() ? 0.0 : bank.fieldByName(QString::fromLatin1(name)).asFloat();
    };
    const print::CheckOrigin origin = print::originFromOffsets(number("OffsetLeft"), number("OffsetRight"),
                                                               number("OffsetUp"), number("OffsetDown"));
    const bool showMicr = text("nodisplaymicr") == QLatin1String("Y");
    const QString bankBlock =
        QStringList{text("BankName"), text("BankInfo1"), text("BankInfo2"), text("BankInfo3")}.join(kCrLf);
    const QString ownerAddress = QStringList{text("Company2"), text("Company3"), text("Company4")}.join(kCrLf);
    const QString owner = text("Company1");
    const QString transit = text("TransitCode");
    const QString routeNo = text("BankRouteNo");
    const QString accountNo = text("BankAccountNo");
    const QString prefix = text("CheckNoPrefix");
    const QString suffix = text("CheckNoSuffix");
    const QString logo = text("Logo");
    const QString signature = text("Signature");

    QStringList problems;
    const std::vector<BlankRow> layout = readBlankLayout(file, options.includeSignature, showMicr, problems);

    const int perPage = options.checksPerPage == 4 ? 4 : 3;
    const double margin = perPage == 3 ? options.margin : 0.0;

    print::PrintPictures pictures(session);
    try {
        for (int copy = 0; copy < options.copies; ++copy) {
            ReportPage* page = nullptr;
            for (int slot = 0; slot < perPage; ++slot) {
                // The number is stored as used before the check is laid out.
                const qint64 number = session.takeNextCheckNumber();
                if (taken)
                    taken->append(number);
                const QString checkNo = QString::number(number);
                if (!page)
                    page = &report.pages.add(QStringLiteral("TfrPageReport"));
                const double slotY = print::blankSlotOffsetInches(slot, margin);

                for (const BlankRow& row : layout) {
                    const int left = reportUnitsX(addExtended(origin.baseX, row.xPos));
                    const int top = reportUnitsY(addExtended(row.yPos, slotY, origin.baseY));
                    auto addMemo = [&](const QString& content) {
                        ReportText& memo = page->addMemo();
                        memo.setBounds(left, top, 200, 150);
                        memo.memo << content;
                        memo.font = row.font;
                    };
                    auto addPicture = [&](const QString& stored, const QString& what) {
                        print::addPicture(*page, pictures, stored, what, problems, left, top, row.xPos, row.xEndPos,
                                          row.yPos, row.yEndPos);
                    };

                    switch (row.item) {
                    case BlankItem::FixedText: addMemo(row.text); break;
                    case BlankItem::BankBlock: addMemo(bankBlock); break;
                    case BlankItem::Owner: addMemo(owner); break;
                    case BlankItem::OwnerAddress: addMemo(ownerAddress); break;
                    case BlankItem::Transit: addMemo(transit); break;
                    case BlankItem::CheckNumber: addMemo(checkNo); break;
                    case BlankItem::Line: {
                        ReportLine& line = page->addLine();
                        line.left = left;
                        line.top = top;
                        line.width = reportUnitsX(print::spanInches(row.xPos, row.xEndPos));
                        line.frameWidth = row.frameWidth;
                        line.fillColor = Qt::black;
                        break;
                    }
                    case BlankItem::Logo: addPicture(logo, QStringLiteral("logo")); break;
                    case BlankItem::Signature: addPicture(signature, QStringLiteral("signature")); break;
                    case BlankItem::Micr: {
                        const QString micr = micrLine(routeNo, accountNo, prefix, checkNo, suffix);
                        for (int c = 0; c < micr.size(); ++c) {
                            ReportText& memo = page->addMemo();
                            memo.setBounds(reportUnitsX(micrCharLeftInches(origin.baseX, row.xPos, c)), top, 60, 50);
                            memo.memo << QString(micr.at(c));
                            memo.font = row.font;
                        }
                        break;
                    }
                    case BlankItem::Nothing: break;
                    }
                }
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
