/*
 * The check layout designer window. It builds a sample check face between two inch rulers and
 * makes one control per layout item at its design place from kItemPlaces. It then loads the
 * account's settings and layout rows into the working copy items_ and moves each placeable item to
 * where its row puts it. The editors below the picture change the selected record in items_. The
 * MICR box and Restore to Default write the account file at once. The constructor's order matters:
 * items, then panels, then connections, then disabled editors, and loading comes last, once every
 * control it fills exists.
 */
#include "design/LayoutDesignerDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "check/MicrLine.h"
#include "checkview/CheckPicture.h"
#include "design/DesignLabels.h"
#include "platform/ErrorBoundary.h"
#include "platform/Prompts.h"
#include "platform/TextFormats.h"
#include "platform/Units.h"
#include "store/AccountSession.h"
#include "store/AccountSettings.h"
#include "store/DefaultRows.h"
#include "store/LayoutRows.h"
#include "store/PictureFiles.h"
#include "widgets/FloatSpinEdit.h"
#include "widgets/FormMakers.h"
#include "widgets/Ruler.h"

namespace penvora {

namespace {

// The design place of one item: its control's object name, its box in the face's pixels, and the
// caption shown on a label. Lines and pictures carry a null caption, which buildItems never reads
// because only the label branch uses it.
struct ItemPlace {
    LayoutItem item;
    const char* name;
    int left, top, width, height;
    const char* caption;
};

using I = LayoutItem;

// Where each item control stands in the form, and stays when the account has
// no row for it (or a row that cannot be placed).
const ItemPlace kItemPlaces[] = {
    {I::Amount, "lblAmount", 490, 80, 52, 14, "**100.00"},
    {I::AmountLine, "ShpAmount", 17, 114, 459, 2, nullptr},
    {I::BankInformation, "lblBankInfo", 15, 128, 69, 14, "lblBankInfo"},
    {I::BankTransitCode, "lblTransitCode", 486, 33, 90, 14, "lblTransitCode"},
    {I::CheckNumber, "lblCheckNO", 535, 15, 30, 14, "1005"},
    {I::CheckNumberText, "lblCheckNOTxt", 486, 15, 23, 14, "No."},
    {I::PersonName, "lblCompInfo", 14, 14, 73, 13, "lblCompInfo"},
    {I::Date, "lblDate", 510, 47, 67, 14, "lblDate"},
    {I::DateText, "lblDateText", 478, 47, 32, 14, "Date"},
    {I::Dollar, "LblDollar", 477, 82, 8, 14, "$"},
    {I::Logo, "ImgLogo", 126, 7, 186, 61, nullptr},
    {I::Memo, "lblMemo", 44, 182, 111, 14, "Test Pay Check...."},
    {I::MemoLine, "ShpMemo", 44, 194, 291, 2, nullptr},
    {I::MemoText, "lblMemoText", 20, 182, 23, 14, "For:"},
    {I::OrderOf, "lblOrder", 14, 82, 59, 14, "Order Of"},
    {I::PayToLine, "ShpPayLine", 77, 93, 398, 2, nullptr},
    {I::PayToTheText, "LblPayToText", 14, 72, 67, 14, "Pay To The"},
    {I::PayeeName, "lblPayeeName", 77, 80, 54, 14, "Test User"},
    {I::Signature, "imgSignature", 374, 128, 145, 59, nullptr},
    {I::SignatureLine, "ShpSignature", 360, 196, 200, 2, nullptr},
    {I::TextAmount, "lblAounmtText", 17, 100, 98, 14, "One Hundrand "},
    {I::CustomText0, "LblCustom1", 44, 226, 110, 14, "LblCustom1"},
    {I::CustomText1, "LblCustom2", 270, 224, 74, 14, "LblCustom2"},
    {I::CustomText2, "LblCustom3", 473, 226, 74, 14, "LblCustom3"},
    {I::CustomLine0, "ShpCustom1", 15, 242, 150, 2, nullptr},
    {I::CustomLine1, "ShpCustom2", 191, 242, 150, 2, nullptr},
    {I::CustomLine2, "ShpCustom3", 400, 242, 150, 2, nullptr},
    {I::TextDollars, "lblDollarText", 478, 100, 42, 14, "Dollars"},
    {I::Micr, "lblMICR", 124, 208, 50, 17, "lblMICR"},
    {I::HomeAddr, "lblCompAddr", 15, 33, 80, 13, "lblCompAddr"},
};

} // namespace

LayoutDesignerDialog::LayoutDesignerDialog(AccountSession& session, int pixelsPerInch, QWidget* parent)
    : DesignerDialog(session, pixelsPerInch, kCheckAcrossInches, kCheckDownInches, parent)
{
    setObjectName(QStringLiteral("LayoutSetupFrm"));
    setWindowTitle(QStringLiteral("Check Layout Setup"));
    setFixedSize(758, 605);
    // The check's items first: Tab meets them before the editors below.
    buildItems(buildCheckPicture());
    buildPropertiesPanel();
    buildLocationPanel();
    connectEditors();
    disableEditors();
    // Loading runs only after the controls, editors and their connections exist, since it fills
    // all of them and its checkbox changes are handled by the connected slots.
    runGuarded([this] { loadAccount(); });
}

// --- the form ----------------------------------------------------------------

// The picture of the check between its rulers; both rulers read 0 at the
// white face's top left corner. Returns the face the items stand on.
QWidget* LayoutDesignerDialog::buildCheckPicture()
{
    QWidget* frame = makePanel(QStringLiteral("Panel1"), QRect(0, 0, 760, 337), QColor(240, 240, 240), this);
    // The face sits 25 pixels in from the frame's corner, the width of the rulers' strips, so that
    // both rulers' zero falls on the face's top left corner.
    QWidget* face = makePanel(QStringLiteral("Panel6"), QRect(25, 25, 735, 311), Qt::white, frame);
    auto* corner = makeControl<RulerCorner>(QStringLiteral("MekRulerCorner1"), QRect(0, 0, 27, 27), frame);
    corner->setUnit(RulerUnit::Inch);
    corner->setToolTip(QStringLiteral("inch"));
    auto* across = makeControl<Ruler>(QStringLiteral("MekRuler1"), QRect(25, -1, 735, 27), frame);
    across->setDirection(RulerDirection::Top);
    across->setUnit(RulerUnit::Inch);
    // Both rulers are drawn at 110 pixels per inch whatever pixelsPerInch the dialog was given.
    across->setCustomPixelsPerInch(110);
    across->setScale(100);
    auto* down = makeControl<Ruler>(QStringLiteral("MekRuler2"), QRect(0, 25, 27, 311), frame);
    down->setDirection(RulerDirection::Left);
    down->setUnit(RulerUnit::Inch);
    down->setCustomPixelsPerInch(110);
    down->setFlat(true);
    return face;
}

// Item Properties and the custom items' boxes, bottom left.
void LayoutDesignerDialog::buildPropertiesPanel()
{
    auto* panel = makeControl<QWidget>(QStringLiteral("Panel3"), QRect(0, 337, 400, 268), this);
    QGroupBox* properties = makeGroupBox(QStringLiteral("GroupBox1"), QStringLiteral("Item Properties"),
                                         QRect(6, 4, 388, 236), panel);
    buildItemProperties(properties, 276, QRect(196, 130, 70, 24), QRect(268, 130, 108, 24));
    struct CustomBox {
        LayoutItem item;
        const char* name;
        const char* caption;
        QRect geometry;
    };
    const CustomBox boxes[] = {
        {LayoutItem::CustomText0, "cbVisCustText0", "Display Custom text0", QRect(12, 164, 180, 20)},
        {LayoutItem::CustomText1, "cbVisCustText1", "Display Custom text1", QRect(12, 186, 180, 20)},
        {LayoutItem::CustomText2, "cbVisCustText2", "Display Custom text2", QRect(12, 208, 180, 20)},
        {LayoutItem::CustomLine0, "cbVisCustLine0", "Display Custom line0", QRect(196, 164, 180, 20)},
        {LayoutItem::CustomLine1, "cbVisCustLine1", "Display Custom line1", QRect(196, 186, 180, 20)},
        {LayoutItem::CustomLine2, "cbVisCustLine2", "Display Custom line2", QRect(196, 208, 180, 20)},
    };
    // The boxes are keyed by item number, so setCustomDisplay and the toggled connections can find
    // an item's box.
    for (const CustomBox& box : boxes)
        customBoxes_.insert(int(box.item), makeCheckBox(QString::fromLatin1(box.name), QString::fromLatin1(box.caption),
                                                        box.geometry, properties));
}

// Item Location and Actions, bottom right.
void LayoutDesignerDialog::buildLocationPanel()
{
    auto* panel = makeControl<QWidget>(QStringLiteral("Panel2"), QRect(400, 337, 358, 268), this);
    QGroupBox* location = makeGroupBox(QStringLiteral("GroupBox2"), QStringLiteral("Item Location"),
                                       QRect(4, 4, 350, 170), panel);
    buildLocationEditors(location, 104, 80);
    lineSizeCombo_ = makeCombo(QStringLiteral("cmbLineSize"),
                               {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")},
                               QRect(104, 134, 80, 24), location);
    // The combo offers sizes 1 to 7, and the validator limits typed text to whole numbers between
    // kMinLineSize and kMaxLineSize.
    lineSizeCombo_->setValidator(new QIntValidator(kMinLineSize, kMaxLineSize, lineSizeCombo_));
    makeBuddy(QStringLiteral("Label6"), QStringLiteral("Line Size"), QRect(10, 134, 92, 24), lineSizeCombo_, location);
    picturePreview_ = makeLabel(QStringLiteral("ImgPrev"), {}, QRect(200, 42, 121, 59), location);
    picturePreview_->setScaledContents(true);
    picturePreview_->setFrameShape(QFrame::Box);
    makeBuddy(QStringLiteral("Label7"), QStringLiteral("Image"), QRect(200, 22, 121, 18), picturePreview_, location);
    QLabel* note = makeLabel(QStringLiteral("Label15"),
                             QStringLiteral("Note: Click and drag the red item to adjust location."),
                             QRect(200, 106, 144, 56), location);
    note->setWordWrap(true);
    setTextColour(note, Qt::red);

    QGroupBox* actions =
        makeGroupBox(QStringLiteral("GroupBox3"), QStringLiteral("Actions"), QRect(4, 178, 350, 58), panel);
    saveButton_ = makeButton(QStringLiteral("btnSave"), QStringLiteral("Save"), QRect(10, 22, 66, 27), actions);
    closeButton_ = makeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), QRect(82, 22, 66, 27), actions);
    restoreButton_ = makeButton(QStringLiteral("btnRestore"), QStringLiteral("Restore to Default"),
                                QRect(154, 22, 128, 27), actions);
    makeButton(QStringLiteral("btnHelp"), QStringLiteral("Help"), QRect(288, 22, 54, 27), actions);
    micrBox_ = makeCheckBox(QStringLiteral("CheckBox2"), QStringLiteral("Display MICR line "),
                            QRect(10, 240, 200, 22), panel);
}

