/*
 * Builds the fixed-layout setup window for the current account, fills it from the account's
 * settings row and writes the user's edits back. The constructor builds every group, connects the
 * handlers, then loads the row through runGuarded; loaded_ holds that result, and both exec and
 * saveSetup stop when it is false. Each handler also runs through runGuarded. Any change to the
 * routing number, account number, check number or either affix redraws the MICR preview. A save
 * commits the spin fields, reads every widget into a CheckSetupEntry, validates it, writes it,
 * makes the session reread its settings and only then closes the window.
 */
#include "setup/CheckSetupDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "check/MicrLine.h"
#include "platform/ErrorBoundary.h"
#include "platform/Prompts.h"
#include "setup/AlignmentPage.h"
#include "store/AccountSession.h"
#include "store/WebAddresses.h"
#include "store/WriteGuard.h"
#include "widgets/FloatSpinEdit.h"
#include "widgets/FormMakers.h"
#include "widgets/HintMark.h"

namespace penvora {

namespace {

// Shown after the row is written and the session has reread it, just before the window is
// accepted.
const QString kUpdatedMessage = QStringLiteral("Database updated.");
// Shown by explainPicturePaths, whichever of the two hint marks was clicked.
const QString kPictureHint = QStringLiteral(
    "If you do not need these images, you can clear this text box with DELETE key. you can only use image "
    "file(.bmp,.jpg,.gif) for the logo and signature");

// Fill of the header strip and the footer strip.
const QColor kPanelColour(236, 236, 236);

// Where the fields of the left-hand groups stand: captions, then fields.
constexpr int kLabelX = 10;
constexpr int kEditX = 124;
// With fields starting at x 124 and 242 wide, a field ends at x 366, so kMarkX comes to 370. That
// is still inside the 388-wide left groups.
constexpr int kEditWidth = 242;
// Height of every left-hand field and caption. Rows sit 26 to 28 px apart, so neighbouring fields
// keep a small gap.
constexpr int kRowHeight = 24;
// The red mark right of a required field.
constexpr int kMarkX = kEditX + kEditWidth + 4;

// Starting font for the MICR-related edits, the symbol labels and the preview. showMicrPreview
// shrinks it from 13 px when the line does not fit.
QFont micrFont()
{
    QFont font(QStringLiteral("MICRCHECK"));
    font.setPixelSize(13);
    return font;
}

// Sizes are in pixels, matching the pixel geometry of the widgets around the text.
QFont pixelFont(const QString& family, int pixelSize, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A field of inches, 0 to 100.
FloatSpinEdit* makeInchSpin(const QString& name, const QRect& geometry, QWidget* parent)
{
    // Used for the four offsets and the check margin.
    auto* spin = new FloatSpinEdit(0, 100, parent);
    spin->setObjectName(name);
    spin->setGeometry(geometry);
    return spin;
}

QLabel* makeMicrLabel(const QString& name, const QString& text, const QRect& geometry, QWidget* parent)
{
    QLabel* label = makeLabel(name, text, geometry, parent);
    label->setFont(micrFont());
    return label;
}

QLabel* requiredMark(const QString& name, const QRect& geometry, QWidget* parent)
{
    // The mark is drawing only. Which fields are required is decided by validateCheckSetup, so
    // marks and that list have to be kept in step by hand.
    QLabel* mark = makeLabel(name, QStringLiteral("*"), geometry, parent);
    QPalette palette = mark->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    mark->setPalette(palette);
    return mark;
}

void drawArrow(QPainter& painter, QPointF from, QPointF to)
{
    painter.drawLine(from, to);
    // Unit vector along the shaft. For example, from (100,17) to (100,40) it is (0,1), and the
    // normal is (-1,0).
    const QPointF direction = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF normal(-direction.y(), direction.x());
    QPainterPath head;
    head.moveTo(to);
    // The head is 5 px long and 5 px wide. In the example above its back corners are (97.5,35) and
    // (102.5,35), behind the tip at (100,40).
    head.lineTo(to - direction * 5 + normal * 2.5);
    head.lineTo(to - direction * 5 - normal * 2.5);
    head.closeSubpath();
    // Filled with the pen's colour so the head matches the shaft.
    painter.fillPath(head, painter.pen().color());
}

// A check's MICR line with arrows naming its parts.
QPixmap micrLinePicture()
{
    // 288 by 88, the same size as the Image1 label that shows it.
    QPixmap picture(288, 88);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(160, 160, 160));
    // 287 by 87 so the right and bottom edges land on the picture's last pixel column and row.
    painter.drawRect(0, 0, 287, 87);

    // Character 0 is the transit symbol, 1–9 the routing digits and 13–22 the account digits.
    // Character 23 is the on-us symbol and 25–28 the check number; the centre calls below use
    // these indices.
    const QString line = QStringLiteral("A123456789A C0123456789C 0101");
    QFont micr = micrFont();
    micr.setPixelSize(11);
    const QFontMetricsF micrMetrics(micr);
    // Centres the line horizontally: half of what is left of the 288 px width after the line's
    // advance.
    const double left = (288 - micrMetrics.horizontalAdvance(line)) / 2;
    // Baseline 50 leaves room for captions at y 14 above the line and y 82 below it.
    const double baseline = 50;
    painter.setFont(micr);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(left, baseline), line);
    // The middle of characters [from, to) of the line.
    auto centre = [&](int from, int to) {
        // Averages the advance of the first `from` and first `to` characters. For example,
        // centre(1,10) falls midway between the end of "A" and the end of "A123456789", the middle
        // of the routing digits.
        return left
               + (micrMetrics.horizontalAdvance(line.left(from)) + micrMetrics.horizontalAdvance(line.left(to))) / 2;
    };
    // Upper arrows end 2 px above the tallest MICR glyph; lower arrows end 3 px below the
    // baseline.
    const double top = baseline - micrMetrics.ascent() - 2;
    const double bottom = baseline + 3;

