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

#include "platform/ErrorBoundary.h"
#include "widgets/FloatSpinEdit.h"
#include "widgets/FormMakers.h"
#include "platform/Prompts.h"
#include "setup/AlignmentPage.h"
#include "store/AccountSession.h"
#include "store/WebAddresses.h"

namespace penvora {

namespace {

const QString kUpdated = QStringLiteral("Database updated.");
const QString kPictureHint = QStringLiteral(
    "If you do not need these images, you can clear this text box with DELETE key. you can only use image "
    "file(.bmp,.jpg,.gif) for the logo and signature");

const QColor kPanelColour(236, 236, 236);

QFont micrFont()
{
    QFont f(QStringLiteral("MICRCHECK"));
    f.setPixelSize(13);
    return f;
}

QFont pixelFont(const QString& family, int px, bool bold = false)
{
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

FloatSpinEdit* makeSpin(const QString& name, const QRect& geometry, QWidget* parent)
{
    auto* s = new FloatSpinEdit(0, 100, parent);
    s->setObjectName(name);
    s->setGeometry(geometry);
    return s;
}

QLabel* requiredMark(const QString& name, const QRect& geometry, QWidget* parent)
{
    QLabel* l = makeLabel(name, QStringLiteral("*"), geometry, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
    return l;
}

void arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const QPointF dir = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF side(-dir.y(), dir.x());
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(to - dir * 5 + side * 2.5);
    head.lineTo(to - dir * 5 - side * 2.5);
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
}

// A check's MICR line with arrows naming its parts.
QPixmap micrLinePicture()
{
    QPixmap pm(288, 88);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(0, 0, 287, 87);

    const QString line = QStringLiteral("A123456789A C0123456789C 0101");
    QFont micr = micrFont();
    micr.setPixelSize(11);
    const QFontMetricsF fm(micr);
    const double left = (288 - fm.horizontalAdvance(line)) / 2;
    const double baseline = 50;
    p.setFont(micr);
    p.setPen(Qt::black);
    p.drawText(QPointF(left, baseline), line);
    // The middle of characters [from, to) of the line.
    auto centre = [&](int from, int to) {
        return left + (fm.horizontalAdvance(line.left(from)) + fm.horizontalAdvance(line.left(to))) / 2;
    };
    const double top = baseline - fm.ascent() - 2;
    const double bottom = baseline + 3;

    p.setFont(pixelFont(QStringLiteral("Arial"), 9));
    const QFontMetricsF nm(p.font());
    p.setPen(QPen(QColor(30, 80, 170), 1));
    // A caption centred on x (kept inside the picture) with an arrow from it.
    auto note = [&](const QString& text, double x, bool above, double textX, QPointF to) {
        const double w = nm.horizontalAdvance(text);
        const double tx = std::clamp(textX - w / 2, 3.0, 285 - w);
        const double ty = above ? 14 : 82;
        p.drawText(QPointF(tx, ty), text);
        arrow(p, QPointF(x, above ? ty + 3 : ty - nm.ascent() - 1), to);
    };
    const double transit = centre(0, 1);
    const double routing = centre(1, 10);
    const double onUs = centre(23, 24);
    note(QStringLiteral("Routing Number (9 digits)"), routing, true, routing, QPointF(routing, top));
    note(QStringLiteral("On-us symbol"), onUs, true, onUs + 12, QPointF(onUs, top));
    note(QStringLiteral("Transit symbol"), transit + 4, false, transit + 26, QPointF(transit, bottom));
    note(QStringLiteral("Account Number"), centre(13, 23), false, centre(13, 23), QPointF(centre(13, 23), bottom));
    note(QStringLiteral("Check Number"), centre(25, 29), false, centre(25, 29) - 6, QPointF(centre(25, 29), bottom));
    return pm;
}

} // namespace

CheckSetupDialog::CheckSetupDialog(AccountSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    buildForm();
    loaded_ = runGuarded([this] { FormCreate(); });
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
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(726, 585);

    Panel1 = makePanel(QStringLiteral("Panel1"), QRect(0, 0, 726, 56), kPanelColour, this);
    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("Account Setup"), QRect(16, 16, 600, 24), Panel1);
    Label1->setFont(pixelFont(QStringLiteral("Maiandra GD"), 14, true));
    Label1->setTextFormat(Qt::PlainText);

    Panel3 = makeControl<QWidget>(QStringLiteral("Panel3"), QRect(0, 56, 400, 474), this);
    Panel4 = makeControl<QWidget>(QStringLiteral("Panel4"), QRect(400, 56, 326, 474), this);
    buildBankGroups();
    buildRightPanel();

