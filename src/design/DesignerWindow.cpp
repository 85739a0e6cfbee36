/*
 * Builds and drives a check-layout designer dialog: the shared item editors in two group boxes,
 * selecting an item with a mouse press, dragging it, and writing editor changes back into the
 * selected row of Infos. A watched item widget's mouse events reach eventFilter, which passes
 * presses, moves and releases to ItemMouseDown, ItemMouseMove and ItemMouseUp. drag_.Index names
 * the selected row and drag_.IsMouseDown marks a press in progress. Each editor handler finds the
 * row through selected() and changes both the item widget and the row's text columns. Save first
 * applies pending typing, then writes Infos to the account's database.
 */
#include "design/DesignerWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "design/DesignWidgets.h"
#include "design/FloatSpinEdit.h"
#include "platform/ErrorBoundary.h"
#include "platform/FormWidgets.h"
#include "platform/Prompts.h"
#include "store/DataModule.h"

namespace penvora {

// dm_ is held by reference, so the data module must outlive the window.
DesignerWindow::DesignerWindow(TDataModule1& dm, SpinRange xRange, SpinRange yRange, QWidget* parent)
    : QDialog(parent), dm_(dm), xRange_(xRange), yRange_(yRange)
{
}

// --- the form ----------------------------------------------------------------

void DesignerWindow::buildItemProperties(int fieldWidth, const QRect& styleLabel, const QRect& styleCombo)
{
    // The box starts checked; resetSharedEditors sets it from each selected row.
    CheckBox1 = MakeCheckBox(QStringLiteral("CheckBox1"), QString(), QRect(100, 24, 24, 22), GroupBox1);
    CheckBox1->setChecked(true);
    MakeBuddy(QStringLiteral("Label8"), QStringLiteral("Visible"), QRect(12, 24, 84, 22), CheckBox1, GroupBox1);
    EdtItemName = MakeEdit(QStringLiteral("EdtItemName"), QRect(100, 50, fieldWidth, 22), GroupBox1);
    MakeBuddy(QStringLiteral("Label9"), QStringLiteral("Item Name"), QRect(12, 50, 84, 22), EdtItemName, GroupBox1);
    EdtItemText = MakeEdit(QStringLiteral("EdtItemText"), QRect(100, 76, fieldWidth, 22), GroupBox1);
    MakeBuddy(QStringLiteral("Label10"), QStringLiteral("Item Text"), QRect(12, 76, 84, 22), EdtItemText, GroupBox1);
    cmbFontName = MakeCombo(QStringLiteral("cmbFontName"), {}, QRect(100, 102, fieldWidth, 24), GroupBox1);
    MakeBuddy(QStringLiteral("Label11"), QStringLiteral("Font Name"), QRect(12, 102, 84, 24), cmbFontName, GroupBox1);
    cmbFontSize = MakeCombo(QStringLiteral("cmbFontSize"),
                            {QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                             QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                             QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"),
                             QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("30")},
                            QRect(100, 130, 80, 24), GroupBox1);
    // Nine is what the size box shows before any item is selected.
    SetComboText(cmbFontSize, QStringLiteral("9"));
    MakeBuddy(QStringLiteral("Label12"), QStringLiteral("Font Size"), QRect(12, 130, 84, 24), cmbFontSize, GroupBox1);
    // The list order fixes the index cmbFontStyleChange stores: Regular 0, Bold 1, Italic 2. These
    // match the codes fontStyleText reads back.
    cmbFontStyle = MakeCombo(QStringLiteral("cmbFontStyle"),
                             {QStringLiteral("Regular"), QStringLiteral("Bold"), QStringLiteral("Italic")}, styleCombo,
                             GroupBox1);
    MakeBuddy(QStringLiteral("Label13"), QStringLiteral("Font Style"), styleLabel, cmbFontStyle, GroupBox1);
}

void DesignerWindow::buildLocationEditors(int fieldLeft, int fieldWidth)
{
    // Each editor is 24 pixels high, and its caption fills from x 10 to two pixels short of
    // fieldLeft; for example, a fieldLeft of 90 gives captions 78 wide.
    auto spin = [&](FloatSpinEdit*& fse, const char* name, const char* caption, const char* labelName, int top,
                    SpinRange range) {
        fse = new FloatSpinEdit(range.min, range.max, GroupBox2);
        fse->setObjectName(QString::fromLatin1(name));
        fse->setGeometry(fieldLeft, top, fieldWidth, 24);
        MakeBuddy(QString::fromLatin1(labelName), QString::fromLatin1(caption), QRect(10, top, fieldLeft - 12, 24),
                  fse, GroupBox2);
    };
    // Rows are 28 pixels apart from a top of 22. The end editors reuse the X and Y ranges, so an
    // end is limited in the same way as a start.
    spin(fse_x, "fse_x", "X Postion", "Label2", 22, xRange_);
    spin(fse_y, "fse_y", "Y Postion", "Label3", 50, yRange_);
    spin(fse_end_x, "fse_end_x", "X End Postion", "Label4", 78, xRange_);
    spin(fse_end_y, "fse_end_y", "Y End Postion", "Label5", 106, yRange_);
}

void DesignerWindow::connectSharedEditors()
{
    // Each handler runs inside Guarded, as the mouse handlers in eventFilter do.
    auto guard = [](auto fn) { return [fn] { Guarded(fn); }; };
    connect(btnSave, &QPushButton::clicked, this, guard([this] { btnSaveClick(); }));
    connect(btnClose, &QPushButton::clicked, this, guard([this] { btnCloseClick(); }));
    // The toolkit's boxes report a change made by code too; the handlers then
    // repeat what the code set.
    connect(CheckBox1, &QCheckBox::toggled, this, guard([this] { CheckBox1Click(); }));
    connect(cmbFontName, &QComboBox::currentTextChanged, this, guard([this] { cmbFontNameChange(); }));
    connect(cmbFontSize, &QComboBox::currentTextChanged, this, guard([this] { cmbFontSizeChange(); }));
    connect(cmbFontStyle, &QComboBox::currentTextChanged, this, guard([this] { cmbFontStyleChange(); }));
    connect(fse_x, &FloatSpinEdit::Changed, this, guard([this] { fse_xChange(); }));
    connect(fse_y, &FloatSpinEdit::Changed, this, guard([this] { fse_yChange(); }));
}

void DesignerWindow::fillFontNames()
{
    // Blocking signals keeps the added names from reaching cmbFontNameChange, which would
    // otherwise write a font name into the selected row.
    QSignalBlocker block(cmbFontName);
    cmbFontName->addItems(FontFamilyNames(QFontDatabase::families()));
    cmbFontName->setEditText(QString());
}

// This is the state with nothing selected: all ten item editors are off, while Save and Close are
// left as they are.
void DesignerWindow::InitFrmPos()
{
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, EdtItemName, EdtItemText, cmbFontName, cmbFontSize,
                                                      cmbFontStyle, fse_x, fse_y, fse_end_x, fse_end_y})
        w->setEnabled(false);
}