    painter.setFont(pixelFont(QStringLiteral("Arial"), 9));
    const QFontMetricsF captionMetrics(painter.font());
    painter.setPen(QPen(QColor(30, 80, 170), 1));
    // A caption centred on captionX (kept inside the picture), above or below
    // the line, with an arrow from arrowX to the point it names.
    auto annotate = [&](const QString& text, double arrowX, bool above, double captionX, QPointF to) {
        const double width = captionMetrics.horizontalAdvance(text);
        // Keeps a caption of width w between x 3 and x 285 − w, so text pushed toward an edge
        // stops 3 px inside the border.
        const double x = std::clamp(captionX - width / 2, 3.0, 285 - width);
        const double y = above ? 14 : 82;
        painter.drawText(QPointF(x, y), text);
        // An upper arrow starts 3 px under its caption's baseline. A lower arrow starts 1 px above
        // its caption's top, so neither crosses its text.
        drawArrow(painter, QPointF(arrowX, above ? y + 3 : y - captionMetrics.ascent() - 1), to);
    };
    const double transit = centre(0, 1);
    const double routing = centre(1, 10);
    const double onUs = centre(23, 24);
    const double account = centre(13, 23);
    const double checkNumber = centre(25, 29);
    annotate(QStringLiteral("Routing Number (9 digits)"), routing, true, routing, QPointF(routing, top));
    // captionX moves only the text, for example 12 px right for the on-us caption. The arrow still
    // ends on the symbol it names, slanting if needed.
    annotate(QStringLiteral("On-us symbol"), onUs, true, onUs + 12, QPointF(onUs, top));
    annotate(QStringLiteral("Transit symbol"), transit + 4, false, transit + 26, QPointF(transit, bottom));
    annotate(QStringLiteral("Account Number"), account, false, account, QPointF(account, bottom));
    annotate(QStringLiteral("Check Number"), checkNumber, false, checkNumber - 6, QPointF(checkNumber, bottom));
    return picture;
}

// The object names of one picture row's parts.
struct PicturePathNames {
    QString label;
    QString edit;
    QString browseButton;
    QString hintMark;
};

// The widgets of a picture row that the dialog keeps as members; the caption label is not kept.
struct PicturePathRow {
    QLineEdit* edit;
    QToolButton* browseButton;
    HintMark* hintMark;
};

// A picture file's path under its caption, the button that chooses the file
// and a mark beside it that explains the paths when clicked.
PicturePathRow makePicturePathRow(const PicturePathNames& names, const QString& caption, int y, QWidget* group)
{
    PicturePathRow row;
    // The edit is made first so makeBuddy can tie the caption to it.
    row.edit = makeEdit(names.edit, QRect(10, y + 18, 238, 24), group);
    makeBuddy(names.label, caption, QRect(10, y, 200, 16), row.edit, group);
    row.browseButton = new QToolButton(group);
    row.browseButton->setObjectName(names.browseButton);
    row.browseButton->setText(QStringLiteral("..."));
    row.browseButton->setGeometry(252, y + 18, 26, 24);
    // Names built from the caption tell the two identical "..." buttons apart, e.g. "Signature
    // Image Path: (choose)".
    row.browseButton->setAccessibleName(caption + QStringLiteral(" (choose)"));
    row.hintMark = new HintMark(roundMark(QColor(30, 110, 40), QColor(60, 160, 70), QStringLiteral("i")), group);
    row.hintMark->setObjectName(names.hintMark);
    row.hintMark->setGeometry(286, y + 22, 16, 16);
    row.hintMark->setAccessibleName(caption + QStringLiteral(" (hint)"));
    return row;
}

} // namespace

