#include "entry/CheckEntryDialog.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <optional>

#include "check/Amount.h"
#include "check/AmountInWords.h"
#include "check/MicrLine.h"
#include "entry/Categories.h"
#include "entry/CategoriesDialog.h"
#include "entry/CheckEntry.h"
#include "platform/AppError.h"
#include "platform/ErrorBoundary.h"
#include "platform/Prompts.h"
#include "platform/TextExcerpt.h"
#include "store/AccountSession.h"
#include "store/AccountSettings.h"
#include "store/CheckTable.h"
#include "store/PictureFiles.h"
#include "store/StoredDates.h"
#include "widgets/DateEdit.h"
#include "widgets/FormMakers.h"
#include "widgets/HintMark.h"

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

// A field lays out a text this long at ease (a few megabytes); a text of
// 20 million characters took 1.3 GB and seven seconds.
constexpr qsizetype kWholeInFieldChars = 64 * 1024;

QString joinLines(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(QLatin1Char('\n'));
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
    runGuarded([this] { loadAccount(); });
}

void CheckEntryDialog::buildForm()
{
    setObjectName(QStringLiteral("NewMiscFrm"));
    setWindowTitle(QStringLiteral("Add New Check"));
    setFixedSize(705, 424);

    checkFace_ = makePanel(QStringLiteral("Panel1"), QRect(0, 0, 705, 304), kMoneyGreen, this);
    buildHeading(checkFace_);
    buildPayLine(checkFace_);
    buildFooter(checkFace_);
    buildLowerRow();

    // Tab follows the form as it is read: top to bottom, each line from the
    // left.
    setTabOrder(checkNumberHelp_, dateEdit_);
    setTabOrder(dateEdit_, payeeBox_);
    setTabOrder(payeeBox_, amountEdit_);
    setTabOrder(amountEdit_, memoEdit_);
    setTabOrder(memoEdit_, categoryBox_);
    setTabOrder(categoryBox_, editCategoriesButton_);
    setTabOrder(editCategoriesButton_, noteEdit_);
    setTabOrder(noteEdit_, saveButton_);
    setTabOrder(saveButton_, closeButton_);
}

// The owner, the check number with its question mark, the transit code and the date.
void CheckEntryDialog::buildHeading(QWidget* face)
{
    ownerLabel_ = makeLabel(QStringLiteral("lblCompInfo"), {}, QRect(26, 14, 300, 68), face);
    ownerLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    showsData(ownerLabel_, QStringLiteral("Owner"));

    QLabel* numberCaption = makeLabel(QStringLiteral("lblNo"), QStringLiteral("No."), QRect(548, 16, 30, 18), face);
    QFont numberFont(QStringLiteral("Verdana"));
    numberFont.setPixelSize(12);
    numberFont.setBold(true);
    numberCaption->setFont(numberFont);
    checkNumberLabel_ = makeLabel(QStringLiteral("lblNoText"), {}, QRect(580, 16, 76, 18), face);
    showsData(checkNumberLabel_, QStringLiteral("Check number"));
    checkNumberHelp_ = new HintMark(roundMark(QColor(20, 70, 150), QColor(45, 110, 210), QStringLiteral("?")), face);
    checkNumberHelp_->setObjectName(QStringLiteral("Image1"));
    checkNumberHelp_->setGeometry(660, 17, 16, 16);
    checkNumberHelp_->setAccessibleName(QStringLiteral("Where the check number is set"));
    connect(checkNumberHelp_, &HintMark::activated, this, [this] { runGuarded([this] { explainCheckNumber(); }); });
    transitCodeLabel_ = makeLabel(QStringLiteral("lblTransitCode"), {}, QRect(580, 38, 100, 16), face);
    showsData(transitCodeLabel_, QStringLiteral("Transit code"));

    QLabel* dateLabel = makeLabel(QStringLiteral("Label5"), QStringLiteral("Date"), QRect(500, 66, 34, 22), face);
    dateEdit_ = makeControl<DateEdit>(QStringLiteral("DateEdit1"), QRect(538, 64, 120, 24), face);
    labelForWithParts(dateLabel, dateEdit_);
}