// --- selection -------------------------------------------------------------------

TInfoRecord* DesignerWindow::selected()
{
    // A drag_.Index below zero, or one past the end of Infos, means no row is selected.
    if (drag_.Index < 0 || drag_.Index >= Infos.size())
        return nullptr;
    return &Infos[drag_.Index];
}

double DesignerWindow::inchesOr(const QString& text, int pixels)
{
    return InchesOf(text).value_or(XPointToMM(pixels, DesignPixelsPerInch()));
}

void DesignerWindow::resetSharedEditors(const TInfoRecord& r)
{
    // The type is compared in lower case, so "Text" and "TEXT" both open the text editor.
    const QString t = r.FldType.toLower();
    const QWidget* w = itemWidget(r.ID);
    // An item without a widget gives an empty rectangle, so a stored position that is not a number
    // reads as pixel 0.
    const QRect g = w ? w->geometry() : QRect();

    // Setting these boxes fires their change handlers, which write the same values back into the
    // selected row. That is why ItemMouseDown sets drag_.Index before this runs.
    CheckBox1->setChecked(r.Display == QLatin1String("1"));
    CheckBox1->setEnabled(true);
    EdtItemName->setText(r.FldName);
    // The name is shown but never editable here.
    EdtItemName->setEnabled(false);
    EdtItemText->setText(r.FldText);
    EdtItemText->setEnabled(t == QLatin1String("text"));
    // Only text and regular rows take font changes.
    const bool font = t == QLatin1String("text") || t == QLatin1String("regular");
    SetComboText(cmbFontName, r.FldFontName);
    SetComboText(cmbFontSize, r.FldFontSize);
    SetComboText(cmbFontStyle, FontStyleText(r.FldFontType));
    cmbFontName->setEnabled(font);
    cmbFontSize->setEnabled(font);
    cmbFontStyle->setEnabled(font);
    fse_x->SetValue(inchesOr(r.XPos, g.left()));
    fse_y->SetValue(inchesOr(r.YPos, g.top()));
    fse_x->setEnabled(true);
    fse_y->setEnabled(true);
    // Only graph and line rows have an end. The end editors are just enabled here; their values
    // are not set by this method.
    const bool ends = t == QLatin1String("graph") || t == QLatin1String("line");
    fse_end_x->setEnabled(ends);
    fse_end_y->setEnabled(ends);
}