// The form must exist before loadSetup writes into it. loaded_ is false when the load did not
// complete under runGuarded.
CheckSetupDialog::CheckSetupDialog(AccountSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    buildForm();
    loaded_ = runGuarded([this] { loadSetup(); });
}

int CheckSetupDialog::exec()
{
    // A row that could not be read must not be saved over.
    if (!loaded_)
        return QDialog::Rejected;
    return QDialog::exec();
}

// --- the form ------------------------------------------------------------------

void CheckSetupDialog::buildForm()
{
    setObjectName(QStringLiteral("chkSetupFrm"));
    setWindowTitle(QStringLiteral("Account Setup"));
    // No maximise button is offered; with the fixed size below, the window cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // 726 = 400 left panel + 326 right panel; 585 = 56 header + 474 panels + 55 footer.
    setFixedSize(726, 585);

    // Header first, then the panels at y 56 and the footer at y 530. connectHandlers comes last
    // because it needs every widget pointer set.
    buildHeader();
    auto* left = makeControl<QWidget>(QStringLiteral("Panel3"), QRect(0, 56, 400, 474), this);
    auto* right = makeControl<QWidget>(QStringLiteral("Panel4"), QRect(400, 56, 326, 474), this);
    buildBankGroup(left);
    buildCheckNumberGroup(left);
    buildPrintingGroup(left);
    buildMicrGuide(right);
    buildPreviewGroup(right);
    buildPicturesGroup(right);
    buildPersonalGroup(right);
    buildFooter();
    connectHandlers();
}

void CheckSetupDialog::buildHeader()
{
    QWidget* header = makePanel(QStringLiteral("Panel1"), QRect(0, 0, 726, 56), kPanelColour, this);
    titleLabel_ = makeLabel(QStringLiteral("Label1"), QStringLiteral("Account Setup"), QRect(16, 16, 600, 24), header);
    titleLabel_->setFont(pixelFont(QStringLiteral("Maiandra GD"), 14, true));
    // Plain text because loadSetup puts the account name into this title, and a name must not be
    // read as markup.
    titleLabel_->setTextFormat(Qt::PlainText);
}

void CheckSetupDialog::buildBankGroup(QWidget* panel)
{
    QGroupBox* group = makeGroupBox(QStringLiteral("GroupBox1"), QStringLiteral("Bank Information"),
                                    QRect(6, 4, 388, 214), panel);
    bankNameEdit_ = makeEdit(QStringLiteral("EdtBankName"), QRect(kEditX, 22, kEditWidth, kRowHeight), group);
    makeBuddy(QStringLiteral("Label2"), QStringLiteral("Bank Name"), QRect(kLabelX, 22, 100, kRowHeight),
              bankNameEdit_, group);
    requiredMark(QStringLiteral("Label26"), QRect(kMarkX, 26, 8, 16), group);
    bankInfoEdits_[0] = makeEdit(QStringLiteral("EdtBankInfo1"), QRect(kEditX, 50, kEditWidth, kRowHeight), group);
    makeBuddy(QStringLiteral("Label3"), QStringLiteral("Information"), QRect(kLabelX, 50, 100, kRowHeight),
              bankInfoEdits_[0], group);
    requiredMark(QStringLiteral("Label28"), QRect(kMarkX, 54, 8, 16), group);
    bankInfoEdits_[1] = makeEdit(QStringLiteral("EdtBankInfo2"), QRect(kEditX, 76, kEditWidth, kRowHeight), group,
                                 QStringLiteral("Information line 2"));
    bankInfoEdits_[2] = makeEdit(QStringLiteral("EdtBankInfo3"), QRect(kEditX, 102, kEditWidth, kRowHeight), group,
                                 QStringLiteral("Information line 3"));
    transitCodeEdit_ = makeEdit(QStringLiteral("EdtTranCode"), QRect(kEditX, 130, kEditWidth, kRowHeight), group);
    makeBuddy(QStringLiteral("Label4"), QStringLiteral("Transit Code"), QRect(kLabelX, 130, 100, kRowHeight),
              transitCodeEdit_, group);

    // The routing number between its two transit symbols, as it prints.
    routingNumberEdit_ =
        makeEdit(QStringLiteral("EdtRoutNO"), QRect(kEditX + 14, 158, kEditWidth - 28, kRowHeight), group);
    routingNumberEdit_->setFont(micrFont());
    makeBuddy(QStringLiteral("Label5"), QStringLiteral("Routing Number"), QRect(kLabelX, 158, 100, kRowHeight),
              routingNumberEdit_, group);
    // The two transit-symbol labels fill the 14 px left free on each side of the routing field: x
    // 124 and x 354, each 12 wide.
    makeMicrLabel(QStringLiteral("Label21"), QStringLiteral("A"), QRect(kEditX, 162, 12, 16), group);
    makeMicrLabel(QStringLiteral("Label24"), QStringLiteral("A"), QRect(kEditX + kEditWidth - 12, 162, 12, 16), group);
    requiredMark(QStringLiteral("Label29"), QRect(kMarkX, 162, 8, 16), group);
    bankAccountEdit_ = makeEdit(QStringLiteral("EdtBankAccount"), QRect(kEditX, 186, kEditWidth, kRowHeight), group);
    bankAccountEdit_->setFont(micrFont());
    makeBuddy(QStringLiteral("Label6"), QStringLiteral("Bank Account"), QRect(kLabelX, 186, 100, kRowHeight),
              bankAccountEdit_, group);
    requiredMark(QStringLiteral("Label30"), QRect(kMarkX, 190, 8, 16), group);
}

