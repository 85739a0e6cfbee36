/*
 * Shared base of the designer windows. It keeps the layout rows in items_ and maps each picture
 * widget to its item id in itemOf_. The build helpers make the property and location editors.
 * watchItem routes every item's mouse, key and focus events through eventFilter into press, drag,
 * release and select. Selecting an item commits the editors into the previous record, records the
 * new one's index in drag_.index and fills the editors from it. A drag moves the widget and
 * updates the position spins, and the release writes those texts into the record. The editors'
 * handlers write each change to the selected record and its widget, and saveItems stores items_
 * for the current account.
 */
#include "design/DesignerDialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "design/DesignLabels.h"
#include "platform/ErrorBoundary.h"
#include "platform/Prompts.h"
#include "platform/Units.h"
#include "store/AccountSession.h"
#include "store/LayoutItems.h"
#include "store/LayoutRows.h"
#include "widgets/FloatSpinEdit.h"
#include "widgets/FormMakers.h"

namespace penvora {

// Stores the session, scale and spin ranges only; no widget is built here.
DesignerDialog::DesignerDialog(AccountSession& session, int pixelsPerInch, SpinRange xRange, SpinRange yRange,
                               QWidget* parent)
    : QDialog(parent), session_(session), pixelsPerInch_(pixelsPerInch), xRange_(xRange), yRange_(yRange)
{
}

// --- the form ----------------------------------------------------------------

void DesignerDialog::buildItemProperties(QGroupBox* box, int fieldWidth, const QRect& styleLabel,
                                         const QRect& styleCombo)
{
    // The check box has no caption of its own; its buddy label supplies both the visible text and
    // the accessible name.
    visibleBox_ = makeCheckBox(QStringLiteral("CheckBox1"), QString(), QRect(100, 24, 24, 22), box);
    visibleBox_->setChecked(true);
    makeBuddy(QStringLiteral("Label8"), QStringLiteral("Visible"), QRect(12, 24, 84, 22), visibleBox_, box);
    itemNameEdit_ = makeEdit(QStringLiteral("EdtItemName"), QRect(100, 50, fieldWidth, 22), box);
    makeBuddy(QStringLiteral("Label9"), QStringLiteral("Item Name"), QRect(12, 50, 84, 22), itemNameEdit_, box);
    itemTextEdit_ = makeEdit(QStringLiteral("EdtItemText"), QRect(100, 76, fieldWidth, 22), box);
    makeBuddy(QStringLiteral("Label10"), QStringLiteral("Item Text"), QRect(12, 76, 84, 22), itemTextEdit_, box);
    fontNameCombo_ = makeCombo(QStringLiteral("cmbFontName"), {}, QRect(100, 102, fieldWidth, 24), box);
    makeBuddy(QStringLiteral("Label11"), QStringLiteral("Font Name"), QRect(12, 102, 84, 24), fontNameCombo_, box);
    fontSizeCombo_ = makeCombo(QStringLiteral("cmbFontSize"),
                            {QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                             QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                             QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"),
                             QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("30")},
                               QRect(100, 130, 80, 24), box);
    // Set through setComboText, so the starting "9" runs no handler.
    setComboText(fontSizeCombo_, QStringLiteral("9"));
    // The validator limits typed sizes to kMinFontSize through kMaxFontSize; picking a listed item
    // is not affected.
    fontSizeCombo_->setValidator(new QIntValidator(kMinFontSize, kMaxFontSize, fontSizeCombo_));
    makeBuddy(QStringLiteral("Label12"), QStringLiteral("Font Size"), QRect(12, 130, 84, 24), fontSizeCombo_, box);
    fontStyleCombo_ = makeCombo(QStringLiteral("cmbFontStyle"),
                                {QStringLiteral("Regular"), QStringLiteral("Bold"), QStringLiteral("Italic")},
                                styleCombo, box);
    makeBuddy(QStringLiteral("Label13"), QStringLiteral("Font Style"), styleLabel, fontStyleCombo_, box);
}

void DesignerDialog::buildLocationEditors(QGroupBox* box, int fieldLeft, int fieldWidth)
{
    // Each label runs from x=10 to 2 px short of the field: with fieldLeft 100 it is 88 px wide.
    // Rows are 28 px apart.
    auto spin = [&](const char* name, const char* caption, const char* labelName, int top, SpinRange range) {
        auto* editor = new FloatSpinEdit(range.min, range.max, box);
        editor->setObjectName(QString::fromLatin1(name));
        editor->setGeometry(fieldLeft, top, fieldWidth, 24);
        makeBuddy(QString::fromLatin1(labelName), QString::fromLatin1(caption), QRect(10, top, fieldLeft - 12, 24),
                  editor, box);
        return editor;
    };
    // The start and end spins of an axis share one range: x with xRange_, y with yRange_.
    xPositionSpin_ = spin("fse_x", "X Postion", "Label2", 22, xRange_);
    yPositionSpin_ = spin("fse_y", "Y Postion", "Label3", 50, yRange_);
    xEndSpin_ = spin("fse_end_x", "X End Postion", "Label4", 78, xRange_);
    yEndSpin_ = spin("fse_end_y", "Y End Postion", "Label5", 106, yRange_);
}

void DesignerDialog::connectSharedEditors()
{
    // Each handler is copied into a lambda that runs it inside runGuarded.
    auto guard = [](auto fn) { return [fn] { runGuarded(fn); }; };
    connect(saveButton_, &QPushButton::clicked, this, guard([this] { saveItems(); }));
    connect(closeButton_, &QPushButton::clicked, this, guard([this] { reject(); }));
    // The toolkit's boxes report a change made by code too; the handlers then
    // repeat what the code set.
    connect(visibleBox_, &QCheckBox::toggled, this, guard([this] { applyVisible(); }));
    connect(fontNameCombo_, &QComboBox::currentTextChanged, this, guard([this] { applyFontName(); }));
    connect(fontSizeCombo_, &QComboBox::currentTextChanged, this, guard([this] { applyFontSize(); }));
    connect(fontStyleCombo_, &QComboBox::currentTextChanged, this, guard([this] { applyFontStyle(); }));
    // No handler is connected for the end spins; they only take values from selection and
    // dragging.
    connect(xPositionSpin_, &FloatSpinEdit::edited, this, guard([this] { applyXPosition(); }));
    connect(yPositionSpin_, &FloatSpinEdit::edited, this, guard([this] { applyYPosition(); }));
}

void DesignerDialog::fillFontNames()
{
    // Adding the names to an empty combo would select the first name and fire applyFontName, so
    // signals are blocked and the text is then cleared until an item is selected.
    QSignalBlocker block(fontNameCombo_);
    fontNameCombo_->addItems(fontFamilyNames(QFontDatabase::families()));
    fontNameCombo_->setEditText(QString());
}

void DesignerDialog::disableEditors()
{
    // All editors stay disabled until a selection fills them and enables those that fit its type.
    for (QWidget* editor : std::initializer_list<QWidget*>{visibleBox_, itemNameEdit_, itemTextEdit_, fontNameCombo_,
                                                           fontSizeCombo_, fontStyleCombo_, xPositionSpin_,
                                                           yPositionSpin_, xEndSpin_, yEndSpin_})
        editor->setEnabled(false);
}

// --- selection -------------------------------------------------------------------

DesignerItem* DesignerDialog::selectedRecord()
{
    // Guards against no selection (a negative index) and against an index beyond items_.
    if (drag_.index < 0 || drag_.index >= items_.size())
        return nullptr;
    return &items_[drag_.index];
}

double DesignerDialog::inchesOr(const QString& text, int pixels) const
{
    // Uses the record's text when it holds an inch value, otherwise the widget's pixel position
    // converted at this dialog's pixels per inch.
    return inchesOf(text).value_or(pixelsToInches(pixels, pixelsPerInch()));
}

void DesignerDialog::fillSharedEditors(const DesignerItem& record)
{
    // Compared in lower case, so "Text" and "TEXT" both count as text.
    const QString type = record.fldType.toLower();
    const QWidget* control = itemWidget(record.id);
    // With no widget, the empty QRect gives 0 as the fallback position.
    const QRect geometry = control ? control->geometry() : QRect();

    visibleBox_->setChecked(record.display == QLatin1String("1"));
    visibleBox_->setEnabled(true);
    itemNameEdit_->setText(record.fldName);
    // The name is shown but can never be edited.
    itemNameEdit_->setEnabled(false);
    itemTextEdit_->setText(record.fldText);
    // Text is editable only for text items; the font editors are enabled for text and regular
    // items, and the end spins for graph and line items.
    itemTextEdit_->setEnabled(type == QLatin1String("text"));
    const bool font = type == QLatin1String("text") || type == QLatin1String("regular");
    setComboText(fontNameCombo_, record.fldFontName);
    setComboText(fontSizeCombo_, record.fldFontSize);
    setComboText(fontStyleCombo_, fontStyleText(record.fldFontType));
    fontNameCombo_->setEnabled(font);
    fontSizeCombo_->setEnabled(font);
    fontStyleCombo_->setEnabled(font);
    xPositionSpin_->setExactValue(inchesOr(record.xPos, geometry.left()));
    yPositionSpin_->setExactValue(inchesOr(record.yPos, geometry.top()));
    xPositionSpin_->setEnabled(true);
    yPositionSpin_->setEnabled(true);
    const bool ends = type == QLatin1String("graph") || type == QLatin1String("line");
    xEndSpin_->setEnabled(ends);
    yEndSpin_->setEnabled(ends);
}

// --- dragging --------------------------------------------------------------------

void DesignerDialog::watchItem(int id, QWidget* item)
{
    // Tab stops on every item and Space or Return selects it, as a press
    // does; the spin edits then move it, where the mouse would drag it.
    item->setFocusPolicy(Qt::TabFocus);
    // A screen reader names an item as the item table does ("Amount",
    // "Logo"), not by the text it shows.
    if (const LayoutItemInfo* info = layoutItemInfo(id))
        item->setAccessibleName(QString::fromLatin1(info->name));
    // From here on, the item's mouse, key and focus events pass through eventFilter first.
    item->installEventFilter(this);
    itemOf_.insert(item, id);
}

void DesignerDialog::orderItemsForTab()
{
    // Collects each item's id and geometry, sorts by id, and takes readingOrder's list. Each id is
    // chained to the next: order [3, 1, 2] gives Tab from 3 to 1, then from 1 to 2.
    QList<PlacedItem> placed;
    for (auto it = itemOf_.cbegin(); it != itemOf_.cend(); ++it)
        placed << PlacedItem{it.value(), static_cast<const QWidget*>(it.key())->geometry()};
    // Item numbers first: the order of items on one place does not hang on
    // the hash.
    std::sort(placed.begin(), placed.end(), [](const PlacedItem& a, const PlacedItem& b) { return a.id < b.id; });
    const QList<int> order = readingOrder(placed);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(itemWidget(order[i - 1]), itemWidget(order[i]));
}

bool DesignerDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Events of widgets that are not items go to the base filter unchanged.
    const auto it = itemOf_.constFind(watched);
    if (it == itemOf_.cend())
        return QDialog::eventFilter(watched, event);
    const int id = it.value();
    switch (event->type()) {
    // A double-click starts a press just as a single one does; returning true keeps every mouse
    // event from the item widget itself.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // Global coordinates are used because the widget moves under the cursor, which would shift
        // any position relative to the widget.
        const QPoint cursor = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        runGuarded([&] { pressItem(id, cursor); });
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint cursor = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        runGuarded([&] { dragItem(cursor); });
        return true;
    }
    case QEvent::MouseButtonRelease:
        runGuarded([&] { releaseItem(); });
        return true;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Space, Return and keypad Enter select. The keypad modifier is ignored, but any other
        // modifier, as in Shift+Space, passes the key on.
        const bool select = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!select || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QDialog::eventFilter(watched, event);
        // A held key is consumed but selects only once, on its first press.
        if (!key->isAutoRepeat())
            runGuarded([&] { selectItem(id); });
        return true;
    }
    case QEvent::FocusIn:
        // Items draw no focus of their own: a frame round the one Tab is on.
        if (!focusFrame_)
            focusFrame_ = new QFocusFrame(this);
        // One frame is created on first focus and then moved between items.
        focusFrame_->setWidget(static_cast<QWidget*>(watched));
        // Returning false lets the item receive its own focus change.
        return false;
    case QEvent::FocusOut:
        if (focusFrame_)
            focusFrame_->setWidget(nullptr);
        return false;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void DesignerDialog::pressItem(int id, const QPoint& cursor)
{
    // A drag starts only when the item has a row to select.
    if (!selectItem(id))
        return;
    const QWidget* control = itemWidget(id);
    drag_.isMouseDown = true;
    pressedItem_ = id;
    // The grab offset keeps the cursor's place on the item: a press at global x 500 on an item at
    // x 100 gives 400, so moving the cursor to 520 moves the item to 120.
    drag_.grabX = cursor.x() - control->x();
    drag_.grabY = cursor.y() - control->y();
}

