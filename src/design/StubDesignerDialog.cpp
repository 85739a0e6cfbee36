/*
 * Builds and runs the check-stub layout designer: a grey frame holding inch rulers and a white
 * face on which one label per stub layout item starts at a fixed spot, with item property,
 * location and action boxes underneath. The constructor builds the picture, then the labels, then
 * the editors and their connections, and leaves the editors disabled until an item is picked. On
 * the first show, loadItems reads the account's stub rows into items_, moves and styles each label
 * a row can place, and reports lines that could not be placed. The handlers here change only
 * items_ records and labels.
 */
#include "design/StubDesignerDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "design/DesignLabels.h"
#include "platform/ErrorBoundary.h"
#include "platform/Prompts.h"
#include "platform/TextFormats.h"
#include "platform/Units.h"
#include "store/AccountSession.h"
#include "store/LayoutRows.h"
#include "widgets/FloatSpinEdit.h"
#include "widgets/FormMakers.h"
#include "widgets/Ruler.h"

namespace penvora {

namespace {

// Placement of one stub label: the layout item it stands for, its object name, the caption it
// shows before any row is loaded, and its pixel position on the stub face.
struct StubLabel {
    LayoutItem item;
    const char* name;
    const char* caption;
    int left, top;
};

using I = LayoutItem;

// Where each stub label stands in the form, and stays without a row.
const StubLabel kStubLabels[] = {
    {I::StubDate, "lblDateText", "Date:", 414, 52},
    {I::StubCheckNumber, "lblCheckNOTxt", "1005", 79, 47},
    {I::StubAmount, "lblAmount", "100.00", 252, 80},
    {I::StubNote1, "lblNotelText", "Notel", 104, 156},
    {I::StubNote2, "lblNote2Text", "Note2", 104, 191},
    {I::StubCustomText, "lblCustomText", "Custom Stub Text", 104, 215},
    {I::StubPayTo, "lblPaytoText", "pay to", 81, 96},
};

} // namespace

StubDesignerDialog::StubDesignerDialog(AccountSession& session, int pixelsPerInch, QWidget* parent)
    : DesignerDialog(session, pixelsPerInch, kStubInches, kStubInches, parent)
{
    setObjectName(QStringLiteral("StubSetupFrm"));
    setWindowTitle(QStringLiteral("Check Stub Setup"));
    // The width matches the 848-pixel frame. The height holds the 366-pixel picture plus the group
    // boxes, which start at y 372 and are 212 tall, so they end at 584.
    setFixedSize(848, 591);
    // The labels are made on the face that buildStubPicture returns, so the picture must exist
    // first.
    buildItems(buildStubPicture());
    buildEditors();
    // Connections come after buildEditors, which creates the customTextBox_ connected here.
    connectEditors();

    fillFontNames();
    // itemControl finds the date label only because buildItems has inserted it, and adjustSize
    // refits the label to the longer text.
    itemControl(LayoutItem::StubDate)->setText(QStringLiteral("Date:") + shownDate(currentDate()));
    itemControl(LayoutItem::StubDate)->adjustSize();
    disableEditors();
}

// --- the form ----------------------------------------------------------------

// The stub between its rulers. Returns the face the labels stand on.
QWidget* StubDesignerDialog::buildStubPicture()
{
    QWidget* frame = makePanel(QStringLiteral("Panel1"), QRect(0, 0, 848, 366), QColor(240, 240, 240), this);
    QWidget* face = makePanel(QStringLiteral("Panel6"), QRect(25, 25, 826, 341), Qt::white, frame);
    auto* across = makeControl<Ruler>(QStringLiteral("MekRuler1"), QRect(25, 0, 823, 27), frame);
    across->setDirection(RulerDirection::Top);
    across->setUnit(RulerUnit::Inch);
    across->setCustomPixelsPerInch(96);
    across->setScale(100);
    auto* down = makeControl<Ruler>(QStringLiteral("MekRuler2"), QRect(0, 25, 27, 342), frame);
    down->setDirection(RulerDirection::Left);
    down->setUnit(RulerUnit::Inch);
    down->setCustomPixelsPerInch(96);
    down->setScale(100);
    auto* corner = makeControl<RulerCorner>(QStringLiteral("MekRulerCorner1"), QRect(0, 0, 27, 27), frame);
    corner->setUnit(RulerUnit::Inch);
    corner->setCustomPixelsPerInch(96);
    return face;
}

void StubDesignerDialog::buildItems(QWidget* stubFace)
{
    // Labels are parented to the face, so their positions count from the face's corner rather than
    // the dialog's. This holds for the defaults set here and for those loadItems sets.
    for (const StubLabel& stub : kStubLabels) {
        QLabel* label = makeLabel(QString::fromLatin1(stub.name), QString::fromLatin1(stub.caption),
                                  QRect(stub.left, stub.top, 10, 10), stubFace);
        // Plain text keeps the captions, and any custom text typed later, from being read as rich
        // text.
        label->setTextFormat(Qt::PlainText);
        setTextColour(label, Qt::black);
        label->adjustSize();
        labels_.insert(int(stub.item), label);
        watchItem(int(stub.item), label);
    }
}

// Item Properties, Item Location and Actions under the stub.
void StubDesignerDialog::buildEditors()
{
    QGroupBox* properties = makeGroupBox(QStringLiteral("GroupBox1"), QStringLiteral("Item Properties"),
                                         QRect(6, 372, 380, 212), this);
    buildItemProperties(properties, 268, QRect(12, 158, 84, 24), QRect(100, 158, 108, 24));

    QGroupBox* location = makeGroupBox(QStringLiteral("GroupBox2"), QStringLiteral("Item Location"),
                                       QRect(392, 372, 300, 212), this);
    buildLocationEditors(location, 110, 90);
    customTextBox_ = makeCheckBox(QStringLiteral("cbCustomText"), QStringLiteral("Display custom stub text"),
                                  QRect(10, 138, 280, 22), location);
    QLabel* note = makeLabel(QStringLiteral("Label15"), QStringLiteral("Note: Drag the red item to adjust location."),
                             QRect(10, 166, 280, 36), location);
    note->setWordWrap(true);
    setTextColour(note, Qt::red);

    QGroupBox* actions =
        makeGroupBox(QStringLiteral("GroupBox3"), QStringLiteral("Actions"), QRect(698, 372, 144, 212), this);
    saveButton_ = makeButton(QStringLiteral("btnSave"), QStringLiteral("Save"), QRect(12, 24, 120, 27), actions);
    closeButton_ = makeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), QRect(12, 58, 120, 27), actions);
    makeButton(QStringLiteral("btnHelp"), QStringLiteral("Help"), QRect(12, 92, 120, 27), actions);
}