void CheckSetupDialog::buildCheckNumberGroup(QWidget* panel)
{
    QGroupBox* group = makeGroupBox(QStringLiteral("GroupBox2"), QStringLiteral("Check Information"),
                                    QRect(6, 222, 388, 108), panel);
    // Prefix, number and suffix side by side, in the MICR font they print in.
    checkNumberPrefixEdit_ = makeEdit(QStringLiteral("edtCheckNoPrefix"), QRect(kEditX, 22, 24, kRowHeight), group,
                                      QStringLiteral("Check number prefix"));
    checkNumberPrefixEdit_->setFont(micrFont());
    // The prefix spans x 124–148, the number x 150–340 and the suffix x 342–366, matching the
    // width of the fields above.
    checkNumberEdit_ =
        makeEdit(QStringLiteral("edtChekNo"), QRect(kEditX + 26, 22, kEditWidth - 52, kRowHeight), group);
    checkNumberEdit_->setFont(micrFont());
    makeBuddy(QStringLiteral("Label7"), QStringLiteral("Current Check No"), QRect(kLabelX, 22, 112, kRowHeight),
              checkNumberEdit_, group);
    checkNumberSuffixEdit_ = makeEdit(QStringLiteral("edtCheckNoSuffix"),
                                      QRect(kEditX + kEditWidth - 24, 22, 24, kRowHeight), group,
                                      QStringLiteral("Check number suffix"));
    checkNumberSuffixEdit_->setFont(micrFont());
    requiredMark(QStringLiteral("Label31"), QRect(kMarkX, 26, 8, 16), group);

    // Left column at kEditX, right column at x 294. Both are 72 wide, so the right spins end at
    // 366 like the fields above.
    offsetLeftSpin_ = makeInchSpin(QStringLiteral("fseoffL"), QRect(kEditX, 52, 72, kRowHeight), group);
    makeBuddy(QStringLiteral("Label8"), QStringLiteral("Offset Left"), QRect(kLabelX, 52, 100, kRowHeight),
              offsetLeftSpin_, group);
    offsetRightSpin_ = makeInchSpin(QStringLiteral("fseOffR"), QRect(294, 52, 72, kRowHeight), group);
    makeBuddy(QStringLiteral("Label9"), QStringLiteral("Offset Right"), QRect(210, 52, 84, kRowHeight),
              offsetRightSpin_, group);
    offsetUpSpin_ = makeInchSpin(QStringLiteral("fseOffUp"), QRect(kEditX, 78, 72, kRowHeight), group);
    makeBuddy(QStringLiteral("Label10"), QStringLiteral("Offset Up"), QRect(kLabelX, 78, 100, kRowHeight),
              offsetUpSpin_, group);
    offsetDownSpin_ = makeInchSpin(QStringLiteral("fseOffD"), QRect(294, 78, 72, kRowHeight), group);
    makeBuddy(QStringLiteral("Label11"), QStringLiteral("Offset Down"), QRect(210, 78, 84, kRowHeight),
              offsetDownSpin_, group);
}