    Panel2 = makePanel(QStringLiteral("Panel2"), QRect(0, 530, 726, 55), kPanelColour, this);
    Label33 = requiredMark(QStringLiteral("Label33"), QRect(16, 19, 8, 16), Panel2);
    Label34 = makeLabel(QStringLiteral("Label34"), QStringLiteral("Required fields"), QRect(26, 19, 120, 16), Panel2);
    BtnUpdate = makeButton(QStringLiteral("BtnUpdate"), QStringLiteral("Update"), QRect(372, 13, 96, 30), Panel2);
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Print Check Alignment"), QRect(476, 13, 150, 30),
                         Panel2);
    BtnHelp = makeButton(QStringLiteral("BtnHelp"), QStringLiteral("Help"), QRect(634, 13, 80, 30), Panel2);

    auto guarded = [this](void (CheckSetupDialog::*handler)()) { return [this, handler] { runGuarded([this, handler] { (this->*handler)(); }); }; };
    connect(EdtRoutNO, &QLineEdit::textChanged, this, guarded(&CheckSetupDialog::micrPreview));
    connect(EdtBankAccount, &QLineEdit::textChanged, this, guarded(&CheckSetupDialog::micrPreview));
    connect(edtChekNo, &QLineEdit::textChanged, this, guarded(&CheckSetupDialog::micrPreview));
    connect(edtCheckNoPrefix, &QLineEdit::textChanged, this, guarded(&CheckSetupDialog::micrPreview));
    connect(edtCheckNoSuffix, &QLineEdit::textChanged, this, guarded(&CheckSetupDialog::micrPreview));
    connect(rbPerPage3, &QRadioButton::toggled, this, guarded(&CheckSetupDialog::rbPerPage3Change));
    connect(SpeedButton1, &QToolButton::clicked, this, guarded(&CheckSetupDialog::SpeedButton1Click));
    connect(SpeedButton2, &QToolButton::clicked, this, guarded(&CheckSetupDialog::SpeedButton2Click));
    connect(BtnUpdate, &QPushButton::clicked, this, guarded(&CheckSetupDialog::BtnUpdateClick));
    connect(Button1, &QPushButton::clicked, this, guarded(&CheckSetupDialog::Button1Click));
    connect(BtnHelp, &QPushButton::clicked, this, guarded(&CheckSetupDialog::BtnHelpClick));
}