void StubDesignerDialog::connectEditors()
{
    connectSharedEditors();
    auto guard = [](auto fn) { return [fn] { runGuarded(fn); }; };
    // Boxes and edits report changes made by code too; the handlers then
    // write back what the code showed.
    connect(customTextBox_, &QCheckBox::toggled, this, guard([this] { showCustomText(); }));
    connect(itemTextEdit_, &QLineEdit::textChanged, this, guard([this] { applyItemText(); }));
    connect(xEndSpin_, &FloatSpinEdit::edited, this, guard([this] { applyEnd(xEndSpin_, &DesignerItem::xEndPos); }));
    connect(yEndSpin_, &FloatSpinEdit::edited, this, guard([this] { applyEnd(yEndSpin_, &DesignerItem::yEndPos); }));
}

// --- loading -----------------------------------------------------------------------

void StubDesignerDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading happens only on the first show. A later show after hiding keeps the edits held in
    // items_ instead of reading the rows again over them.
    if (!shown_) {
        shown_ = true;
        runGuarded([this] { loadItems(); });
    }
}

void StubDesignerDialog::loadItems()
{
    // Replaces every record held so far with the rows read for the current account.
    items_ = readDesignItems(session_.currentAccountPath(), stubRowsSql());
    for (const DesignerItem& record : items_) {
        QLabel* label = itemControl(record.id);
        // Handled before the placement check, so the box and the label's visibility follow the row
        // even when its position cannot be read.
        if (LayoutItem(record.id) == LayoutItem::StubCustomText) {
            // Only the text "1" shows the custom text; an empty value or any other value hides it.
            const bool shown = record.display == QLatin1String("1");
            customTextBox_->setChecked(shown);
            label->setVisible(shown);
        }
        // A row that cannot be placed leaves its label where the form has it.
        if (!label || !unreadableColumns(record, true).isEmpty())
            continue;
        // The dereferences rely on unreadableColumns having found every column of this record
        // readable.
        label->move(inchesToPixels(*inchesOf(record.xPos), pixelsPerInch()),
                    inchesToPixels(*inchesOf(record.yPos), pixelsPerInch()));
        applyRowFont(label, record.fldFontName, *wholeNumberOf(record.fldFontSize), record.fldFontType);
    }
    orderItemsForTab();
    disableEditors();
    const QStringList unplaced = unplacedLines(session_.currentAccountPath(), true);
    if (!unplaced.isEmpty())
        prompts().showMessage(unplacedMessage(unplaced));
}

// --- selection -----------------------------------------------------------------------

void StubDesignerDialog::fillEditors(DesignerItem record)
{
    fillSharedEditors(record);
    xEndSpin_->setExactValue(inchesOf(record.xEndPos).value_or(0));
    yEndSpin_->setExactValue(inchesOf(record.yEndPos).value_or(0));
}

void StubDesignerDialog::resetItemColours()
{
    // Every stub label goes back to black, clearing the red that marks the item being dragged.
    for (QLabel* label : std::as_const(labels_))
        setTextColour(label, Qt::black);
}

// --- editors -------------------------------------------------------------------------

void StubDesignerDialog::showCustomText()
{
    const bool shown = customTextBox_->isChecked();
    itemControl(LayoutItem::StubCustomText)->setVisible(shown);
    // With no custom text row the index is -1. The label still shows or hides, but no record holds
    // the choice.
    const int index = indexOfItem(int(LayoutItem::StubCustomText));
    if (index >= 0)
        items_[index].display = shown ? QStringLiteral("1") : QStringLiteral("0");
}

void StubDesignerDialog::applyItemText()
{
    DesignerItem* record = selectedRecord();
    if (!record)
        return;
    // Only the custom text label shows what is typed. The other labels keep their captions, and
    // their text goes only to the record.
    if (LayoutItem(record->id) == LayoutItem::StubCustomText) {
        itemControl(LayoutItem::StubCustomText)->setText(itemTextEdit_->text());
        itemControl(LayoutItem::StubCustomText)->adjustSize();
    }
    record->fldText = itemTextEdit_->text();
}

// A stub item is drawn as a text: its end positions move nothing on screen,
// but an end the user sets is what Save stores.
void StubDesignerDialog::applyEnd(const FloatSpinEdit* editor, QString DesignerItem::*field)
{
    // A non-number leaves the record's previous end as it was. A number is stored as the text
    // shown, not reformatted.
    DesignerItem* record = selectedRecord();
    // Only a number is a position (see the X and Y editors).
    if (record && inchesOf(editor->shownText()))
        record->*field = editor->shownText();
}

} // namespace penvora