void CheckSetupDialog::buildPrintingGroup(QWidget* panel)
{
    QGroupBox* group = makeGroupBox(QStringLiteral("GroupBox3"), QStringLiteral("Check Information"),
                                    QRect(6, 334, 388, 136), panel);
    makeLabel(QStringLiteral("Label12"), QStringLiteral("Check Position"), QRect(kLabelX, 20, 100, kRowHeight), group);
    threePerPageButton_ = new QRadioButton(QStringLiteral("3 Checks Per Page"), group);
    threePerPageButton_->setObjectName(QStringLiteral("rbPerPage3"));
    // Widths come from sizeHint so the captions are not cut. The four-per-page button starts 6 px
    // past the right edge of the three-per-page button.
    threePerPageButton_->setGeometry(kLabelX + 100, 20, threePerPageButton_->sizeHint().width(), kRowHeight);
    fourPerPageButton_ = new QRadioButton(QStringLiteral("4 Checks Per Page"), group);
    fourPerPageButton_->setObjectName(QStringLiteral("rbPerPage4"));
    fourPerPageButton_->setGeometry(threePerPageButton_->geometry().right() + 6, 20,
                                    fourPerPageButton_->sizeHint().width(), kRowHeight);
    // One choice from the user; code may also leave both unchecked.
    perPageGroup_ = new QButtonGroup(this);
    // A QButtonGroup is exclusive by default, so checking one button unchecks the other. loadSetup
    // lifts that briefly to clear both.
    perPageGroup_->addButton(threePerPageButton_);
    perPageGroup_->addButton(fourPerPageButton_);

    checkMarginSpin_ = makeInchSpin(QStringLiteral("fseMargin"), QRect(kEditX, 46, 72, kRowHeight), group);
    makeBuddy(QStringLiteral("Label25"), QStringLiteral("Check Margin*"), QRect(kLabelX, 46, 100, kRowHeight),
              checkMarginSpin_, group);
    QLabel* marginNote = makeLabel(QStringLiteral("Label27"),
                                   QStringLiteral("* Check Margin is the vertical space between checks, which only "
                                                  "applys to 3 Checks Per Page"),
                                   QRect(kLabelX, 72, 368, 32), group);
    marginNote->setWordWrap(true);
    marginNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    blankStockCheckBox_ =
        new QCheckBox(QStringLiteral("Use Blank Check Stock(uncheck it to use pre-print check sheet)"), group);
    blankStockCheckBox_->setObjectName(QStringLiteral("CheckBox1"));
    // The long caption fits the group in a slightly smaller type.
    blankStockCheckBox_->setFont(pixelFont(blankStockCheckBox_->font().family(), 11));
    blankStockCheckBox_->setGeometry(kLabelX - 2, 106, 380, kRowHeight);

    // The values the form carries until the row replaces them.
    checkMarginSpin_->setExactValue(0.06);
    // This runs before connectHandlers, so the toggle does not yet reach
    // enableMarginForThreePerPage and the margin stays enabled. If a loaded count is not 3,
    // loadSetup unchecks this button, and that toggle disables the margin.
    threePerPageButton_->setChecked(true);
}

void CheckSetupDialog::buildMicrGuide(QWidget* panel)
{
    // The label's 288 by 88 geometry matches the picture micrLinePicture draws.
    QLabel* picture = makeLabel(QStringLiteral("Image1"), {}, QRect(19, 6, 288, 88), panel);
    picture->setPixmap(micrLinePicture());
    picture->setAccessibleName(QStringLiteral("Parts of the MICR line"));

    // What each MICR symbol is typed as.
    QGroupBox* group = makeGroupBox(QStringLiteral("GroupBox4"), QStringLiteral("MICR Font Equivlent"),
                                    QRect(4, 98, 318, 50), panel);
    // For i = 2, "C =" goes at x 166 as Label17 and the MICR glyph at x 204 as Label18. Typed
    // labels take odd numbers 13–19, glyphs even numbers 14–20.
    const char* const letters[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        const QString letter = QString::fromLatin1(letters[i]);
        QLabel* typed = makeLabel(QStringLiteral("Label%1").arg(13 + 2 * i), letter + QStringLiteral(" ="),
                                  QRect(14 + 76 * i, 20, 36, 22), group);
        typed->setFont(pixelFont(QStringLiteral("Verdana"), 14, true));
        makeMicrLabel(QStringLiteral("Label%1").arg(14 + 2 * i), letter, QRect(52 + 76 * i, 22, 20, 18), group);
    }
}

void CheckSetupDialog::buildPreviewGroup(QWidget* panel)
{
    QGroupBox* group =
        makeGroupBox(QStringLiteral("GroupBox5"), QStringLiteral("Preview"), QRect(4, 152, 318, 46), panel);
    // The yellow line fills the inside of the group's frame.
    micrPreviewLabel_ = makeMicrLabel(QStringLiteral("lblPreview"), {}, QRect(3, 22, 312, 16), group);
    // Plain text so characters typed into the MICR fields are never read as markup.
    micrPreviewLabel_->setTextFormat(Qt::PlainText);
    // Read as the line it shows; the description says what that is.
    micrPreviewLabel_->setAccessibleDescription(QStringLiteral("MICR line preview"));
    setFill(micrPreviewLabel_, Qt::yellow);
}

void CheckSetupDialog::buildPicturesGroup(QWidget* panel)
{
    QGroupBox* group =
        makeGroupBox(QStringLiteral("GroupBox6"), QStringLiteral("Images"), QRect(4, 202, 318, 112), panel);
    // Rows at y 18 and 62. Each caption is 16 tall and its edit sits 18 below it, 24 tall.
    const PicturePathRow signature =
        makePicturePathRow({QStringLiteral("Label22"), QStringLiteral("EdtSignPath"), QStringLiteral("SpeedButton1"),
                            QStringLiteral("Image2")},
                           QStringLiteral("Signature Image Path:"), 18, group);
    signaturePathEdit_ = signature.edit;
    signatureBrowseButton_ = signature.browseButton;
    signatureHintMark_ = signature.hintMark;
    const PicturePathRow logo =
        makePicturePathRow({QStringLiteral("Label23"), QStringLiteral("EdtLogoPath"), QStringLiteral("SpeedButton2"),
                            QStringLiteral("Image3")},
                           QStringLiteral("Logo Image Path:"), 62, group);
    logoPathEdit_ = logo.edit;
    logoBrowseButton_ = logo.browseButton;
    logoHintMark_ = logo.hintMark;
}