bool DesignerDialog::selectItem(int id)
{
    const int index = indexOfItem(id);
    // An item without a row has nothing to select.
    if (index < 0)
        return false;
    // What was typed for the item selected so far belongs to that item.
    commitEdits();
    QWidget* control = itemWidget(id);
    drag_.index = index;
    fillEditors(items_[index]);
    // Assumes dragFamilyOf gives a family for any id that has a row.
    switch (*dragFamilyOf(id)) {
    case DragFamily::Label:
        resetItemColours();
        setTextColour(static_cast<QLabel*>(control), Qt::red);
        break;
    case DragFamily::Line:
        resetItemColours();
        setFill(control, Qt::red);
        break;
    case DragFamily::Picture:
        // A picture is previewed and the other items are reset, but it is not coloured red.
        previewPicture(static_cast<QLabel*>(control));
        resetItemColours();
        break;
    }
    return true;
}

void DesignerDialog::dragItem(const QPoint& cursor)
{
    if (!drag_.isMouseDown)
        return;
    QWidget* control = itemWidget(pressedItem_);
    control->move(cursor.x() - drag_.grabX, cursor.y() - drag_.grabY);
    // The end spins change only when the family's readout has an end.
    const DragReadout readout =
        readoutFor(*dragFamilyOf(pressedItem_), control->geometry(), pixelsPerInch(), xRange_, yRange_);
    xPositionSpin_->setExactValue(readout.x);
    yPositionSpin_->setExactValue(readout.y);
    if (readout.hasEnd) {
        xEndSpin_->setExactValue(readout.endX);
        yEndSpin_->setExactValue(readout.endY);
    }
}