// The payee, the amount and the amount in words, each on its line.
void CheckEntryDialog::buildPayLine(QWidget* face)
{
    QLabel* payeeLabel =
        makeLabel(QStringLiteral("Label4"), QStringLiteral("Pay of The\nOrder Of"), QRect(26, 96, 70, 32), face);
    payeeBox_ = makeControl<QComboBox>(QStringLiteral("CmbPay"), QRect(100, 100, 400, 24), face);
    payeeBox_->setEditable(true);
    payeeBox_->setInsertPolicy(QComboBox::NoInsert);
    // No inline completion: the payee saved is the one typed.
    payeeBox_->setCompleter(nullptr);
    payeeBox_->addItem(QString());
    // A long payee is listed and shown by its beginning; picked and left as
    // shown, it is the whole payee.
    connect(payeeBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QVariant whole = payeeBox_->itemData(index);
        if (whole.isValid())
            held_.insert(payeeBox_->lineEdit(), HeldText{payeeBox_->itemText(index), whole.toString()});
    });
    makePanel(QStringLiteral("ShpPayLine1"), QRect(96, 127, 424, 1), Qt::black, face);
    labelForWithParts(payeeLabel, payeeBox_);

    QLabel* dollarLabel = makeLabel(QStringLiteral("Label6"), QStringLiteral("$"), QRect(526, 100, 10, 24), face);
    amountEdit_ = new QLineEdit(QStringLiteral("0.00"), face);
    amountEdit_->setObjectName(QStringLiteral("EdtAmount"));
    amountEdit_->setGeometry(538, 100, 120, 24);
    amountEdit_->installEventFilter(this);
    labelForWithParts(dollarLabel, amountEdit_, QStringLiteral("Amount"));

    amountInWordsLabel_ = makeLabel(QStringLiteral("lblUpperAmount"), {}, kWordsPlace, face);
    showsData(amountInWordsLabel_, QStringLiteral("Amount in words"));
    makePanel(QStringLiteral("ShpPayLine"), QRect(26, 154, 494, 1), Qt::black, face);
}

// The bank, the memo, the signature and the MICR line.
void CheckEntryDialog::buildFooter(QWidget* face)
{
    bankLabel_ = makeLabel(QStringLiteral("lblBankInfo"), {}, QRect(26, 162, 300, 68), face);
    bankLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    showsData(bankLabel_, QStringLiteral("Bank"));

    QLabel* memoLabel = makeLabel(QStringLiteral("Label10"), QStringLiteral("For:"), QRect(26, 234, 30, 24), face);
    memoEdit_ = makeControl<QLineEdit>(QStringLiteral("EdtMemo"), QRect(60, 234, 240, 24), face);
    memoEdit_->setMaxLength(kMemoMaxLength);
    makePanel(QStringLiteral("ShpPayLine2"), QRect(60, 260, 240, 1), Qt::black, face);
    labelForWithParts(memoLabel, memoEdit_);

    signatureImage_ = makeLabel(QStringLiteral("imgSignare"), {}, QRect(430, 198, 190, 60), face);
    signatureImage_->setScaledContents(true);
    makePanel(QStringLiteral("ShpPayLine3"), QRect(420, 260, 238, 1), Qt::black, face);

    micrLineLabel_ = makeLabel(QStringLiteral("EdtMICR"), {}, QRect(60, 274, 598, 22), face);
    QFont micr(QStringLiteral("MICRCHECK"));
    micr.setPixelSize(13);
    micrLineLabel_->setFont(micr);
    showsData(micrLineLabel_, QStringLiteral("MICR line"));
}