void CheckSetupDialog::buildPersonalGroup(QWidget* panel)
{
    QGroupBox* group = makeGroupBox(QStringLiteral("GroupBox7"), QStringLiteral("Personal Information"),
                                    QRect(4, 318, 318, 152), panel);
    // Edits at y 22, 53, 84 and 115, named EdtCompInfo1 to EdtCompInfo4. The required mark stands
    // beside the first line only.
    for (int i = 0; i < 4; ++i)
        personalInfoEdits_[size_t(i)] =
            makeEdit(QStringLiteral("EdtCompInfo%1").arg(i + 1), QRect(10, 22 + 31 * i, 280, 24), group,
                     QStringLiteral("Personal Information line %1").arg(i + 1));
    requiredMark(QStringLiteral("Label32"), QRect(294, 26, 8, 16), group);
}

void CheckSetupDialog::buildFooter()
{
    // Starts at y 530, right under the 474-high panels that begin at y 56.
    QWidget* footer = makePanel(QStringLiteral("Panel2"), QRect(0, 530, 726, 55), kPanelColour, this);
    requiredMark(QStringLiteral("Label33"), QRect(16, 19, 8, 16), footer);
    makeLabel(QStringLiteral("Label34"), QStringLiteral("Required fields"), QRect(26, 19, 120, 16), footer);
    updateButton_ = makeButton(QStringLiteral("BtnUpdate"), QStringLiteral("Update"), QRect(372, 13, 96, 30), footer);
    alignmentButton_ = makeButton(QStringLiteral("Button1"), QStringLiteral("Print Check Alignment"),
                                  QRect(476, 13, 150, 30), footer);
    helpButton_ = makeButton(QStringLiteral("BtnHelp"), QStringLiteral("Help"), QRect(634, 13, 80, 30), footer);
}

void CheckSetupDialog::connectHandlers()
{
    // Turns a member handler into a slot that calls it under runGuarded. Passing this as the
    // context ends each connection when the dialog is destroyed.
    auto guarded = [this](void (CheckSetupDialog::*handler)()) {
        return [this, handler] { runGuarded([this, handler] { (this->*handler)(); }); };
    };
    // textChanged also fires on setText, so each field loadSetup fills redraws the preview too.
    for (QLineEdit* micrField : {routingNumberEdit_, bankAccountEdit_, checkNumberEdit_, checkNumberPrefixEdit_,
                                 checkNumberSuffixEdit_})
        connect(micrField, &QLineEdit::textChanged, this, guarded(&CheckSetupDialog::showMicrPreview));
    // toggled fires on both checking and unchecking, so the margin follows the three-per-page
    // choice either way.
    connect(threePerPageButton_, &QRadioButton::toggled, this,
            guarded(&CheckSetupDialog::enableMarginForThreePerPage));
    connect(signatureBrowseButton_, &QToolButton::clicked, this, guarded(&CheckSetupDialog::chooseSignature));
    connect(logoBrowseButton_, &QToolButton::clicked, this, guarded(&CheckSetupDialog::chooseLogo));
    connect(signatureHintMark_, &HintMark::activated, this, guarded(&CheckSetupDialog::explainPicturePaths));
    connect(logoHintMark_, &HintMark::activated, this, guarded(&CheckSetupDialog::explainPicturePaths));
    connect(updateButton_, &QPushButton::clicked, this, guarded(&CheckSetupDialog::saveSetup));
    connect(alignmentButton_, &QPushButton::clicked, this, guarded(&CheckSetupDialog::printAlignmentPage));
    connect(helpButton_, &QPushButton::clicked, this, guarded(&CheckSetupDialog::openHelp));
}

// --- loading -------------------------------------------------------------------

