#include "design/DesignerDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "design/DesignLabels.h"
#include "widgets/FloatSpinEdit.h"
#include "platform/ErrorBoundary.h"
#include "widgets/FormMakers.h"
#include "platform/Prompts.h"
#include "store/AccountSession.h"

namespace penvora {

DesignerDialog::DesignerDialog(AccountSession& session, int pixelsPerInch, SpinRange xRange, SpinRange yRange,
                               QWidget* parent)
    : QDialog(parent), session_(session), pixelsPerInch_(pixelsPerInch), xRange_(xRange), yRange_(yRange)
{
}

// --- the form ----------------------------------------------------------------

void DesignerDialog::buildItemProperties(int fieldWidth, const QRect& styleLabel, const QRect& styleCombo)
{
    CheckBox1 = makeCheckBox(QStringLiteral("CheckBox1"), QString(), QRect(100, 24, 24, 22), GroupBox1);
    CheckBox1->setChecked(true);
    makeBuddy(QStringLiteral("Label8"), QStringLiteral("Visible"), QRect(12, 24, 84, 22), CheckBox1, GroupBox1);
    EdtItemName = makeEdit(QStringLiteral("EdtItemName"), QRect(100, 50, fieldWidth, 22), GroupBox1);
    makeBuddy(QStringLiteral("Label9"), QStringLiteral("Item Name"), QRect(12, 50, 84, 22), EdtItemName, GroupBox1);
    EdtItemText = makeEdit(QStringLiteral("EdtItemText"), QRect(100, 76, fieldWidth, 22), GroupBox1);
    makeBuddy(QStringLiteral("Label10"), QStringLiteral("Item Text"), QRect(12, 76, 84, 22), EdtItemText, GroupBox1);
    cmbFontName = makeCombo(QStringLiteral("cmbFontName"), {}, QRect(100, 102, fieldWidth, 24), GroupBox1);
    makeBuddy(QStringLiteral("Label11"), QStringLiteral("Font Name"), QRect(12, 102, 84, 24), cmbFontName, GroupBox1);
    cmbFontSize = makeCombo(QStringLiteral("cmbFontSize"),
                            {QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                             QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                             QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"),
                             QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("30")},
                            QRect(100, 130, 80, 24), GroupBox1);
    setComboText(cmbFontSize, QStringLiteral("9"));
    makeBuddy(QStringLiteral("Label12"), QStringLiteral("Font Size"), QRect(12, 130, 84, 24), cmbFontSize, GroupBox1);
    cmbFontStyle = makeCombo(QStringLiteral("cmbFontStyle"),
                             {QStringLiteral("Regular"), QStringLiteral("Bold"), QStringLiteral("Italic")}, styleCombo,
                             GroupBox1);
    makeBuddy(QStringLiteral("Label13"), QStringLiteral("Font Style"), styleLabel, cmbFontStyle, GroupBox1);
}

void DesignerDialog::buildLocationEditors(int fieldLeft, int fieldWidth)
{
    auto spin = [&](FloatSpinEdit*& fse, const char* name, const char* caption, const char* labelName, int top,
                    SpinRange range) {
        fse = new FloatSpinEdit(range.min, range.max, GroupBox2);
        fse->setObjectName(QString::fromLatin1(name));
        fse->setGeometry(fieldLeft, top, fieldWidth, 24);
        makeBuddy(QString::fromLatin1(labelName), QString::fromLatin1(caption), QRect(10, top, fieldLeft - 12, 24),
                  fse, GroupBox2);
    };
    spin(fse_x, "fse_x", "X Postion", "Label2", 22, xRange_);
    spin(fse_y, "fse_y", "Y Postion", "Label3", 50, yRange_);
    spin(fse_end_x, "fse_end_x", "X End Postion", "Label4", 78, xRange_);
    spin(fse_end_y, "fse_end_y", "Y End Postion", "Label5", 106, yRange_);
}

void DesignerDialog::connectSharedEditors()
{
    auto guard = [](auto fn) { return [fn] { runGuarded(fn); }; };
    connect(btnSave, &QPushButton::clicked, this, guard([this] { btnSaveClick(); }));
    connect(btnClose, &QPushButton::clicked, this, guard([this] { btnCloseClick(); }));
    // The toolkit's boxes report a change made by code too; the handlers then
    // repeat what the code set.
    connect(CheckBox1, &QCheckBox::toggled, this, guard([this] { CheckBox1Click(); }));
    connect(cmbFontName, &QComboBox::currentTextChanged, this, guard([this] { cmbFontNameChange(); }));
    connect(cmbFontSize, &QComboBox::currentTextChanged, this, guard([this] { cmbFontSizeChange(); }));
    connect(cmbFontStyle, &QComboBox::currentTextChanged, this, guard([this] { cmbFontStyleChange(); }));
    connect(fse_x, &FloatSpinEdit::edited, this, guard([this] { fse_xChange(); }));
    connect(fse_y, &FloatSpinEdit::edited, this, guard([this] { fse_yChange(); }));
}

void DesignerDialog::fillFontNames()
{
    QSignalBlocker block(cmbFontName);
    cmbFontName->addItems(fontFamilyNames(QFontDatabase::families()));
    cmbFontName->setEditText(QString());
}

void DesignerDialog::initFrmPos()
{
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, EdtItemName, EdtItemText, cmbFontName, cmbFontSize,
                                                      cmbFontStyle, fse_x, fse_y, fse_end_x, fse_end_y})
        w->setEnabled(false);
}

