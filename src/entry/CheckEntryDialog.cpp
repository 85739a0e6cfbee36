#include "entry/CheckEntryDialog.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "platform/AppError.h"
#include "widgets/DateEdit.h"
#include "platform/ErrorBoundary.h"
#include "widgets/FormMakers.h"
#include "platform/Prompts.h"
#include "entry/Categories.h"
#include "entry/CategoriesDialog.h"
#include "entry/CheckEntry.h"
#include "store/AccountSession.h"
#include "check/AmountInWords.h"

namespace penvora {

namespace {

const QColor kMoneyGreen(192, 220, 192);
constexpr int kMemoMaxLength = 50;

const QString kPayBlank = QStringLiteral("Pay is blank!");
const QString kSaved = QStringLiteral("The database is saved!");
const QString kAmountRefused = QStringLiteral(
    "The amount must be a plain number from 0.00 to 99999999.99 with at most two decimals, such as 1234.56 "
    "(no sign, blank, comma or exponent).");
const QString kCheckGone = QStringLiteral("This check no longer exists, so nothing was saved.");
const QString kCheckNoHint = QStringLiteral(
    "If you want to reset check number, please go to top menu'settings -> check setup -> current check No'.");

QString lines(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(QLatin1Char('\n'));
}

// A screen reader reads the field by its label's text (or by name, where the
// label is a symbol), also when the focus sits in a part of the field.
void nameField(QLabel* label, QWidget* field, const QString& name = {})
{
    label->setBuddy(field);
    const QString text = name.isEmpty() ? label->text().simplified() : name;
    field->setAccessibleName(text);
    for (QLineEdit* part : field->findChildren<QLineEdit*>())
        part->setAccessibleName(text);
}

// A stored text is shown whole: a typing limit (the field's own, or Qt's
// 32767) must not cut what the user then saves unchanged.
void showStored(QLineEdit* field, const QString& text)
{
    if (text.size() > field->maxLength())
        field->setMaxLength(int(text.size()));
    field->setText(text);
}

// A label that shows data shows it as it is (never as markup) and is read
// as that text; the description says what it is.
void showsData(QLabel* label, const QString& what)
{
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleDescription(what);
}

// Where the amount in words starts, at its design size; it grows from there
// up to the face's right edge less this margin.
const QRect kWordsPlace(26, 134, 494, 18);
constexpr int kWordsRightMargin = 8;

} // namespace

CheckEntryDialog::CheckEntryDialog(AccountSession& session, QWidget* parent) : QDialog(parent), session_(session)
{
    buildForm();
    runGuarded([this] { FormCreate(); });
}

void CheckEntryDialog::buildForm()
{
    setObjectName(QStringLiteral("NewMiscFrm"));
    setWindowTitle(QStringLiteral("Add New Check"));
    setFixedSize(705, 424);

    // --- the check face ---
    Panel1 = makePanel(QStringLiteral("Panel1"), QRect(0, 0, 705, 304), kMoneyGreen, this);

    lblCompInfo = makeLabel(QStringLiteral("lblCompInfo"), {}, QRect(26, 14, 300, 68), Panel1);
    lblCompInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblNo = makeLabel(QStringLiteral("lblNo"), QStringLiteral("No."), QRect(548, 16, 30, 18), Panel1);
    QFont noFont(QStringLiteral("Verdana"));
    noFont.setPixelSize(12);
    noFont.setBold(true);
    lblNo->setFont(noFont);
    lblNoText = makeLabel(QStringLiteral("lblNoText"), {}, QRect(580, 16, 76, 18), Panel1);
    Image1 = makeLabel(QStringLiteral("Image1"), {}, QRect(660, 17, 16, 16), Panel1);
    Image1->setPixmap(roundMark(QColor(20, 70, 150), QColor(45, 110, 210), QStringLiteral("?")));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);
    lblTransitCode = makeLabel(QStringLiteral("lblTransitCode"), {}, QRect(580, 38, 100, 16), Panel1);

    Label5 = makeLabel(QStringLiteral("Label5"), QStringLiteral("Date"), QRect(500, 66, 34, 22), Panel1);
    DateEdit1 = makeControl<DateEdit>(QStringLiteral("DateEdit1"), QRect(538, 64, 120, 24), Panel1);

    Label4 = makeLabel(QStringLiteral("Label4"), QStringLiteral("Pay of The\nOrder Of"), QRect(26, 96, 70, 32), Panel1);
    CmbPay = makeControl<QComboBox>(QStringLiteral("CmbPay"), QRect(100, 100, 400, 24), Panel1);
    CmbPay->setEditable(true);
    CmbPay->setInsertPolicy(QComboBox::NoInsert);
    // No inline completion: the payee saved is the one typed.
    CmbPay->setCompleter(nullptr);
    CmbPay->addItem(QString());
    ShpPayLine1 = makePanel(QStringLiteral("ShpPayLine1"), QRect(96, 127, 424, 1), Qt::black, Panel1);