void CheckSetupDialog::loadSetup()
{
    // Gives, for example, "Account Setup(Savings)" for an account named Savings.
    titleLabel_->setText(QStringLiteral("Account Setup(") + session_.currentAccount() + QLatin1Char(')'));
    // Read in full before any field changes: a row that cannot be read
    // leaves the window as it was built.
    const StoredCheckSetup stored = loadCheckSetup(session_.currentAccountPath());
    // From here on the fields change only after loadCheckSetup has returned the whole row.
    const CheckSetupTexts& texts = stored.texts;
    // Kept so entry() can tell whether the user changed the number. If the row held "1005" and the
    // field still shows "1005", the save keeps the row's own number.
    loadedCheckNumber_ = texts.currentCheckNumber;
    bankNameEdit_->setText(texts.bankName);
    bankInfoEdits_[0]->setText(texts.bankInfo1);
    bankInfoEdits_[1]->setText(texts.bankInfo2);
    bankInfoEdits_[2]->setText(texts.bankInfo3);
    transitCodeEdit_->setText(texts.transitCode);
    routingNumberEdit_->setText(texts.routingNumber);
    bankAccountEdit_->setText(texts.accountNumber);
    checkNumberEdit_->setText(texts.currentCheckNumber);
    checkNumberPrefixEdit_->setText(texts.checkNumberPrefix);
    checkNumberSuffixEdit_->setText(texts.checkNumberSuffix);
    signaturePathEdit_->setText(texts.signaturePath);
    logoPathEdit_->setText(texts.logoPath);
    personalInfoEdits_[0]->setText(texts.personalInfo1);
    personalInfoEdits_[1]->setText(texts.personalInfo2);
    personalInfoEdits_[2]->setText(texts.personalInfo3);
    personalInfoEdits_[3]->setText(texts.personalInfo4);
    offsetLeftSpin_->setExactValue(stored.offsetLeft);
    offsetRightSpin_->setExactValue(stored.offsetRight);
    offsetUpSpin_->setExactValue(stored.offsetUp);
    offsetDownSpin_->setExactValue(stored.offsetDown);

    // A stored count other than 3 or 4 leaves neither chosen.
    perPageGroup_->setExclusive(false);
    // Exclusivity is off because an exclusive group refuses to uncheck its checked button. Without
    // this, a stored 0 could not clear both buttons.
    threePerPageButton_->setChecked(stored.checksPerPage == 3);
    fourPerPageButton_->setChecked(stored.checksPerPage == 4);
    perPageGroup_->setExclusive(true);

    checkMarginSpin_->setExactValue(stored.checkMargin);
    blankStockCheckBox_->setChecked(stored.blankBankStock);
    // Called outright because a load that leaves all five MICR fields unchanged emits no
    // textChanged.
    showMicrPreview();
}

void CheckSetupDialog::showEvent(QShowEvent* event)
{
    // Centred on the desktop, whoever owns it, once its frame is known.
    if (!centred_) {
        // Set first so later shows, such as after a minimise, keep the window where the user put
        // it.
        centred_ = true;
        centreOnScreen(this);
    }
    QDialog::showEvent(event);
}

// --- handlers --------------------------------------------------------------------

void CheckSetupDialog::showMicrPreview()
{
    // The preview is built from the five texts as they stand, not from the saved row.
    const QString line = micrLine(routingNumberEdit_->text(), bankAccountEdit_->text(), checkNumberPrefixEdit_->text(),
                                  checkNumberEdit_->text(), checkNumberSuffixEdit_->text());
    micrPreviewLabel_->setText(line);
    // A line longer than the preview is shown whole in a smaller size.
    QFont font = micrFont();
    // The width inside the label's frame and margins.
    const int room = micrPreviewLabel_->contentsRect().width();
    // Steps down 1 px at a time until the line fits or 1 px is reached. A line roughly 340 px wide
    // at 13 px against 312 px of room would stop near 11 px.
    for (int pixelSize = font.pixelSize(); pixelSize > 1 && QFontMetricsF(font).horizontalAdvance(line) > room;)
        font.setPixelSize(--pixelSize);
    micrPreviewLabel_->setFont(font);
}

void CheckSetupDialog::enableMarginForThreePerPage()
{
    checkMarginSpin_->setEnabled(threePerPageButton_->isChecked());
}

void CheckSetupDialog::chooseSignature()
{
    const QString file = prompts().openFileName({}, {}, {});
    // An empty result leaves the path as it was.
    if (!file.isEmpty())
        signaturePathEdit_->setText(file);
}

void CheckSetupDialog::chooseLogo()
{
    const QString file = prompts().openFileName({}, {}, {});
    if (!file.isEmpty())
        logoPathEdit_->setText(file);
}

void CheckSetupDialog::explainPicturePaths()
{
    prompts().showMessage(kPictureHint);
}

void CheckSetupDialog::saveSetup()
{
    // Checked here as well, since the Update slot can fire whenever the window is showing, not
    // only after exec.
    if (!loaded_)
        return;
    // What the number fields show counts, also where the focus has not
    // left one yet: a lone "." or an empty field reads as the field would
    // on leaving it.
    for (FloatSpinEdit* spin : {offsetLeftSpin_, offsetRightSpin_, offsetUpSpin_, offsetDownSpin_, checkMarginSpin_})
        spin->interpretText();
    // Read only after interpretText, so the entry holds what each spin shows.
    const CheckSetupEntry typed = entry();
    // Only the first problem is shown, and focus moves to the field it names.
    if (const auto problem = validateCheckSetup(typed)) {
        prompts().showMessage(problem->message);
        fieldWidget(problem->field)->setFocus();
        return;
    }
    // Raises on failure: the window then stays open with what was typed.
    saveCheckSetup(session_.currentAccountPath(), typed);
    // Every window numbers and draws the MICR line from the session's values.
    session_.readSettings();
    prompts().showMessage(kUpdatedMessage);
    // Reached only after the write and the session's reread; a raise before this leaves the window
    // open.
    accept();
}