void CheckSetupDialog::buildBankGroups()
{
    constexpr int labelX = 10, editX = 124, editW = 242, rowH = 24;

    GroupBox1 = makeGroupBox(QStringLiteral("GroupBox1"), QStringLiteral("Bank Information"),
                             QRect(6, 4, 388, 214), Panel3);
    QWidget* g = GroupBox1;
    EdtBankName = makeEdit(QStringLiteral("EdtBankName"), QRect(editX, 22, editW, rowH), g);
    makeBuddy(QStringLiteral("Label2"), QStringLiteral("Bank Name"), QRect(labelX, 22, 100, rowH), EdtBankName, g);
    requiredMark(QStringLiteral("Label26"), QRect(editX + editW + 4, 26, 8, 16), g);
    EdtBankInfo1 = makeEdit(QStringLiteral("EdtBankInfo1"), QRect(editX, 50, editW, rowH), g);
    makeBuddy(QStringLiteral("Label3"), QStringLiteral("Information"), QRect(labelX, 50, 100, rowH), EdtBankInfo1, g);
    requiredMark(QStringLiteral("Label28"), QRect(editX + editW + 4, 54, 8, 16), g);
    EdtBankInfo2 = makeEdit(QStringLiteral("EdtBankInfo2"), QRect(editX, 76, editW, rowH), g,
                            QStringLiteral("Information line 2"));
    EdtBankInfo3 = makeEdit(QStringLiteral("EdtBankInfo3"), QRect(editX, 102, editW, rowH), g,
                            QStringLiteral("Information line 3"));
    EdtTranCode = makeEdit(QStringLiteral("EdtTranCode"), QRect(editX, 130, editW, rowH), g);
    makeBuddy(QStringLiteral("Label4"), QStringLiteral("Transit Code"), QRect(labelX, 130, 100, rowH), EdtTranCode, g);

    // The routing number between its two transit symbols, as it prints.
    EdtRoutNO = makeEdit(QStringLiteral("EdtRoutNO"), QRect(editX + 14, 158, editW - 28, rowH), g);
    EdtRoutNO->setFont(micrFont());
    makeBuddy(QStringLiteral("Label5"), QStringLiteral("Routing Number"), QRect(labelX, 158, 100, rowH), EdtRoutNO, g);
    Label21 = makeLabel(QStringLiteral("Label21"), QStringLiteral("A"), QRect(editX, 162, 12, 16), g);
    Label21->setFont(micrFont());
    Label24 = makeLabel(QStringLiteral("Label24"), QStringLiteral("A"), QRect(editX + editW - 12, 162, 12, 16), g);
    Label24->setFont(micrFont());
    requiredMark(QStringLiteral("Label29"), QRect(editX + editW + 4, 162, 8, 16), g);
    EdtBankAccount = makeEdit(QStringLiteral("EdtBankAccount"), QRect(editX, 186, editW, rowH), g);
    EdtBankAccount->setFont(micrFont());
    makeBuddy(QStringLiteral("Label6"), QStringLiteral("Bank Account"), QRect(labelX, 186, 100, rowH), EdtBankAccount,
              g);
    requiredMark(QStringLiteral("Label30"), QRect(editX + editW + 4, 190, 8, 16), g);

    GroupBox2 = makeGroupBox(QStringLiteral("GroupBox2"), QStringLiteral("Check Information"),
                             QRect(6, 222, 388, 108), Panel3);
    g = GroupBox2;
    edtCheckNoPrefix = makeEdit(QStringLiteral("edtCheckNoPrefix"), QRect(editX, 22, 24, rowH), g,
                                QStringLiteral("Check number prefix"));
    edtCheckNoPrefix->setFont(micrFont());
    edtChekNo = makeEdit(QStringLiteral("edtChekNo"), QRect(editX + 26, 22, editW - 52, rowH), g);
    edtChekNo->setFont(micrFont());
    makeBuddy(QStringLiteral("Label7"), QStringLiteral("Current Check No"), QRect(labelX, 22, 112, rowH), edtChekNo,
              g);
    edtCheckNoSuffix = makeEdit(QStringLiteral("edtCheckNoSuffix"), QRect(editX + editW - 24, 22, 24, rowH), g,
                                QStringLiteral("Check number suffix"));
    edtCheckNoSuffix->setFont(micrFont());
    requiredMark(QStringLiteral("Label31"), QRect(editX + editW + 4, 26, 8, 16), g);

    fseoffL = makeSpin(QStringLiteral("fseoffL"), QRect(editX, 52, 72, rowH), g);
    makeBuddy(QStringLiteral("Label8"), QStringLiteral("Offset Left"), QRect(labelX, 52, 100, rowH), fseoffL, g);
    fseOffR = makeSpin(QStringLiteral("fseOffR"), QRect(294, 52, 72, rowH), g);
    makeBuddy(QStringLiteral("Label9"), QStringLiteral("Offset Right"), QRect(210, 52, 84, rowH), fseOffR, g);
    fseOffUp = makeSpin(QStringLiteral("fseOffUp"), QRect(editX, 78, 72, rowH), g);
    makeBuddy(QStringLiteral("Label10"), QStringLiteral("Offset Up"), QRect(labelX, 78, 100, rowH), fseOffUp, g);
    fseOffD = makeSpin(QStringLiteral("fseOffD"), QRect(294, 78, 72, rowH), g);
    makeBuddy(QStringLiteral("Label11"), QStringLiteral("Offset Down"), QRect(210, 78, 84, rowH), fseOffD, g);

    GroupBox3 = makeGroupBox(QStringLiteral("GroupBox3"), QStringLiteral("Check Information"),
                             QRect(6, 334, 388, 136), Panel3);
    g = GroupBox3;
    makeLabel(QStringLiteral("Label12"), QStringLiteral("Check Position"), QRect(labelX, 20, 100, rowH), g);
    rbPerPage3 = new QRadioButton(QStringLiteral("3 Checks Per Page"), g);
    rbPerPage3->setObjectName(QStringLiteral("rbPerPage3"));
    rbPerPage3->setGeometry(labelX + 100, 20, rbPerPage3->sizeHint().width(), rowH);
    rbPerPage4 = new QRadioButton(QStringLiteral("4 Checks Per Page"), g);
    rbPerPage4->setObjectName(QStringLiteral("rbPerPage4"));
    rbPerPage4->setGeometry(rbPerPage3->geometry().right() + 6, 20, rbPerPage4->sizeHint().width(), rowH);
    // One choice from the user; code may also leave both unchecked.
    perPage_ = new QButtonGroup(this);
    perPage_->addButton(rbPerPage3);
    perPage_->addButton(rbPerPage4);

    fseMargin = makeSpin(QStringLiteral("fseMargin"), QRect(editX, 46, 72, rowH), g);
    Label25 = makeBuddy(QStringLiteral("Label25"), QStringLiteral("Check Margin*"), QRect(labelX, 46, 100, rowH),
                        fseMargin, g);
    Label27 = makeLabel(QStringLiteral("Label27"),
                        QStringLiteral("* Check Margin is the vertical space between checks, which only applys to 3 "
                                       "Checks Per Page"),
                        QRect(labelX, 72, 368, 32), g);
    Label27->setWordWrap(true);
    Label27->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CheckBox1 = new QCheckBox(QStringLiteral("Use Blank Check Stock(uncheck it to use pre-print check sheet)"), g);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // The long caption fits the group in a slightly smaller type.
    CheckBox1->setFont(pixelFont(CheckBox1->font().family(), 11));
    CheckBox1->setGeometry(labelX - 2, 106, 380, rowH);

    // The values the form carries until the row replaces them.
    fseMargin->setExactValue(0.06);
    rbPerPage3->setChecked(true);
}