void LayoutDesignerDialog::connectEditors()
{
    connectSharedEditors();
    // Each handler is wrapped so that its body runs inside runGuarded rather than being called
    // bare from the signal.
    auto guard = [](auto fn) { return [fn] { runGuarded(fn); }; };
    connect(restoreButton_, &QPushButton::clicked, this, guard([this] { restoreDefaults(); }));
    // The toolkit's boxes report a change made by code too; the handlers then
    // repeat what the code set.
    connect(micrBox_, &QCheckBox::toggled, this, guard([this] { storeMicrFlag(); }));
    // Each box's lambda captures its own item number and box pointer by value, so every toggle
    // updates only its own record and control.
    for (auto it = customBoxes_.cbegin(); it != customBoxes_.cend(); ++it) {
        const int item = it.key();
        QCheckBox* box = it.value();
        connect(box, &QCheckBox::toggled, this, guard([this, item, box] { showCustomItem(item, box); }));
    }
    connect(lineSizeCombo_, &QComboBox::currentTextChanged, this, guard([this] { applyLineSize(); }));
    // textEdited fires only for user typing and not for setText from fillEditors. The flag
    // therefore lets applyItemText skip focus-outs where nothing was typed.
    connect(itemTextEdit_, &QLineEdit::textEdited, this, [this] { itemTextEdited_ = true; });
    // The filter catches the text editor's focus-out, which is when typed text is applied to the
    // record (see eventFilter).
    itemTextEdit_->installEventFilter(this);
    connect(xEndSpin_, &FloatSpinEdit::edited, this, guard([this] { applyXEnd(); }));
    connect(yEndSpin_, &FloatSpinEdit::edited, this, guard([this] { applyYEnd(); }));
}