CheckSetupEntry CheckSetupDialog::entry() const
{
    CheckSetupEntry typed;
    CheckSetupTexts& texts = typed.texts;
    texts.bankName = bankNameEdit_->text();
    texts.bankInfo1 = bankInfoEdits_[0]->text();
    texts.bankInfo2 = bankInfoEdits_[1]->text();
    texts.bankInfo3 = bankInfoEdits_[2]->text();
    texts.transitCode = transitCodeEdit_->text();
    texts.routingNumber = routingNumberEdit_->text();
    texts.accountNumber = bankAccountEdit_->text();
    texts.currentCheckNumber = checkNumberEdit_->text();
    texts.checkNumberPrefix = checkNumberPrefixEdit_->text();
    texts.checkNumberSuffix = checkNumberSuffixEdit_->text();
    texts.signaturePath = signaturePathEdit_->text();
    texts.logoPath = logoPathEdit_->text();
    texts.personalInfo1 = personalInfoEdits_[0]->text();
    texts.personalInfo2 = personalInfoEdits_[1]->text();
    texts.personalInfo3 = personalInfoEdits_[2]->text();
    texts.personalInfo4 = personalInfoEdits_[3]->text();
    typed.offsetLeft = offsetLeftSpin_->shownText();
    typed.offsetRight = offsetRightSpin_->shownText();
    typed.offsetUp = offsetUpSpin_->shownText();
    typed.offsetDown = offsetDownSpin_->shownText();
    // False both for three per page and for neither button checked. A row loaded with neither is
    // therefore saved as three per page.
    typed.fourPerPage = fourPerPageButton_->isChecked();
    // Read even when the margin spin is disabled, so four-per-page saves still carry the margin.
    typed.checkMargin = checkMarginSpin_->exactValue();
    typed.blankBankStock = blankStockCheckBox_->isChecked();
    // Exact text comparison: "01005" against a loaded "1005", or an added blank, counts as edited.
    typed.checkNumberEdited = checkNumberEdit_->text() != loadedCheckNumber_;
    return typed;
}

QWidget* CheckSetupDialog::fieldWidget(CheckSetupField field) const
{
    // Each of the 20 enumerators has a case.
    switch (field) {
    case CheckSetupField::BankName: return bankNameEdit_;
    case CheckSetupField::BankInfo1: return bankInfoEdits_[0];
    case CheckSetupField::BankInfo2: return bankInfoEdits_[1];
    case CheckSetupField::BankInfo3: return bankInfoEdits_[2];
    case CheckSetupField::TransitCode: return transitCodeEdit_;
    case CheckSetupField::RoutingNumber: return routingNumberEdit_;
    case CheckSetupField::AccountNumber: return bankAccountEdit_;
    case CheckSetupField::CurrentCheckNumber: return checkNumberEdit_;
    case CheckSetupField::CheckNumberPrefix: return checkNumberPrefixEdit_;
    case CheckSetupField::CheckNumberSuffix: return checkNumberSuffixEdit_;
    case CheckSetupField::SignaturePath: return signaturePathEdit_;
    case CheckSetupField::LogoPath: return logoPathEdit_;
    case CheckSetupField::PersonalInfo1: return personalInfoEdits_[0];
    case CheckSetupField::PersonalInfo2: return personalInfoEdits_[1];
    case CheckSetupField::PersonalInfo3: return personalInfoEdits_[2];
    case CheckSetupField::PersonalInfo4: return personalInfoEdits_[3];
    case CheckSetupField::OffsetLeft: return offsetLeftSpin_;
    case CheckSetupField::OffsetRight: return offsetRightSpin_;
    case CheckSetupField::OffsetUp: return offsetUpSpin_;
    case CheckSetupField::OffsetDown: return offsetDownSpin_;
    }
    // Reached only for a value outside the enumeration.
    return bankNameEdit_;
}

void CheckSetupDialog::printAlignmentPage()
{
    // The report is a member, refilled on each press before it is shown.
    buildAlignmentPage(alignmentReport_);
    alignmentReport_.printFileCheck = printFileCheckFor(session_);
    prompts().showReport(alignmentReport_);
}

void CheckSetupDialog::openHelp()
{
    // The help address is a Latin-1 constant, opened as a URL.
    prompts().openUrl(QUrl(QString::fromLatin1(web::kHelp)));
}

} // namespace penvora