void CheckSetupDialog::buildRightPanel()
{
    Image1 = makeLabel(QStringLiteral("Image1"), {}, QRect(19, 6, 288, 88), Panel4);
    Image1->setPixmap(micrLinePicture());
    Image1->setAccessibleName(QStringLiteral("Parts of the MICR line"));

    GroupBox4 = makeGroupBox(QStringLiteral("GroupBox4"), QStringLiteral("MICR Font Equivlent"),
                             QRect(4, 98, 318, 50), Panel4);
    const char* const letters[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        const QString letter = QString::fromLatin1(letters[i]);
        QLabel* name = makeLabel(QStringLiteral("Label%1").arg(13 + 2 * i), letter + QStringLiteral(" ="),
                                 QRect(14 + 76 * i, 20, 36, 22), GroupBox4);
        name->setFont(pixelFont(QStringLiteral("Verdana"), 14, true));
        QLabel* symbol = makeLabel(QStringLiteral("Label%1").arg(14 + 2 * i), letter, QRect(52 + 76 * i, 22, 20, 18),
                                   GroupBox4);
        symbol->setFont(micrFont());
    }

    GroupBox5 = makeGroupBox(QStringLiteral("GroupBox5"), QStringLiteral("Preview"), QRect(4, 152, 318, 46), Panel4);
    // The yellow line fills the inside of the group's frame.
    lblPreview = makeLabel(QStringLiteral("lblPreview"), {}, QRect(3, 22, 312, 16), GroupBox5);
    lblPreview->setFont(micrFont());
    lblPreview->setTextFormat(Qt::PlainText);
    // Read as the line it shows; the description says what that is.
    lblPreview->setAccessibleDescription(QStringLiteral("MICR line preview"));
    setFill(lblPreview, Qt::yellow);

    GroupBox6 = makeGroupBox(QStringLiteral("GroupBox6"), QStringLiteral("Images"), QRect(4, 202, 318, 112), Panel4);
    QWidget* g = GroupBox6;
    auto pathRow = [&](const QString& labelName, const QString& caption, const QString& editName,
                       const QString& buttonName, const QString& imageName, int y, QLineEdit*& edit,
                       QToolButton*& button, QLabel*& image) {
        edit = makeEdit(editName, QRect(10, y + 18, 238, 24), g);
        makeBuddy(labelName, caption, QRect(10, y, 200, 16), edit, g);
        button = new QToolButton(g);
        button->setObjectName(buttonName);
        button->setText(QStringLiteral("..."));
        button->setGeometry(252, y + 18, 26, 24);
        button->setAccessibleName(caption + QStringLiteral(" (choose)"));
        image = makeLabel(imageName, {}, QRect(286, y + 22, 16, 16), g);
        // A mark beside the path that explains it when clicked.
        image->setPixmap(roundMark(QColor(30, 110, 40), QColor(60, 160, 70), QStringLiteral("i")));
        image->setCursor(Qt::PointingHandCursor);
        image->installEventFilter(this);
    };
    pathRow(QStringLiteral("Label22"), QStringLiteral("Signature Image Path:"), QStringLiteral("EdtSignPath"),
            QStringLiteral("SpeedButton1"), QStringLiteral("Image2"), 18, EdtSignPath, SpeedButton1, Image2);
    pathRow(QStringLiteral("Label23"), QStringLiteral("Logo Image Path:"), QStringLiteral("EdtLogoPath"),
            QStringLiteral("SpeedButton2"), QStringLiteral("Image3"), 62, EdtLogoPath, SpeedButton2, Image3);

    GroupBox7 = makeGroupBox(QStringLiteral("GroupBox7"), QStringLiteral("Personal Information"),
                             QRect(4, 318, 318, 152), Panel4);
    g = GroupBox7;
    QLineEdit** lines[] = {&EdtCompInfo1, &EdtCompInfo2, &EdtCompInfo3, &EdtCompInfo4};
    for (int i = 0; i < 4; ++i)
        *lines[i] = makeEdit(QStringLiteral("EdtCompInfo%1").arg(i + 1), QRect(10, 22 + 31 * i, 280, 24), g,
                             QStringLiteral("Personal Information line %1").arg(i + 1));
    requiredMark(QStringLiteral("Label32"), QRect(294, 26, 8, 16), g);
}