    Label6 = makeLabel(QStringLiteral("Label6"), QStringLiteral("$"), QRect(526, 100, 10, 24), Panel1);
    EdtAmount = new QLineEdit(QStringLiteral("0.00"), Panel1);
    EdtAmount->setObjectName(QStringLiteral("EdtAmount"));
    EdtAmount->setGeometry(538, 100, 120, 24);
    EdtAmount->installEventFilter(this);

    lblUpperAmount = makeLabel(QStringLiteral("lblUpperAmount"), {}, kWordsPlace, Panel1);
    ShpPayLine = makePanel(QStringLiteral("ShpPayLine"), QRect(26, 154, 494, 1), Qt::black, Panel1);

    lblBankInfo = makeLabel(QStringLiteral("lblBankInfo"), {}, QRect(26, 162, 300, 68), Panel1);
    lblBankInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label10 = makeLabel(QStringLiteral("Label10"), QStringLiteral("For:"), QRect(26, 234, 30, 24), Panel1);
    EdtMemo = makeControl<QLineEdit>(QStringLiteral("EdtMemo"), QRect(60, 234, 240, 24), Panel1);
    EdtMemo->setMaxLength(kMemoMaxLength);
    ShpPayLine2 = makePanel(QStringLiteral("ShpPayLine2"), QRect(60, 260, 240, 1), Qt::black, Panel1);

    imgSignare = makeLabel(QStringLiteral("imgSignare"), {}, QRect(430, 198, 190, 60), Panel1);
    imgSignare->setScaledContents(true);
    ShpPayLine3 = makePanel(QStringLiteral("ShpPayLine3"), QRect(420, 260, 238, 1), Qt::black, Panel1);

    EdtMICR = makeLabel(QStringLiteral("EdtMICR"), {}, QRect(60, 274, 598, 22), Panel1);

    // --- the lower row ---
    Panel2 = makePanel(QStringLiteral("Panel2"), QRect(0, 304, 705, 120), Qt::white, this);

    Label11 = makeLabel(QStringLiteral("Label11"), QStringLiteral("Category"), QRect(26, 16, 64, 24), Panel2);
    cmbGategory = makeControl<QComboBox>(QStringLiteral("cmbGategory"), QRect(96, 16, 220, 24), Panel2);
    cmbGategory->setEditable(true);
    cmbGategory->setInsertPolicy(QComboBox::NoInsert);
    cmbGategory->setCompleter(nullptr);
    btnEdit = makeButton(QStringLiteral("btnEdit"), QStringLiteral("Edit"), QRect(324, 15, 64, 27), Panel2);

    Label12 = makeLabel(QStringLiteral("Label12"), QStringLiteral("Note:"), QRect(26, 54, 64, 24), Panel2);
    EdtNote1 = makeControl<QLineEdit>(QStringLiteral("EdtNote1"), QRect(96, 54, 424, 24), Panel2);