// --- selection -------------------------------------------------------------------

DesignerItem* DesignerDialog::selected()
{
    if (drag_.index < 0 || drag_.index >= items.size())
        return nullptr;
    return &items[drag_.index];
}

double DesignerDialog::inchesOr(const QString& text, int pixels) const
{
    return inchesOf(text).value_or(pixelsToInchesX(pixels, pixelsPerInch()));
}

void DesignerDialog::resetSharedEditors(const DesignerItem& r)
{
    const QString t = r.fldType.toLower();
    const QWidget* w = itemWidget(r.id);
    const QRect g = w ? w->geometry() : QRect();

    CheckBox1->setChecked(r.display == QLatin1String("1"));
    CheckBox1->setEnabled(true);
    EdtItemName->setText(r.fldName);
    EdtItemName->setEnabled(false);
    EdtItemText->setText(r.fldText);
    EdtItemText->setEnabled(t == QLatin1String("text"));
    const bool font = t == QLatin1String("text") || t == QLatin1String("regular");
    setComboText(cmbFontName, r.fldFontName);
    setComboText(cmbFontSize, r.fldFontSize);
    setComboText(cmbFontStyle, fontStyleText(r.fldFontType));
    cmbFontName->setEnabled(font);
    cmbFontSize->setEnabled(font);
    cmbFontStyle->setEnabled(font);
    fse_x->setExactValue(inchesOr(r.xPos, g.left()));
    fse_y->setExactValue(inchesOr(r.yPos, g.top()));
    fse_x->setEnabled(true);
    fse_y->setEnabled(true);
    const bool ends = t == QLatin1String("graph") || t == QLatin1String("line");
    fse_end_x->setEnabled(ends);
    fse_end_y->setEnabled(ends);
}

// --- dragging --------------------------------------------------------------------

void DesignerDialog::watchItem(int id, QWidget* item)
{
    item->installEventFilter(this);
    itemOf_.insert(item, id);
}

bool DesignerDialog::eventFilter(QObject* watched, QEvent* event)
{
    const auto it = itemOf_.constFind(watched);
    if (it == itemOf_.cend())
        return QDialog::eventFilter(watched, event);
    const int id = it.value();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const QPoint cursor = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        runGuarded([&] { ItemMouseDown(id, cursor); });
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint cursor = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        runGuarded([&] { ItemMouseMove(cursor); });
        return true;
    }
    case QEvent::MouseButtonRelease:
        runGuarded([&] { ItemMouseUp(); });
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void DesignerDialog::ItemMouseDown(int id, const QPoint& cursor)
{
    const int index = indexOfItem(id);
    // An item without a row has nothing to select.
    if (index < 0)
        return;
    // What was typed for the item selected so far belongs to that item.
    commitEdits();
    QWidget* w = itemWidget(id);
    drag_.index = index;
    resetEditable(items[index]);
    drag_.isMouseDown = true;
    pressedItem_ = id;
    drag_.posX = cursor.x() - w->x();
    drag_.posY = cursor.y() - w->y();
    switch (*dragFamilyOf(id)) {
    case DragFamily::Label:
        resetColor();
        setTextColour(static_cast<QLabel*>(w), Qt::red);
        break;
    case DragFamily::Line:
        resetColor();
        setFill(w, Qt::red);
        break;
    case DragFamily::Picture:
        previewPicture(static_cast<QLabel*>(w));
        resetColor();
        break;
    }
}