void LayoutDesignerDialog::buildItems(QWidget* checkFace)
{
    // The item kind picks the control: lines become black panels, pictures become scaled labels,
    // and every other item becomes a black plain-text label with its caption.
    for (const ItemPlace& place : kItemPlaces) {
        const QString name = QString::fromLatin1(place.name);
        const QRect geometry(place.left, place.top, place.width, place.height);
        QWidget* control = nullptr;
        const int id = int(place.item);
        switch (kindOfItem(id)) {
        case ItemKind::Line:
            control = makePanel(name, geometry, Qt::black, checkFace);
            break;
        case ItemKind::Picture: {
            QLabel* picture = makeLabel(name, {}, geometry, checkFace);
            picture->setScaledContents(true);
            control = picture;
            break;
        }
        default: {
            QLabel* label = makeLabel(name, QString::fromLatin1(place.caption), geometry, checkFace);
            // Plain text keeps a stored field text from being read as rich text markup.
            label->setTextFormat(Qt::PlainText);
            setTextColour(label, Qt::black);
            control = label;
            break;
        }
        }
        // Every item but the MICR line gets the pointing-hand cursor.
        if (place.item != LayoutItem::Micr)
            control->setCursor(Qt::PointingHandCursor);
        controls_.insert(id, control);
        // Registering the control with watchItem happens after it is in controls_, so lookups by
        // item number already find it.
        watchItem(id, control);
    }
}