    BtnSave = makeButton(QStringLiteral("BtnSave"), QStringLiteral("Save"), QRect(498, 84, 88, 27), Panel2);
    btnClose = makeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), QRect(594, 84, 88, 27), Panel2);

    showsData(lblCompInfo, QStringLiteral("Owner"));
    showsData(lblNoText, QStringLiteral("Check number"));
    showsData(lblTransitCode, QStringLiteral("Transit code"));
    showsData(lblUpperAmount, QStringLiteral("Amount in words"));
    showsData(lblBankInfo, QStringLiteral("Bank"));
    showsData(EdtMICR, QStringLiteral("MICR line"));

    nameField(Label5, DateEdit1);
    nameField(Label4, CmbPay);
    nameField(Label6, EdtAmount, QStringLiteral("Amount"));
    nameField(Label10, EdtMemo);
    nameField(Label11, cmbGategory);
    nameField(Label12, EdtNote1);

    setTabOrder(DateEdit1, CmbPay);
    setTabOrder(CmbPay, EdtAmount);
    setTabOrder(EdtAmount, EdtMemo);
    setTabOrder(EdtMemo, cmbGategory);
    setTabOrder(cmbGategory, btnEdit);
    setTabOrder(btnEdit, EdtNote1);
    setTabOrder(EdtNote1, BtnSave);
    setTabOrder(BtnSave, btnClose);

    connect(BtnSave, &QPushButton::clicked, this, [this] { runGuarded([this] { BtnSaveClick(); }); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { runGuarded([this] { btnEditClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

// --- loading ---------------------------------------------------------------

void CheckEntryDialog::FormCreate()
{
    QFont micr(QStringLiteral("MICRCHECK"));
    micr.setPixelSize(13);
    EdtMICR->setFont(micr);

    SqliteDataset ds(session_.currentAccountPath());
    ds.open(QStringLiteral("select * from T100"), {});
    DateEdit1->setDate(currentDate());
    if (ds.isEmpty())
        return;
    ds.first();
    auto field = [&ds](const char* name) { return ds.fieldByName(QString::fromLatin1(name)).asString(); };

    lblBankInfo->setText(lines({field("BankName"), field("BankInfo1"), field("BankInfo2"), field("BankInfo3")}));
    lblTransitCode->setText(field("TransitCode"));
    lblNoText->setText(field("CurrentCheckNo"));
    lblCompInfo->setText(lines({field("Company1"), field("Company2"), field("Company3"), field("Company4")}));

    const QString signature = session_.picturePath(field("Signature"));
    if (isPictureFile(signature))
        imgSignare->setPixmap(QPixmap(signature));

    EdtMICR->setText(micrLine(field("BankRouteNo"), field("BankAccountNo"), field("CheckNoPrefix"),
                              lblNoText->text(), field("CheckNoSuffix")));
}

void CheckEntryDialog::showEvent(QShowEvent* event)
{
    const bool first = !shown_;
    // Centred on the desktop, whoever owns it, once its frame is known.
    if (first)
        centreOnScreen(this);
    QDialog::showEvent(event);
    if (first) {
        shown_ = true;
        FormShow();
    }
}

void CheckEntryDialog::FormShow()
{
    runGuarded([this] {
        getGategoryData();
        getPayList();
        cmbGategory->setCurrentIndex(0);
        CmbPay->setCurrentIndex(0);
        if (EditMode != 0)
            getEditData();
    });
    // A stored amount no check can carry is shown as it stands, without
    // words, and named once; the rest of the check stays loaded.
    const QString stored = EdtAmount->text();
    if (!stored.isEmpty() && !amountForSave(stored)) {
        showAmountWords(QString());
        prompts().showMessage(QStringLiteral("This check's stored amount \"%1\" is not an amount a check can "
                                             "carry. ")
                                  .arg(stored)
                              + kAmountRefused);
    } else if (!stored.isEmpty()) {
        runGuarded([this] { showAmountWords(amountInWords(EdtAmount->text())); });
    }
    CmbPay->setFocus();
}

void CheckEntryDialog::getGategoryData()
{
    cmbGategory->clear();
    cmbGategory->addItem(QStringLiteral("Unspecified"));
    for (const Category& c : categoryList(session_.currentAccountPath()))
        cmbGategory->addItem(c.name, c.id);
    cmbGategory->setCurrentIndex(0);
}

void CheckEntryDialog::getPayList()
{
    for (const QString& payee : payeeList(session_.currentAccountPath()))
        CmbPay->addItem(payee);
}

void CheckEntryDialog::getEditData()
{
    const std::optional<StoredCheck> check = loadCheck(session_.currentAccountPath(), EditRowID);
    if (!check)
        return;

    showStored(EdtMemo, check->memo);
    showStored(CmbPay->lineEdit(), check->payee);
    showStored(EdtNote1, check->note);
    lblNoText->setText(EditMode == 2 ? session_.currentCheckNo : check->checkNo);
    cmbGategory->setCurrentIndex(categoryIndexFromStored(check->exField2, cmbGategory->count()));
    EdtAmount->setText(check->amount);
    EdtMICR->setText(onUsMicrPart(lblNoText->text(), session_.routingNumber, session_.accountNumber)
                     + transitMicrPart(lblNoText->text(), session_.routingNumber, session_.accountNumber));

    if (EditMode == 1) {
        const QDate date = checkDateFromStored(check->checkDate);
        if (date.isValid())
            DateEdit1->setDate(date);
        else
            prompts().showMessage(QStringLiteral("The check's date \"%1\" is not a valid date; today's date is shown instead.")
                                      .arg(check->checkDate));
        // What Save measures the user's changes by. A date the window could
        // not read counts as replaced by the one it shows, as it said.
        loaded_ = shownValues();
        if (!date.isValid())
            loaded_.checkDate = QDate();
    }
}

// --- handlers --------------------------------------------------------------

bool CheckEntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EdtAmount) {
        if (event->type() == QEvent::KeyPress)
            return EdtAmountKeyPress(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Only a move to another control leaves the field; a menu or another window does not.
            if (isVisible() && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                runGuarded([this] { EdtAmountExit(); });
        }
    } else if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        runGuarded([this] { Image1Click(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool CheckEntryDialog::EdtAmountKeyPress(QKeyEvent* event)
{
    // Shortcuts (copy, paste, undo) are not typed characters.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
        return false;
    QChar key;
    switch (event->key()) {
    case Qt::Key_Backspace:
        key = QChar(8);
        break;
    case Qt::Key_Delete:
        key = QChar(127);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = QChar(13);
        break;
    default:
        // Arrows, Tab and the like move without changing the text.
        if (event->text().isEmpty() || !event->text().at(0).isPrint())
            return false;
        key = event->text().at(0);
    }
    const bool selected = EdtAmount->hasSelectedText();
    const int start = selected ? EdtAmount->selectionStart() : EdtAmount->cursorPosition();
    const int length = selected ? int(EdtAmount->selectedText().size()) : 0;
    // An accepted key is left to the field, which makes the same text (and
    // keeps its undo history).
    return !amountKeyFilter(EdtAmount->text(), start, length, key).accept;
}

void CheckEntryDialog::EdtAmountExit()
{
    // Keys only let plain decimals in, but a paste or a stored value may be
    // anything: it stays as it is, with no words, until it is corrected.
    QString text;
    try {
        text = amountExitText(EdtAmount->text());
    } catch (const ConversionError&) {
        showAmountWords(QString());
        prompts().showMessage(kAmountRefused);
        return;
    }
    EdtAmount->setText(text);
    showAmountWords(amountInWords(EdtAmount->text()));
}

void CheckEntryDialog::showAmountWords(const QString& words)
{
    // The words are shown whole: the label grows with its text along the
    // line, and wraps below it only where the face has no more room.
    lblUpperAmount->setText(words);
    const QRect& design = kWordsPlace;
    const int room = Panel1->width() - design.x() - kWordsRightMargin;
    lblUpperAmount->setWordWrap(false);
    const int wanted = lblUpperAmount->sizeHint().width();
    if (wanted <= room) {
        lblUpperAmount->setGeometry(design.x(), design.y(), qMax(design.width(), wanted), design.height());
    } else {
        lblUpperAmount->setWordWrap(true);
        lblUpperAmount->setGeometry(design.x(), design.y(), room,
                                    qMax(design.height(), lblUpperAmount->heightForWidth(room)));
    }
}

int CheckEntryDialog::categoryIndex() const
{
    // The box takes typing; a typed name counts only when it is an entry.
    const int current = cmbGategory->currentIndex();
    const QString text = cmbGategory->currentText();
    if (current >= 0 && cmbGategory->itemText(current) == text)
        return current;
    return cmbGategory->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

ShownCheck CheckEntryDialog::shownValues() const
{
    ShownCheck c;
    c.payee = CmbPay->currentText();
    c.amount = EdtAmount->text();
    c.memo = EdtMemo->text();
    c.note = EdtNote1->text();
    c.checkDate = DateEdit1->date();
    c.categoryIndex = categoryIndex();
    return c;
}

void CheckEntryDialog::BtnSaveClick()
{
    const ShownCheck shown = shownValues();
    if (shown.payee.trimmed().isEmpty()) {
        prompts().showMessage(kPayBlank);
        return;
    }
    // Checked before a check number is taken: a refused amount uses none.
    // An edit keeps every field the user left as loaded, and still refuses
    // a stored amount no check can carry.
    const std::optional<QString> amount = amountForSave(shown.amount);
    const std::optional<CheckChanges> changes = EditMode == 1 ? editChanges(loaded_, shown) : std::nullopt;
    if (!amount || (EditMode == 1 && !changes)) {
        prompts().showMessage(kAmountRefused);
        return;
    }

    BtnSave->setEnabled(false);
    const QDateTime now = currentDateTime();
    try {
        if (EditMode == 1) {
            if (!updateCheck(session_.currentAccountPath(), EditRowID, *changes, now)) {
                prompts().showMessage(kCheckGone);
                return;
            }
        } else {
            // A new or duplicated check is what the window shows.
            CheckEntry check;
            check.payee = shown.payee;
            check.amount = *amount;
            check.memo = shown.memo;
            check.note = shown.note;
            check.checkDate = shown.checkDate;
            check.categoryIndex = shown.categoryIndex;
            insertCheck(session_, check, now);
        }
    } catch (...) {
        // Nothing was written (a full disk, a locked file): what was typed
        // stays, and Save can try again.
        BtnSave->setEnabled(true);
        throw;
    }
    prompts().showMessage(kSaved);
    if (EditMode == 0)
        reject();
}

void CheckEntryDialog::btnEditClick()
{
    CategoriesDialog categories(session_, this);
    categories.exec();
    getGategoryData();
}

void CheckEntryDialog::Image1Click()
{
    prompts().showMessage(kCheckNoHint);
}

} // namespace penvora