void DesignerDialog::releaseItem()
{
    // Only a press in this window starts what a release finishes.
    if (!drag_.isMouseDown)
        return;
    drag_.isMouseDown = false;
    // itemReleased runs first; applyRelease then stores the four spins' shown texts in the record.
    itemReleased(pressedItem_);
    if (DesignerItem* record = selectedRecord())
        applyRelease(*record, *dragFamilyOf(pressedItem_), xPositionSpin_->shownText(), yPositionSpin_->shownText(),
                     xEndSpin_->shownText(), yEndSpin_->shownText());
}

// --- editors ---------------------------------------------------------------------

void DesignerDialog::applyVisible()
{
    // The item stays in the picture; only the row's flag changes.
    if (DesignerItem* record = selectedRecord())
        record->display = visibleBox_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void DesignerDialog::applyXPosition()
{
    DesignerItem* record = selectedRecord();
    if (!record)
        return;
    // The widget follows the spin's exact value even when the shown text holds no position.
    if (QWidget* control = itemWidget(record->id))
        control->move(inchesToPixels(xPositionSpin_->exactValue(), pixelsPerInch()), control->y());
    // A field emptied or left at a lone point holds no position: the record
    // keeps its last one.
    if (inchesOf(xPositionSpin_->shownText()))
        record->xPos = xPositionSpin_->shownText();
}

void DesignerDialog::applyYPosition()
{
    DesignerItem* record = selectedRecord();
    if (!record)
        return;
    if (QWidget* control = itemWidget(record->id))
        control->move(control->x(), inchesToPixels(yPositionSpin_->exactValue(), pixelsPerInch()));
    if (inchesOf(yPositionSpin_->shownText()))
        record->yPos = yPositionSpin_->shownText();
}

namespace {

// The selected item's label when it shows text in a font; null otherwise.
QLabel* fontLabel(QWidget* item, int id)
{
    // Null for a widget that is not a label, and for any id whose family is not Label or that has
    // no family.
    auto* label = qobject_cast<QLabel*>(item);
    return label && dragFamilyOf(id) == DragFamily::Label ? label : nullptr;
}

} // namespace

void DesignerDialog::applyFontName()
{
    DesignerItem* record = selectedRecord();
    if (!record)
        return;
    if (QLabel* label = fontLabel(itemWidget(record->id), record->id)) {
        QFont font = label->font();
        font.setFamily(fontNameCombo_->currentText());
        label->setFont(font);
        label->adjustSize();
    }
    // The row takes the name even for items with no font label.
    record->fldFontName = fontNameCombo_->currentText();
}

void DesignerDialog::applyFontSize()
{
    DesignerItem* record = selectedRecord();
    if (!record)
        return;
    if (QLabel* label = fontLabel(itemWidget(record->id), record->id)) {
        // A size outside the item's allowed range leaves the label's size unchanged, yet the row
        // still stores the typed text.
        const int size = wholeNumber(fontSizeCombo_->currentText());
        QFont font = label->font();
        // A size from the file outside the box's range is shown, never drawn.
        if (inLayoutRange(record->id, LayoutNumber::FontSize, size))
            font.setPointSize(size);
        label->setFont(font);
        label->adjustSize();
    }
    record->fldFontSize = fontSizeCombo_->currentText();
}

void DesignerDialog::applyFontStyle()
{
    DesignerItem* record = selectedRecord();
    if (!record)
        return;
    // The style index follows the list: Regular 0, Bold 1, Italic 2. A typed style not in the list
    // gives -1, so the label is neither bold nor italic and the row stores "-1".
    const int index = fontStyleCombo_->findText(fontStyleCombo_->currentText());
    if (QLabel* label = fontLabel(itemWidget(record->id), record->id)) {
        QFont font = label->font();
        font.setBold(index == 1);
        font.setItalic(index == 2);
        label->setFont(font);
        label->adjustSize();
    }
    record->fldFontType = QString::number(index);
}

// --- actions ---------------------------------------------------------------------

void DesignerDialog::saveItems()
{
    // Typing not yet committed is moved into items_ before the rows are saved.
    commitEdits();
    saveDesignItems(session_.currentAccountPath(), items_);
    // The message appears only after saveDesignItems has returned.
    prompts().showMessage(QStringLiteral("The database updated."));
}

} // namespace penvora