// --- opening -------------------------------------------------------------------

// The account's own bank, owner, number and pictures on the sample check,
// then every item where its row places it.
void LayoutDesignerDialog::loadAccount()
{
    fillFontNames();
    // The cast holds because buildItems makes every label and picture item a QLabel. It is used
    // here only for those items.
    auto label = [this](LayoutItem item) { return static_cast<QLabel*>(itemControl(item)); };
    auto show = [](QLabel* shown, const QString& text) {
        shown->setText(text);
        shown->adjustSize();
    };
    show(label(I::Date), shownDate(currentDate()));

    // Without a settings row the samples stay empty and the MICR line hidden.
    const AccountSettings settings = readAccountSettings(session_.currentAccountPath()).value_or(AccountSettings());
    show(label(I::BankInformation), settings.bankBlock());
    show(label(I::BankTransitCode), settings.transitCode());
    show(label(I::CheckNumber), settings.currentCheckNo());
    auto showPicture = [&](LayoutItem item, const QString& stored) {
        const QString path = session_.picturePath(stored);
        QPixmap picture;
        if (!path.isEmpty() && isPictureFile(path))
            picture.load(path);
        label(item)->setPixmap(picture);
    };
    showPicture(I::Signature, settings.signature());
    showPicture(I::Logo, settings.logo());
    show(label(I::PersonName), settings.personalInfo1());
    show(label(I::HomeAddr), settings.ownerAddress());
    {
        // The stored flag is shown, not changed.
        QSignalBlocker block(micrBox_);
        const bool micr = settings.showMicrLine();
        micrBox_->setChecked(micr);
        label(I::Micr)->setVisible(micr);
    }
    // The MICR text takes the check number from the label set above. That label must be filled
    // first.
    show(label(I::Micr), micrLine(settings.routingNumber(), settings.accountNumber(), settings.checkNumberPrefix(),
                                  label(I::CheckNumber)->text(), settings.checkNumberSuffix()));
    // Rows are placed last, so each item's position and size come from its row, not from the
    // sample text sizes set above.
    loadItems();
}

// Rebuilds the working copy from the account and places every item.
void LayoutDesignerDialog::loadItems()
{
    // The working copy is replaced whole, so edits not yet saved are dropped on every reload.
    items_ = readDesignItems(session_.currentAccountPath(), layoutRowsSql());
    // A custom item's display column shows it only when it reads exactly "1"; any other text, the
    // empty text included, hides it.
    for (const DesignerItem& record : items_) {
        if (isCustomItem(record.id))
            setCustomDisplay(record.id, record.display == QLatin1String("1"));
        // A row that cannot be placed leaves its item where the form has it.
        if (unreadableColumns(record, false).isEmpty())
            placeItem(record);
    }
    // Tab order is rebuilt after placing, so it follows the rows' positions rather than the
    // form's.
    orderItemsForTab();
    const QStringList unplaced = unplacedLines(session_.currentAccountPath(), false);
    // A reload leaves nothing selected, so the editors start disabled. The unplaced items are
    // reported in a single message.
    disableEditors();
    if (!unplaced.isEmpty())
        prompts().showMessage(unplacedMessage(unplaced));
}