// The category with its Edit button, the note, Save and Close.
void CheckEntryDialog::buildLowerRow()
{
    QWidget* row = makePanel(QStringLiteral("Panel2"), QRect(0, 304, 705, 120), Qt::white, this);

    QLabel* categoryLabel =
        makeLabel(QStringLiteral("Label11"), QStringLiteral("Category"), QRect(26, 16, 64, 24), row);
    categoryBox_ = makeControl<QComboBox>(QStringLiteral("cmbGategory"), QRect(96, 16, 220, 24), row);
    categoryBox_->setEditable(true);
    categoryBox_->setInsertPolicy(QComboBox::NoInsert);
    categoryBox_->setCompleter(nullptr);
    labelForWithParts(categoryLabel, categoryBox_);
    editCategoriesButton_ =
        makeButton(QStringLiteral("btnEdit"), QStringLiteral("Edit"), QRect(324, 15, 64, 27), row);

    QLabel* noteLabel = makeLabel(QStringLiteral("Label12"), QStringLiteral("Note:"), QRect(26, 54, 64, 24), row);
    noteEdit_ = makeControl<QLineEdit>(QStringLiteral("EdtNote1"), QRect(96, 54, 424, 24), row);
    labelForWithParts(noteLabel, noteEdit_);

    saveButton_ = makeButton(QStringLiteral("BtnSave"), QStringLiteral("Save"), QRect(498, 84, 88, 27), row);
    closeButton_ = makeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), QRect(594, 84, 88, 27), row);

    connect(saveButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { saveCheck(); }); });
    connect(editCategoriesButton_, &QPushButton::clicked, this, [this] { runGuarded([this] { editCategories(); }); });
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// --- loading ---------------------------------------------------------------

// The account's bank, owner, number and MICR line, and today's date.
void CheckEntryDialog::loadAccount()
{
    const std::optional<AccountSettings> account = readAccountSettings(session_.currentAccountPath());
    dateEdit_->setDate(currentDate());
    if (!account)
        return;

    bankLabel_->setText(account->bankBlock(QStringLiteral("\n")));
    transitCodeLabel_->setText(account->transitCode());
    checkNumberLabel_->setText(account->currentCheckNo());
    ownerLabel_->setText(joinLines(
        {account->personalInfo1(), account->personalInfo2(), account->personalInfo3(), account->personalInfo4()}));

    const QString signature = session_.picturePath(account->signature());
    if (isPictureFile(signature))
        signatureImage_->setPixmap(QPixmap(signature));

    micrLineLabel_->setText(micrLine(account->routingNumber(), account->accountNumber(), account->checkNumberPrefix(),
                                     checkNumberLabel_->text(), account->checkNumberSuffix()));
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
        fillForm();
    }
}

// The lists, the check being edited or duplicated, and its amount in words.
void CheckEntryDialog::fillForm()
{
    runGuarded([this] {
        loadCategories();
        loadPayees();
        categoryBox_->setCurrentIndex(0);
        payeeBox_->setCurrentIndex(0);
        if (mode_ != Mode::NewCheck)
            loadEditedCheck();
    });
    // A stored amount no check can carry is shown as it stands, without
    // words, and named once; the rest of the check stays loaded.
    const QString stored = amountEdit_->text();
    if (!stored.isEmpty() && !amountForSave(stored)) {
        showAmountInWords(QString());
        prompts().showMessage(QStringLiteral("This check's stored amount \"%1\" is not an amount a check can "
                                             "carry. ")
                                  .arg(textExcerpt(stored))
                              + kAmountRefused);
    } else if (!stored.isEmpty()) {
        runGuarded([this] { showAmountInWords(amountInWords(amountEdit_->text())); });
    }
    // The window opens where its Tab order starts, at the top of the form.
    checkNumberHelp_->setFocus();
}