// --- loading -------------------------------------------------------------------

void CheckSetupDialog::FormCreate()
{
    Label1->setText(QStringLiteral("Account Setup(") + session_.currentAccount + QLatin1Char(')'));
    // Read in full before any field changes: a row that cannot be read
    // leaves the window as it was built.
    const StoredCheckSetup s = loadCheckSetup(session_.currentAccountPath());
    const CheckSetupTexts& t = s.texts;
    loadedCheckNo_ = t.currentCheckNo;
    EdtBankName->setText(t.bankName);
    EdtBankInfo1->setText(t.bankInfo1);
    EdtBankInfo2->setText(t.bankInfo2);
    EdtBankInfo3->setText(t.bankInfo3);
    EdtTranCode->setText(t.transitCode);
    EdtRoutNO->setText(t.bankRouteNo);
    EdtBankAccount->setText(t.bankAccountNo);
    edtChekNo->setText(t.currentCheckNo);
    edtCheckNoPrefix->setText(t.checkNoPrefix);
    edtCheckNoSuffix->setText(t.checkNoSuffix);
    EdtSignPath->setText(t.signature);
    EdtLogoPath->setText(t.logo);
    EdtCompInfo1->setText(t.company1);
    EdtCompInfo2->setText(t.company2);
    EdtCompInfo3->setText(t.company3);
    EdtCompInfo4->setText(t.company4);
    fseoffL->setExactValue(s.offsetLeft);
    fseOffR->setExactValue(s.offsetRight);
    fseOffUp->setExactValue(s.offsetUp);
    fseOffD->setExactValue(s.offsetDown);

    // A stored count other than 3 or 4 leaves neither chosen.
    perPage_->setExclusive(false);
    rbPerPage3->setChecked(s.checksPerPage == 3);
    rbPerPage4->setChecked(s.checksPerPage == 4);
    perPage_->setExclusive(true);

    fseMargin->setExactValue(s.checkMargin);
    CheckBox1->setChecked(s.blankBankStock);
    micrPreview();
}

void CheckSetupDialog::micrPreview()
{
    const QString line = micrLine(EdtRoutNO->text(), EdtBankAccount->text(), edtCheckNoPrefix->text(),
                                  edtChekNo->text(), edtCheckNoSuffix->text());
    lblPreview->setText(line);
    // A line longer than the preview is shown whole in a smaller size.
    QFont font = micrFont();
    const int room = lblPreview->contentsRect().width();
    for (int px = font.pixelSize(); px > 1 && QFontMetricsF(font).horizontalAdvance(line) > room;)
        font.setPixelSize(--px);
    lblPreview->setFont(font);
}

void CheckSetupDialog::rbPerPage3Change()
{
    fseMargin->setEnabled(rbPerPage3->isChecked());
}

void CheckSetupDialog::showEvent(QShowEvent* event)
{
    // Centred on the desktop, whoever owns it, once its frame is known.
    if (!centred_) {
        centred_ = true;
        centreOnScreen(this);
    }
    QDialog::showEvent(event);
}

// --- handlers --------------------------------------------------------------------