// Only called for custom items, which are the only ones with a box. setChecked fires toggled, so
// showCustomItem writes the same display value back into the record.
void LayoutDesignerDialog::setCustomDisplay(int item, bool shown)
{
    QCheckBox* box = customBoxes_.value(item);
    box->setChecked(shown);
    itemControl(item)->setVisible(shown);
}

// Rows for item numbers that have no control are skipped. The control's own font is passed on, and
// placeOnScreen converts the row's inches with the dialog's pixelsPerInch.
void LayoutDesignerDialog::placeItem(const DesignerItem& record)
{
    QWidget* control = itemControl(record.id);
    if (!control)
        return;
    placeControl(control, placeOnScreen(toLayoutRow(record), pixelsPerInch()), control->font());
}

void LayoutDesignerDialog::disableEditors()
{
    // The base class handles the shared editors. The line size combo belongs to this window only,
    // so it is disabled here.
    DesignerDialog::disableEditors();
    lineSizeCombo_->setEnabled(false);
}

// --- selection -------------------------------------------------------------------

QWidget* LayoutDesignerDialog::selectedControl()
{
    // Null before the first press or when the selected record's item has no control.
    const DesignerItem* record = selectedRecord();
    return record ? itemControl(record->id) : nullptr;
}

// The record is taken by value, so filling the editors cannot touch items_ even if their change
// signals fire.
void LayoutDesignerDialog::fillEditors(DesignerItem record)
{
    fillSharedEditors(record);
    itemTextEdited_ = false;
    const QWidget* control = itemControl(record.id);
    const QRect geometry = control ? control->geometry() : QRect();
    // An end column that is not a number falls back on the control's far edge. For ShpAmount at
    // its design place that is 17 + 459 = 476 across and 114 + 2 = 116 down.
    xEndSpin_->setExactValue(inchesOr(record.xEndPos, geometry.left() + geometry.width()));
    yEndSpin_->setExactValue(inchesOr(record.yEndPos, geometry.top() + geometry.height()));
    setComboText(lineSizeCombo_, record.lnThick);
    // Only records whose type reads "line", in any letter case, can change the line size.
    lineSizeCombo_->setEnabled(record.fldType.toLower() == QLatin1String("line"));
    // The preview is cleared here. It shows a picture only when previewPicture is later called
    // with one.
    picturePreview_->clear();
}

// Text items go back to black and lines to a black fill. Pictures are left as they are.
void LayoutDesignerDialog::resetItemColours()
{
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
        switch (kindOfItem(it.key())) {
        case ItemKind::DataLabel:
        case ItemKind::TextLabel:
            setTextColour(static_cast<QLabel*>(it.value()), Qt::black);
            break;
        case ItemKind::Line:
            setFill(it.value(), Qt::black);
            break;
        default:
            break;
        }
    }
}

// --- dragging --------------------------------------------------------------------

bool LayoutDesignerDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets the line edit still receive its focus-out after the text has been
    // applied.
    if (watched == itemTextEdit_ && event->type() == QEvent::FocusOut) {
        runGuarded([this] { applyItemText(); });
        return false;
    }
    return DesignerDialog::eventFilter(watched, event);
}

void LayoutDesignerDialog::previewPicture(const QLabel* picture)
{
    picturePreview_->setPixmap(picture->pixmap());
}

void LayoutDesignerDialog::itemReleased(int id)
{
    using I = LayoutItem;
    // Only these three items have their cursor set to the arrow when released.
    if (LayoutItem(id) == I::CustomText1 || LayoutItem(id) == I::CustomText2 || LayoutItem(id) == I::TextDollars)
        itemControl(id)->setCursor(Qt::ArrowCursor);
}

// --- editors ---------------------------------------------------------------------