// --- dragging --------------------------------------------------------------------

void DesignerWindow::watchItem(int id, QWidget* item)
{
    // The filter lets this window see the item's mouse events before the item does, and itemOf_
    // maps the widget back to its item number.
    item->installEventFilter(this);
    itemOf_.insert(item, id);
}

bool DesignerWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Objects never passed to watchItem fall through to the dialog's default filtering.
    const auto it = itemOf_.constFind(watched);
    if (it == itemOf_.cend())
        return QDialog::eventFilter(watched, event);
    const int id = it.value();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A double-click starts a press just as a single click does.
    case QEvent::MouseButtonDblClick: {
        // Global positions keep the grab offset stable while the item moves under the cursor; see
        // ItemMouseDown.
        const QPoint cursor = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        Guarded([&] { ItemMouseDown(id, cursor); });
        // Returning true consumes the event, so the item widget never acts on it itself.
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint cursor = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        Guarded([&] { ItemMouseMove(cursor); });
        return true;
    }
    case QEvent::MouseButtonRelease:
        Guarded([&] { ItemMouseUp(); });
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void DesignerWindow::ItemMouseDown(int id, const QPoint& cursor)
{
    const int index = GetIndex(id);
    // An item without a row has nothing to select.
    if (index < 0)
        return;
    // What was typed for the item selected so far belongs to that item.
    commitEdits();
    QWidget* w = itemWidget(id);
    // commitEdits has already run against the previous row. drag_.Index must name the new row
    // before ResetEditable, because the change handlers that ResetEditable triggers write into
    // selected().
    drag_.Index = index;
    ResetEditable(Infos[index]);
    drag_.IsMouseDown = true;
    pressedItem_ = id;
    // This is the offset from the item's corner to the cursor. An item at x 100 pressed at global
    // x 600 stores 500, and a move to 650 then puts the item at 150.
    drag_.PosX = cursor.x() - w->x();
    drag_.PosY = cursor.y() - w->y();
    // Labels and lines turn red after every item is reset. A picture is previewed and only reset,
    // so no item stays red.
    switch (*DragFamilyOf(id)) {
    case DragFamily::Label:
        ResetColor();
        SetTextColour(static_cast<QLabel*>(w), Qt::red);
        break;
    case DragFamily::Line:
        ResetColor();
        SetFill(w, Qt::red);
        break;
    case DragFamily::Picture:
        previewPicture(static_cast<QLabel*>(w));
        ResetColor();
        break;
    }
}

void DesignerWindow::ItemMouseMove(const QPoint& cursor)
{
    // Moves without a press in this window are ignored.
    if (!drag_.IsMouseDown)
        return;
    QWidget* w = itemWidget(pressedItem_);
    w->move(cursor.x() - drag_.PosX, cursor.y() - drag_.PosY);
    // The readout limits positions to the editors' ranges; only lines and pictures report an end.
    const DragReadout r =
        ReadoutFor(*DragFamilyOf(pressedItem_), w->geometry(), DesignPixelsPerInch(), xRange_, yRange_);
    fse_x->SetValue(r.x);
    fse_y->SetValue(r.y);
    if (r.hasEnd) {
        fse_end_x->SetValue(r.endX);
        fse_end_y->SetValue(r.endY);
    }
}