void DesignerDialog::ItemMouseMove(const QPoint& cursor)
{
    if (!drag_.isMouseDown)
        return;
    QWidget* w = itemWidget(pressedItem_);
    w->move(cursor.x() - drag_.posX, cursor.y() - drag_.posY);
    const DragReadout r =
        readoutFor(*dragFamilyOf(pressedItem_), w->geometry(), pixelsPerInch(), xRange_, yRange_);
    fse_x->setExactValue(r.x);
    fse_y->setExactValue(r.y);
    if (r.hasEnd) {
        fse_end_x->setExactValue(r.endX);
        fse_end_y->setExactValue(r.endY);
    }
}

void DesignerDialog::ItemMouseUp()
{
    // Only a press in this window starts what a release finishes.
    if (!drag_.isMouseDown)
        return;
    drag_.isMouseDown = false;
    itemReleased(pressedItem_);
    if (DesignerItem* r = selected())
        applyRelease(*r, *dragFamilyOf(pressedItem_), fse_x->shownText(), fse_y->shownText(), fse_end_x->shownText(),
                     fse_end_y->shownText());
}

// --- editors ---------------------------------------------------------------------

void DesignerDialog::CheckBox1Click()
{
    // The item stays in the picture; only the row's flag changes.
    if (DesignerItem* r = selected())
        r->display = CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void DesignerDialog::fse_xChange()
{
    DesignerItem* r = selected();
    if (!r)
        return;
    if (QWidget* w = itemWidget(r->id))
        w->move(mmToXPoint(fse_x->exactValue(), pixelsPerInch()), w->y());
    // A field emptied or left at a lone point holds no position: the record
    // keeps its last one.
    if (inchesOf(fse_x->shownText()))
        r->xPos = fse_x->shownText();
}

void DesignerDialog::fse_yChange()
{
    DesignerItem* r = selected();
    if (!r)
        return;
    if (QWidget* w = itemWidget(r->id))
        w->move(w->x(), mmToYPoint(fse_y->exactValue(), pixelsPerInch()));
    if (inchesOf(fse_y->shownText()))
        r->yPos = fse_y->shownText();
}

namespace {

// The selected item's label when it shows text in a font; null otherwise.
QLabel* fontLabel(QWidget* item, int id)
{
    auto* l = qobject_cast<QLabel*>(item);
    return l && dragFamilyOf(id) == DragFamily::Label ? l : nullptr;
}

} // namespace

void DesignerDialog::cmbFontNameChange()
{
    DesignerItem* r = selected();
    if (!r)
        return;
    if (QLabel* l = fontLabel(itemWidget(r->id), r->id)) {
        QFont f = l->font();
        f.setFamily(cmbFontName->currentText());
        l->setFont(f);
        l->adjustSize();
    }
    r->fldFontName = cmbFontName->currentText();
}

void DesignerDialog::cmbFontSizeChange()
{
    DesignerItem* r = selected();
    if (!r)
        return;
    if (QLabel* l = fontLabel(itemWidget(r->id), r->id)) {
        const int size = wholeNumber(cmbFontSize->currentText());
        QFont f = l->font();
        if (size > 0)
            f.setPointSize(size);
        l->setFont(f);
        l->adjustSize();
    }
    r->fldFontSize = cmbFontSize->currentText();
}

void DesignerDialog::cmbFontStyleChange()
{
    DesignerItem* r = selected();
    if (!r)
        return;
    const int index = cmbFontStyle->findText(cmbFontStyle->currentText());
    if (QLabel* l = fontLabel(itemWidget(r->id), r->id)) {
        QFont f = l->font();
        f.setBold(index == 1);
        f.setItalic(index == 2);
        l->setFont(f);
        l->adjustSize();
    }
    r->fldFontType = QString::number(index);
}

// --- actions ---------------------------------------------------------------------

void DesignerDialog::btnSaveClick()
{
    commitEdits();
    saveDesignItems(session_.currentAccountPath(), items);
    prompts().showMessage(QStringLiteral("The database updated."));
}

void DesignerDialog::btnCloseClick()
{
    reject();
}

} // namespace penvora