void LayoutDesignerDialog::applyXEnd()
{
    // Does nothing before anything is selected. The record's end column is written even when no
    // control moves.
    DesignerItem* record = selectedRecord();
    if (!record)
        return;
    const ItemKind kind = kindOfItem(record->id);
    QWidget* control = selectedControl();
    // Only lines and pictures stretch so that their right edge lands on the end position. For
    // example, at 96 pixels per inch an end of 2.0 gives 192 pixels, so a control at x 17 becomes
    // 175 wide. An end left of the control's x gives a width of 0.
    if (control && (kind == ItemKind::Line || kind == ItemKind::Picture))
        control->resize(qMax(0, inchesToPixels(xEndSpin_->exactValue(), pixelsPerInch()) - control->x()),
                        control->height());
    // Only a number is a position (see applyXPosition).
    if (inchesOf(xEndSpin_->shownText()))
        record->xEndPos = xEndSpin_->shownText();
}

// Only pictures change height here. A line's height is its line size, set by applyLineSize.
void LayoutDesignerDialog::applyYEnd()
{
    DesignerItem* record = selectedRecord();
    if (!record)
        return;
    QWidget* control = selectedControl();
    if (control && kindOfItem(record->id) == ItemKind::Picture)
        control->resize(control->width(),
                        qMax(0, inchesToPixels(yEndSpin_->exactValue(), pixelsPerInch()) - control->y()));
    if (inchesOf(yEndSpin_->shownText()))
        record->yEndPos = yEndSpin_->shownText();
}

void LayoutDesignerDialog::applyLineSize()
{
    DesignerItem* record = selectedRecord();
    if (!record)
        return;
    QWidget* control = selectedControl();
    // wholeNumber raises on text that is not a whole number. The record then keeps its old line
    // size, because the raise comes before the assignment below.
    const int size = wholeNumber(lineSizeCombo_->currentText());
    // A size from the file outside the box's range is shown, never drawn.
    if (control && kindOfItem(record->id) == ItemKind::Line && inLayoutRange(record->id, LayoutNumber::LnThick, size))
        control->resize(control->width(), size);
    // The combo's text is stored as shown, even a size the range check above kept from being
    // drawn.
    record->lnThick = lineSizeCombo_->currentText();
}

void LayoutDesignerDialog::applyItemText()
{
    // Runs on every focus-out, but only text the user typed since the last fill or apply reaches
    // the record.
    if (!itemTextEdited_)
        return;
    itemTextEdited_ = false;
    DesignerItem* record = selectedRecord();
    if (!record)
        return;
    // Only text labels show the new text at once. Data labels keep their account or sample
    // content, but the record still takes the text.
    if (kindOfItem(record->id) == ItemKind::TextLabel) {
        auto* label = static_cast<QLabel*>(selectedControl());
        label->setText(itemTextEdit_->text());
        label->adjustSize();
    }
    // The text goes into the record even when the item's control does not show it.
    record->fldText = itemTextEdit_->text();
}

void LayoutDesignerDialog::showCustomItem(int item, QCheckBox* box)
{
    // A custom item with no record in the working copy is left alone, and its control's visibility
    // does not follow the box either.
    const int index = indexOfItem(item);
    if (index < 0)
        return;
    const bool shown = box->isChecked();
    items_[index].display = shown ? QStringLiteral("1") : QStringLiteral("0");
    itemControl(item)->setVisible(shown);
}

void LayoutDesignerDialog::storeMicrFlag()
{
    const bool shown = micrBox_->isChecked();
    // The flag is written to the file at once, not kept for Save.
    try {
        writeMicrFlag(session_.currentAccountPath(), shown);
    } catch (...) {
        // The box keeps showing the flag as stored.
        QSignalBlocker block(micrBox_);
        // The box is set back without firing toggled again, then the error is raised again to the
        // caller.
        micrBox_->setChecked(!shown);
        throw;
    }
    // The control's visibility and its record's display column change only after the write
    // succeeded. A missing record leaves only the control changed.
    itemControl(37)->setVisible(shown);
    const int index = indexOfItem(37);
    if (index >= 0)
        items_[index].display = shown ? QStringLiteral("1") : QStringLiteral("0");
}

// --- actions ---------------------------------------------------------------------

void LayoutDesignerDialog::restoreDefaults()
{
    // The default rows are written to the file first. The reload then shows them and drops any
    // edits not yet saved.
    writeDefaultLayoutRows(session_.currentAccountPath());
    loadItems();
}

} // namespace penvora