void DesignerWindow::ItemMouseUp()
{
    // Only a press in this window starts what a release finishes.
    if (!drag_.IsMouseDown)
        return;
    // The flag is cleared first, so a later move no longer drags the item.
    drag_.IsMouseDown = false;
    itemReleased(pressedItem_);
    // The row takes the editors' texts as shown after the last move, not the raw pixel position.
    // Labels keep their end columns; see applyRelease.
    if (TInfoRecord* r = selected())
        ApplyRelease(*r, *DragFamilyOf(pressedItem_), fse_x->Text(), fse_y->Text(), fse_end_x->Text(),
                     fse_end_y->Text());
}

// --- editors ---------------------------------------------------------------------

void DesignerWindow::CheckBox1Click()
{
    // The item stays in the picture; only the row's flag changes.
    if (TInfoRecord* r = selected())
        r->Display = CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void DesignerWindow::fse_xChange()
{
    TInfoRecord* r = selected();
    if (!r)
        return;
    // The widget moves to the editor's value converted to pixels at the design scale. The row
    // itself changes only when the text parses as a number.
    if (QWidget* w = itemWidget(r->ID))
        w->move(MMToXPoint(fse_x->Value(), DesignPixelsPerInch()), w->y());
    // A field emptied or left at a lone point holds no position: the record
    // keeps its last one.
    if (InchesOf(fse_x->Text()))
        r->XPos = fse_x->Text();
}

void DesignerWindow::fse_yChange()
{
    TInfoRecord* r = selected();
    if (!r)
        return;
    if (QWidget* w = itemWidget(r->ID))
        w->move(w->x(), MMToYPoint(fse_y->Value(), DesignPixelsPerInch()));
    // Same rule as fse_xChange, for the Y column.
    if (InchesOf(fse_y->Text()))
        r->YPos = fse_y->Text();
}

namespace {

// The selected item's label when it shows text in a font; null otherwise.
QLabel* FontLabel(QWidget* item, int id)
{
    // qobject_cast gives null for a widget that is not a label. The family test keeps picture
    // labels from taking a font.
    auto* l = qobject_cast<QLabel*>(item);
    return l && DragFamilyOf(id) == DragFamily::Label ? l : nullptr;
}

} // namespace

void DesignerWindow::cmbFontNameChange()
{
    TInfoRecord* r = selected();
    if (!r)
        return;
    // Only a text label's font changes, but the row stores the name for every item type, including
    // items without a widget.
    if (QLabel* l = FontLabel(itemWidget(r->ID), r->ID)) {
        QFont f = l->font();
        f.setFamily(cmbFontName->currentText());
        l->setFont(f);
        // adjustSize fits the label to its text in the new font.
        l->adjustSize();
    }
    r->FldFontName = cmbFontName->currentText();
}

void DesignerWindow::cmbFontSizeChange()
{
    TInfoRecord* r = selected();
    if (!r)
        return;
    if (QLabel* l = FontLabel(itemWidget(r->ID), r->ID)) {
        // A size that is not above zero leaves the label's size unchanged, though the row still
        // stores the typed text.
        const int size = StrToInt(cmbFontSize->currentText());
        QFont f = l->font();
        if (size > 0)
            f.setPointSize(size);
        l->setFont(f);
        l->adjustSize();
    }
    r->FldFontSize = cmbFontSize->currentText();
}

void DesignerWindow::cmbFontStyleChange()
{
    TInfoRecord* r = selected();
    if (!r)
        return;
    // Text not in the list gives index -1, which means neither bold nor italic and stores "-1".
    // Choosing Italic gives index 2, stored as "2", which fontStyleText reads back as Italic.
    const int index = cmbFontStyle->findText(cmbFontStyle->currentText());
    if (QLabel* l = FontLabel(itemWidget(r->ID), r->ID)) {
        QFont f = l->font();
        f.setBold(index == 1);
        f.setItalic(index == 2);
        l->setFont(f);
        l->adjustSize();
    }
    r->FldFontType = QString::number(index);
}

// --- actions ---------------------------------------------------------------------

void DesignerWindow::btnSaveClick()
{
    // Without this, typing not yet applied would be missing from the save.
    commitEdits();
    SaveInfos(dm_.CurrentAccountPath(), Infos);
    prompts().ShowMessage(QStringLiteral("The database updated."));
}

void DesignerWindow::btnCloseClick()
{
    // Closing saves nothing.
    reject();
}

} // namespace penvora