void CheckEntryDialog::loadCategories()
{
    categoryBox_->clear();
    categoryBox_->addItem(QStringLiteral("Unspecified"));
    for (const Category& category : categoryList(session_.currentAccountPath()))
        categoryBox_->addItem(category.name, category.id);
    categoryBox_->setCurrentIndex(0);
}

void CheckEntryDialog::loadPayees()
{
    for (const QString& payee : payeeList(session_.currentAccountPath())) {
        if (payee.size() > kShownChars)
            payeeBox_->addItem(textExcerpt(QStringView(payee), kShownChars), payee);
        else
            payeeBox_->addItem(payee);
    }
}

void CheckEntryDialog::loadEditedCheck()
{
    const std::optional<StoredCheck> check = loadCheck(session_.currentAccountPath(), rowId_);
    if (!check)
        return;

    showStored(memoEdit_, check->memo);
    showStored(payeeBox_->lineEdit(), check->payee);
    showStored(noteEdit_, check->note);
    checkNumberLabel_->setText(mode_ == Mode::Duplicate ? session_.currentCheckNo() : check->checkNo);
    categoryBox_->setCurrentIndex(categoryIndexFromStored(check->category, categoryBox_->count()));
    amountEdit_->setText(check->amount);
    // An edited or duplicated check shows its MICR line in the form this
    // window has always shown there: the number first, padded to nine digits
    // between on-us symbols, then the routing and account numbers between
    // transit symbols (C000000101C A123456789AC0123456789C). Everywhere else,
    // a new check here included, the line reads as it prints.
    const QString number = checkNumberLabel_->text();
    micrLineLabel_->setText(onUsMicrPart(number) + transitMicrPart(session_.routingNumber(), session_.accountNumber()));

    if (mode_ == Mode::Edit) {
        const QDate date = checkDateFromStored(check->checkDate);
        if (date.isValid())
            dateEdit_->setDate(date);
        else
            prompts().showMessage(QStringLiteral("The check's date \"%1\" is not a valid date; today's date is shown instead.")
                                      .arg(textExcerpt(check->checkDate)));
        // What Save measures the user's changes by. A date the window could
        // not read counts as replaced by the one it shows, as it said.
        loaded_ = shownValues();
        if (!date.isValid())
            loaded_.checkDate = QDate();
    }
}

// A stored text is shown whole, or by its beginning when it is longer than
// a field lays out at ease; either way what the user leaves unchanged is
// saved as stored. A typing limit (the field's own, or Qt's 32767) must not
// cut it.
void CheckEntryDialog::showStored(QLineEdit* field, const QString& text)
{
    held_.remove(field);
    QString shown = text;
    if (text.size() > kWholeInFieldChars) {
        shown = textExcerpt(QStringView(text), kWholeInFieldChars);
        held_.insert(field, HeldText{shown, text});
    }
    if (shown.size() > field->maxLength())
        field->setMaxLength(int(shown.size()));
    field->setText(shown);
}

QString CheckEntryDialog::fieldText(const QLineEdit* field) const
{
    const QString text = field->text();
    const auto held = held_.constFind(field);
    return held != held_.constEnd() && held->shown == text ? held->whole : text;
}

// --- handlers --------------------------------------------------------------

