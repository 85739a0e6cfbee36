/*
 * Builds pages of numbered blank checks straight from the account's settings table and layout
 * rows. It also provides the dialog that collects the options and prints them. ReadBlankLayout
 * resolves every shown layout row to one BlankItem before any number is taken.
 * BuildBlankCheckPages then reads the settings row once and lays out perPage checks per copy, each
 * with a fresh number from the data module. NumbersUsedText words those numbers when a print fails
 * after taking some.
 */
#include "print/PrintBulk.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>
#include <vector>

#include "platform/DatabaseError.h"
#include "platform/ErrorBoundary.h"
#include "platform/FormWidgets.h"
#include "platform/Prompts.h"
#include "platform/Sqlite3Dataset.h"
#include "platform/Units.h"
#include "print/PrintCommon.h"
#include "store/AccountFiles.h"
#include "store/DataModule.h"
#include "store/Layout.h"

namespace penvora {

namespace {

// Joins the lines of the bank block and the owner address.
const QString kCrLf = QStringLiteral("\r\n");

// What one layout row puts on a blank check.
enum class BlankItem { Nothing, FixedText, Line, Logo, Signature, BankBlock, Owner, OwnerAddress, Transit,
                       // Each layout row resolves to exactly one of these. Rows resolving to
                       // Nothing never reach the pages.
                       CheckNumber, Micr };

// Only the fields its item needs are filled: a Line gets its end and thickness, a picture its end
// corner, and every text kind its text and font.
struct BlankRow {
    BlankItem item = BlankItem::Nothing;
    double xPos = 0, yPos = 0, xEndPos = 0, yEndPos = 0;
    QString text;
    TfrFont font;
    int frameWidth = 0;
};

// For example, a "graph" row with id 20 gives Signature only when includeSignature is true, and
// Nothing otherwise. A "text" row with id 30 to 36 gives Nothing. Rows of other types are chosen
// by id alone, and id 37 gives Micr only when showMicr is true.
BlankItem ItemOf(const QString& fldType, int id, bool includeSignature, bool showMicr)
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
std::vector<BlankRow> ReadBlankLayout(const QString& file, bool includeSignature, bool showMicr,
                                      QStringList& problems)
{
    std::vector<BlankRow> rows;
    for (const LayoutRow& row : ReadLayoutRows(file, true)) {
        if (!row.shown())
            continue;
        BlankRow r;
        // Trimming and lowercasing let a type such as " Graph " match the lowercase names ItemOf
        // compares against.
        r.item = ItemOf(row.fldType.trimmed().toLower(), row.id, includeSignature, showMicr);
        r.xPos = row.xPos;
        r.yPos = row.yPos;
        // Rows that print nothing are dropped before the number check, so their unreadable numbers
        // never add a problem line.
        if (r.item == BlankItem::Nothing)
            continue;
        // The kind decides which of the row's numbers must be readable. Line rows count as lines,
        // logo and signature rows as pictures, and every other item, the MICR line included, as a
        // text label.
        const ItemKind kind = r.item == BlankItem::Line ? ItemKind::Line
                              : r.item == BlankItem::Logo || r.item == BlankItem::Signature ? ItemKind::Picture
                                                                                             : ItemKind::TextLabel;
        const QStringList unreadable = UnreadableNumbers(row, NumbersUsedBy(kind));
        if (!unreadable.isEmpty()) {
            for (const QString& line : unreadable)
                problems << line + QStringLiteral(", so the item was left out.");
            continue;
        }
        switch (r.item) {
        case BlankItem::Nothing:
            continue;
        case BlankItem::Line:
            r.xEndPos = row.xEndPos;
            r.frameWidth = row.lnThick;
            break;
        case BlankItem::Logo:
        case BlankItem::Signature:
            r.xEndPos = row.xEndPos;
            r.yEndPos = row.yEndPos;
            break;
        // Every text kind lands here, the MICR line included, which uses this font for each of its
        // characters.
        default:
            r.text = row.fldText;
            r.font = print::RowFont(row.fontName, row.fontSize, row.fontType);
            break;
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace

QStringList BuildBlankCheckPages(TDataModule1& dm, const BlankCheckOptions& options, TfrReport& report,
                                 QList<qint64>* taken)
{
    // Old pages are cleared first, so a new printout never mixes with the last one.
    report.Clear();
    const QString file = dm.CurrentAccountPath();
    // Never print from a file without its tables or layout.
    CheckAccountFile(file);

    TSqlite3Dataset bank(file);
    // Only the first row of this table is read. Every field below comes from it.
    bank.SetSQL(QStringLiteral("select * from T100 "));
    bank.Open();
    bank.First();
    // An account without a settings row has no numbers to give; the data
    // module says so when the first number is asked for.
    auto text = [&](const char* name) {
        // At end of data the lambdas give empty text and 0.0. An account with no settings row
        // therefore gets the origin of zero offsets and empty blocks.
        return bank.Eof() ? QString() : bank.FieldByName(QString::fromLatin1(name)).AsString();
    };
    auto number = [&](const char* name) {
        return bank.Eof() ? 0.0 : bank.FieldByName(QString::fromLatin1(name)).AsFloat();
    };
    const print::CheckOrigin origin = print::OriginFromOffsets(number("OffsetLeft"), number("OffsetRight"),
                                                               number("OffsetUp"), number("OffsetDown"));
    // The MICR row prints only when this column holds exactly "Y". Any other value, or no settings
    // row, makes id 37 resolve to Nothing.
    const bool showMicr = text("nodisplaymicr") == QLatin1String("Y");
    // Empty fields still keep their separators. With all four empty, the block is three CR LF
    // pairs.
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
    // The layout is read before the loop, so rows left out for unreadable numbers cost no check
    // number.
    const std::vector<BlankRow> layout = ReadBlankLayout(file, options.includeSignature, showMicr, problems);

    // Any value other than 4 is treated as 3.
    const int perPage = options.checksPerPage == 4 ? 4 : 3;
    // The margin is only used with three checks per page. Four per page packs the slots with no
    // margin.
    const double margin = perPage == 3 ? options.margin : 0.0;

    // Shared by every check and copy, so each picture file is decoded at most once per printout.
    print::PrintPictures pictures(dm);
    try {
        // Each copy is one page of perPage checks. For example, 2 copies at 4 per page give 2
        // pages and take 8 numbers.
        for (int copy = 0; copy < options.copies; ++copy) {
            TfrPage* page = nullptr;
            for (int k = 0; k < perPage; ++k) {
                // The number is stored as used before the check is laid out.
                const qint64 number = dm.FetchMaxCheckNo();
                // Recorded right away, so the caller learns of the number even if a later step of
                // this check throws.
                if (taken)
                    taken->append(number);
                const QString checkNo = QString::number(number);
                // Created at the first check of each copy, so every copy starts a new page.
                if (!page)
                    page = &report.Pages.Add(QStringLiteral("TfrPageReport"));
                // Slot k's distance down the page, with margin 0 on four-per-page pages.
                const double slotY = print::BlankSlotOffsetInches(k, margin);

                for (const BlankRow& row : layout) {
                    const int left = ReportUnitsX(AddExtended(origin.baseX, row.xPos));
                    // yPos, then the slot's offset, then baseY: the same order CheckSlot::top uses
                    // for blank-check slots.
                    const int top = ReportUnitsY(AddExtended(row.yPos, slotY, origin.baseY));
                    auto addMemo = [&](const QString& t) {
                        TfrMemoView& m = page->AddMemo();
                        // Every text view gets the same fixed 200 by 150 report units, whatever
                        // its text.
                        m.SetBounds(left, top, 200, 150);
                        m.Memo << t;
                        m.Font = row.font;
                    };
                    auto addPicture = [&](const QString& stored, const QString& what) {
                        print::AddPicture(*page, pictures, stored, what, problems, left, top, row.xPos, row.xEndPos, row.yPos,
                                          row.yEndPos);
                    };

                    switch (row.item) {
                    case BlankItem::FixedText: addMemo(row.text); break;
                    case BlankItem::BankBlock: addMemo(bankBlock); break;
                    case BlankItem::Owner: addMemo(owner); break;
                    case BlankItem::OwnerAddress: addMemo(ownerAddress); break;
                    case BlankItem::Transit: addMemo(transit); break;
                    case BlankItem::CheckNumber: addMemo(checkNo); break;
                    case BlankItem::Line: {
                        TfrLineView& line = page->AddLine();
                        line.Left = left;
                        line.Top = top;
                        line.Width = ReportUnitsX(print::SpanInches(row.xPos, row.xEndPos));
                        line.FrameWidth = row.frameWidth;
                        line.FillColor = Qt::black;
                        break;
                    }
                    case BlankItem::Logo: addPicture(logo, QStringLiteral("logo")); break;
                    case BlankItem::Signature: addPicture(signature, QStringLiteral("signature")); break;
                    case BlankItem::Micr: {
                        // Built per check, because the line carries this check's number between
                        // the prefix and the suffix.
                        const QString micr = MicrLine(routeNo, accountNo, prefix, checkNo, suffix);
                        for (int c = 0; c < micr.size(); ++c) {
                            TfrMemoView& m = page->AddMemo();
                            // Each character gets its own 60 by 50 view, placed across by
                            // MicrCharLeftInches from the origin, the row's x and the character's
                            // index.
                            m.SetBounds(ReportUnitsX(MicrCharLeftInches(origin.baseX, row.xPos, c)), top, 60, 50);
                            m.Memo << QString(micr.at(c));
                            m.Font = row.font;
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
        report.Clear();
        throw;
    }
    return problems;
}

// For example, {57} gives "check number 57 was used", {57,58,59} gives "check numbers 57 to 59
// were used" and {57,59} gives "check numbers 57, 59 were used". Button2Click only calls it when
// taken is not empty.
QString NumbersUsedText(const QList<qint64>& numbers)
{
    if (numbers.size() == 1)
        return QStringLiteral("check number %1 was used").arg(numbers.front());
    // The run counts as following only if each number is exactly one more than the one before it.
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

// Builds the same widgets at the same fixed coordinates as BlankChecksDialog. The connects follow
// the widgets, and the three-per-page radio is checked last so the margin field starts enabled
// through rbChxPerPage3Change.
TprintbulkForm::TprintbulkForm(TDataModule1& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setWindowTitle(QStringLiteral("Print Bulk Check"));
    setFixedSize(570, 279);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(QStringLiteral("You can print bulk blank check to take with you."), this);
    QFont headingFont(QStringLiteral("Times New Roman"));
    headingFont.setPixelSize(15);
    headingFont.setBold(true);
    Label1->setFont(headingFont);
    Label1->setGeometry(24, 16, 522, 24);

    Label2 = new QLabel(QStringLiteral("Copies:"), this);
    Label2->setGeometry(24, 64, 110, 24);
    seCopies = new QSpinBox(this);
    seCopies->setRange(1, 100);
    seCopies->setValue(1);
    seCopies->setGeometry(140, 62, 80, 26);

    CheckBox1 = new QCheckBox(QStringLiteral("Including Signature."), this);
    CheckBox1->setChecked(true);
    CheckBox1->setGeometry(260, 62, 280, 26);

    Label3 = new QLabel(QStringLiteral("Check Position:"), this);
    Label3->setGeometry(24, 108, 110, 24);
    rbChxPerPage3 = new QRadioButton(QStringLiteral("3 Checks Per Page"), this);
    rbChxPerPage3->setGeometry(140, 106, 170, 26);
    rbChxPerPage4 = new QRadioButton(QStringLiteral("4 Checks Per Page"), this);
    rbChxPerPage4->setGeometry(320, 106, 170, 26);

    Label7 = new QLabel(QStringLiteral("Check Margin:"), this);
    Label7->setGeometry(24, 152, 110, 24);
    fseChxMargin = new QDoubleSpinBox(this);
    // The C locale keeps '.' as the margin's decimal sign on every system.
    fseChxMargin->setLocale(QLocale::c());
    fseChxMargin->setDecimals(2);
    fseChxMargin->setRange(0.0, 10.0);
    fseChxMargin->setSingleStep(0.01);
    fseChxMargin->setValue(0.36);
    fseChxMargin->setGeometry(140, 150, 80, 26);

    Button1 = new QPushButton(QStringLiteral("Order Checks"), this);
    Button1->setGeometry(24, 221, 160, 34);
    Button2 = new QPushButton(QStringLiteral("Print Blank Check"), this);
    Button2->setGeometry(386, 221, 160, 34);
    // With no default button, Enter neither prints nor opens the ordering page.
    for (QPushButton* b : {Button1, Button2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    LabelFor(Label2, seCopies);
    LabelFor(Label7, fseChxMargin);

    connect(rbChxPerPage3, &QRadioButton::toggled, this, &TprintbulkForm::rbChxPerPage3Change);
    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });
    rbChxPerPage3->setChecked(true);
}

// checksPerPage is 3 only when the three-per-page radio is checked, and 4 otherwise.
BlankCheckOptions TprintbulkForm::Options() const
{
    BlankCheckOptions o;
    o.copies = seCopies->value();
    o.includeSignature = CheckBox1->isChecked();
    o.checksPerPage = rbChxPerPage3->isChecked() ? 3 : 4;
    o.margin = fseChxMargin->value();
    return o;
}

void TprintbulkForm::Button1Click()
{
    prompts().OpenUrl(QUrl(QString::fromLatin1(kOrderCheckPaperUrl)));
}

void TprintbulkForm::Button2Click()
{
    QPrinter printer(QPrinter::HighResolution);
    // Cancelling here returns before any check number is taken.
    if (!prompts().PrintDialog(printer))
        return;
    QList<qint64> taken;
    try {
        // taken is filled as numbers are drawn, so the catch still sees them if the build throws.
        const QStringList problems = BuildBlankCheckPages(dm_, Options(), frReport1, &taken);
        if (!problems.isEmpty())
            prompts().ShowMessage(QStringLiteral("Some items could not be printed and were left out:\n\n")
                                  + problems.join(QLatin1Char('\n')));
        // Items left out are reported first, and then the rest of the pages still go to the chosen
        // printer.
        prompts().PrintReport(frReport1, printer);
    } catch (const std::exception& e) {
        // The numbers stay used; the user must know which checks to void.
        if (taken.isEmpty())
            throw;
        // The error text is kept and followed by the numbers used, such as "check numbers 57 to 59
        // were used". With nothing taken, the original exception is rethrown unchanged.
        throw AppError(ErrorText(e) + QStringLiteral("\n\nThe blank checks were not printed, but ")
                       + NumbersUsedText(taken) + QStringLiteral(". Void them in your records."));
    }
}

void TprintbulkForm::rbChxPerPage3Change(bool checked)
{
    // The margin is editable only while three checks share a page, matching BuildBlankCheckPages,
    // which ignores it at four per page.
    fseChxMargin->setEnabled(checked);
}

} // namespace penvora