bool CheckSetupDialog::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == Image2 || watched == Image3) && event->type() == QEvent::MouseButtonRelease) {
        runGuarded([this] { Image2Click(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CheckSetupDialog::SpeedButton1Click()
{
    const QString file = prompts().openFileName({}, {}, {});
    if (!file.isEmpty())
        EdtSignPath->setText(file);
}

void CheckSetupDialog::SpeedButton2Click()
{
    const QString file = prompts().openFileName({}, {}, {});
    if (!file.isEmpty())
        EdtLogoPath->setText(file);
}

void CheckSetupDialog::Image2Click()
{
    prompts().showMessage(kPictureHint);
}

CheckSetupEntry CheckSetupDialog::Entry() const
{
    CheckSetupEntry e;
    CheckSetupTexts& t = e.texts;
    t.bankName = EdtBankName->text();
    t.bankInfo1 = EdtBankInfo1->text();
    t.bankInfo2 = EdtBankInfo2->text();
    t.bankInfo3 = EdtBankInfo3->text();
    t.transitCode = EdtTranCode->text();
    t.bankRouteNo = EdtRoutNO->text();
    t.bankAccountNo = EdtBankAccount->text();
    t.currentCheckNo = edtChekNo->text();
    t.checkNoPrefix = edtCheckNoPrefix->text();
    t.checkNoSuffix = edtCheckNoSuffix->text();
    t.signature = EdtSignPath->text();
    t.logo = EdtLogoPath->text();
    t.company1 = EdtCompInfo1->text();
    t.company2 = EdtCompInfo2->text();
    t.company3 = EdtCompInfo3->text();
    t.company4 = EdtCompInfo4->text();
    e.offsetLeft = fseoffL->shownText();
    e.offsetRight = fseOffR->shownText();
    e.offsetUp = fseOffUp->shownText();
    e.offsetDown = fseOffD->shownText();
    e.fourPerPage = rbPerPage4->isChecked();
    e.checkMargin = fseMargin->exactValue();
    e.blankBankStock = CheckBox1->isChecked();
    e.checkNoEdited = edtChekNo->text() != loadedCheckNo_;
    return e;
}

QWidget* CheckSetupDialog::fieldOf(CheckSetupField field) const
{
    switch (field) {
    case CheckSetupField::BankName: return EdtBankName;
    case CheckSetupField::BankInfo1: return EdtBankInfo1;
    case CheckSetupField::BankInfo2: return EdtBankInfo2;
    case CheckSetupField::BankInfo3: return EdtBankInfo3;
    case CheckSetupField::TransitCode: return EdtTranCode;
    case CheckSetupField::BankRouteNo: return EdtRoutNO;
    case CheckSetupField::BankAccountNo: return EdtBankAccount;
    case CheckSetupField::CurrentCheckNo: return edtChekNo;
    case CheckSetupField::CheckNoPrefix: return edtCheckNoPrefix;
    case CheckSetupField::CheckNoSuffix: return edtCheckNoSuffix;
    case CheckSetupField::Signature: return EdtSignPath;
    case CheckSetupField::Logo: return EdtLogoPath;
    case CheckSetupField::Company1: return EdtCompInfo1;
    case CheckSetupField::Company2: return EdtCompInfo2;
    case CheckSetupField::Company3: return EdtCompInfo3;
    case CheckSetupField::Company4: return EdtCompInfo4;
    case CheckSetupField::OffsetLeft: return fseoffL;
    case CheckSetupField::OffsetRight: return fseOffR;
    case CheckSetupField::OffsetUp: return fseOffUp;
    case CheckSetupField::OffsetDown: return fseOffD;
    }
    return EdtBankName;
}

void CheckSetupDialog::BtnUpdateClick()
{
    if (!loaded_)
        return;
    // What the number fields show counts, also where the focus has not
    // left one yet: a lone "." or an empty field reads as the field would
    // on leaving it.
    for (FloatSpinEdit* f : {fseoffL, fseOffR, fseOffUp, fseOffD, fseMargin})
        f->interpretText();
    const CheckSetupEntry entry = Entry();
    if (const auto problem = validateCheckSetup(entry)) {
        prompts().showMessage(problem->message);
        fieldOf(problem->field)->setFocus();
        return;
    }
    // Raises on failure: the window then stays open with what was typed.
    saveCheckSetup(session_.currentAccountPath(), entry);
    prompts().showMessage(kUpdated);
    accept();
}

void CheckSetupDialog::Button1Click()
{
    buildAlignmentPage(frReport1);
    prompts().showReport(frReport1);
}

void CheckSetupDialog::BtnHelpClick()
{
    prompts().openUrl(QUrl(QString::fromLatin1(web::kHelp)));
}

} // namespace penvora