bool CheckEntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == amountEdit_) {
        if (event->type() == QEvent::KeyPress)
            return filterAmountKey(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Only a move to another control leaves the field; a menu or another window does not.
            if (isVisible() && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                runGuarded([this] { finishAmount(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CheckEntryDialog::explainCheckNumber()
{
    prompts().showMessage(kCheckNoHint);
}

bool CheckEntryDialog::filterAmountKey(QKeyEvent* event)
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
    const bool selected = amountEdit_->hasSelectedText();
    const int start = selected ? amountEdit_->selectionStart() : amountEdit_->cursorPosition();
    const int length = selected ? int(amountEdit_->selectedText().size()) : 0;
    // An accepted key is left to the field, which makes the same text (and
    // keeps its undo history).
    return !amountKeyFilter(amountEdit_->text(), start, length, key).accept;
}

// Leaving the amount field writes it with two decimals and in words.
void CheckEntryDialog::finishAmount()
{
    // Keys only let plain decimals in, but a paste or a stored value may be
    // anything: it stays as it is, with no words, until it is corrected.
    QString text;
    try {
        text = amountExitText(amountEdit_->text());
    } catch (const ConversionError&) {
        showAmountInWords(QString());
        prompts().showMessage(kAmountRefused);
        return;
    }
    amountEdit_->setText(text);
    showAmountInWords(amountInWords(amountEdit_->text()));
}

void CheckEntryDialog::showAmountInWords(const QString& words)
{
    // The words are shown whole: the label grows with its text along the
    // line, and wraps below it only where the face has no more room.
    amountInWordsLabel_->setText(words);
    const QRect& design = kWordsPlace;
    const int room = checkFace_->width() - design.x() - kWordsRightMargin;
    amountInWordsLabel_->setWordWrap(false);
    const int wanted = amountInWordsLabel_->sizeHint().width();
    if (wanted <= room) {
        amountInWordsLabel_->setGeometry(design.x(), design.y(), qMax(design.width(), wanted), design.height());
    } else {
        amountInWordsLabel_->setWordWrap(true);
        amountInWordsLabel_->setGeometry(design.x(), design.y(), room,
                                         qMax(design.height(), amountInWordsLabel_->heightForWidth(room)));
    }
}

void CheckEntryDialog::editCategories()
{
    CategoriesDialog categories(session_, this);
    categories.exec();
    loadCategories();
}

int CheckEntryDialog::categoryIndex() const
{
    // The box takes typing; a typed name counts only when it is an entry.
    const int current = categoryBox_->currentIndex();
    const QString text = categoryBox_->currentText();
    if (current >= 0 && categoryBox_->itemText(current) == text)
        return current;
    return categoryBox_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

ShownCheck CheckEntryDialog::shownValues() const
{
    ShownCheck shown;
    shown.payee = fieldText(payeeBox_->lineEdit());
    shown.amount = amountEdit_->text();
    shown.memo = fieldText(memoEdit_);
    shown.note = fieldText(noteEdit_);
    shown.checkDate = dateEdit_->date();
    shown.categoryIndex = categoryIndex();
    return shown;
}

void CheckEntryDialog::saveCheck()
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
    const std::optional<CheckChanges> changes = mode_ == Mode::Edit ? editChanges(loaded_, shown) : std::nullopt;
    if (!amount || (mode_ == Mode::Edit && !changes)) {
        prompts().showMessage(kAmountRefused);
        return;
    }

    saveButton_->setEnabled(false);
    const QDateTime now = currentDateTime();
    bool written = false;
    try {
        written = writeCheck(shown, *amount, changes, now);
    } catch (...) {
        // Nothing was written (a full disk, a locked file): what was typed
        // stays, and Save can try again.
        saveButton_->setEnabled(true);
        throw;
    }
    if (!written) {
        prompts().showMessage(kCheckGone);
        return;
    }
    prompts().showMessage(kSaved);
    if (mode_ == Mode::NewCheck)
        reject();
}

// False when the edited check no longer exists: nothing is written then.
bool CheckEntryDialog::writeCheck(const ShownCheck& shown, const QString& amount,
                                  const std::optional<CheckChanges>& changes, const QDateTime& now)
{
    if (mode_ == Mode::Edit)
        return updateCheck(session_.currentAccountPath(), rowId_, *changes, now);
    // A new or duplicated check is what the window shows.
    CheckEntry check;
    check.payee = shown.payee;
    check.amount = amount;
    check.memo = shown.memo;
    check.note = shown.note;
    check.checkDate = shown.checkDate;
    check.categoryIndex = shown.categoryIndex;
    insertCheck(session_, check, now);
    return true;
}

} // namespace penvora
