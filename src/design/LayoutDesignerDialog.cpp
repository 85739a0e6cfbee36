#include "design/LayoutDesignerDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "check/CheckPicture.h"
#include "widgets/Ruler.h"
#include "design/DesignLabels.h"
#include "widgets/FloatSpinEdit.h"
#include "platform/ErrorBoundary.h"
#include "widgets/FormMakers.h"
#include "platform/Prompts.h"
#include "store/AccountSession.h"

namespace penvora {

namespace {

const SpinRange kXRange{0, 8.5};
const SpinRange kYRange{0, 3.5};

struct DesignItem {
    int id;
    const char* name;
    int left, top, width, height;
    const char* caption;
};

// Where each item control stands in the form, and stays when the account has
// no row for it (or a row that cannot be placed).
const DesignItem kItems[] = {
    {1, "lblAmount", 490, 80, 52, 14, "**100.00"},
    {2, "ShpAmount", 17, 114, 459, 2, nullptr},
    {3, "lblBankInfo", 15, 128, 69, 14, "lblBankInfo"},
    {4, "lblTransitCode", 486, 33, 90, 14, "lblTransitCode"},
    {5, "lblCheckNO", 535, 15, 30, 14, "1005"},
    {6, "lblCheckNOTxt", 486, 15, 23, 14, "No."},
    {7, "lblCompInfo", 14, 14, 73, 13, "lblCompInfo"},
    {8, "lblDate", 510, 47, 67, 14, "lblDate"},
    {9, "lblDateText", 478, 47, 32, 14, "Date"},
    {10, "LblDollar", 477, 82, 8, 14, "$"},
    {11, "ImgLogo", 126, 7, 186, 61, nullptr},
    {12, "lblMemo", 44, 182, 111, 14, "Test Pay Check...."},
    {13, "ShpMemo", 44, 194, 291, 2, nullptr},
    {14, "lblMemoText", 20, 182, 23, 14, "For:"},
    {15, "lblOrder", 14, 82, 59, 14, "Order Of"},
    {16, "ShpPayLine", 77, 93, 398, 2, nullptr},
    {17, "LblPayToText", 14, 72, 67, 14, "Pay To The"},
    {19, "lblPayeeName", 77, 80, 54, 14, "Test User"},
    {20, "imgSignature", 374, 128, 145, 59, nullptr},
    {21, "ShpSignature", 360, 196, 200, 2, nullptr},
    {22, "lblAounmtText", 17, 100, 98, 14, "One Hundrand "},
    {23, "LblCustom1", 44, 226, 110, 14, "LblCustom1"},
    {24, "LblCustom2", 270, 224, 74, 14, "LblCustom2"},
    {25, "LblCustom3", 473, 226, 74, 14, "LblCustom3"},
    {26, "ShpCustom1", 15, 242, 150, 2, nullptr},
    {27, "ShpCustom2", 191, 242, 150, 2, nullptr},
    {28, "ShpCustom3", 400, 242, 150, 2, nullptr},
    {29, "lblDollarText", 478, 100, 42, 14, "Dollars"},
    {37, "lblMICR", 124, 208, 50, 17, "lblMICR"},
    {38, "lblCompAddr", 15, 33, 80, 13, "lblCompAddr"},
};

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

LayoutDesignerDialog::LayoutDesignerDialog(AccountSession& session, int pixelsPerInch, QWidget* parent)
    : DesignerDialog(session, pixelsPerInch, kXRange, kYRange, parent)
{
    buildForm();
    buildItems();
    initFrmPos();
    runGuarded([this] { FormCreate(); });
}

// --- the form ----------------------------------------------------------------

void LayoutDesignerDialog::buildForm()
{
    setObjectName(QStringLiteral("LayoutSetupFrm"));
    setWindowTitle(QStringLiteral("Check Layout Setup"));
    setFixedSize(758, 605);

    // The picture of the check between its rulers; both rulers read 0 at the
    // white panel's top left corner.
    Panel1 = makePanel(QStringLiteral("Panel1"), QRect(0, 0, 760, 337), QColor(240, 240, 240), this);
    Panel6 = makePanel(QStringLiteral("Panel6"), QRect(25, 25, 735, 311), Qt::white, Panel1);
    MekRulerCorner1 = makeControl<RulerCorner>(QStringLiteral("MekRulerCorner1"), QRect(0, 0, 27, 27), Panel1);
    MekRulerCorner1->setUnit(RulerUnit::Inch);
    MekRulerCorner1->setToolTip(QStringLiteral("inch"));
    MekRuler1 = makeControl<Ruler>(QStringLiteral("MekRuler1"), QRect(25, -1, 735, 27), Panel1);
    MekRuler1->setDirection(RulerDirection::Top);
    MekRuler1->setUnit(RulerUnit::Inch);
    MekRuler1->setCustomPixelsPerInch(110);
    MekRuler1->setScale(100);
    MekRuler2 = makeControl<Ruler>(QStringLiteral("MekRuler2"), QRect(0, 25, 27, 311), Panel1);
    MekRuler2->setDirection(RulerDirection::Left);
    MekRuler2->setUnit(RulerUnit::Inch);
    MekRuler2->setCustomPixelsPerInch(110);
    MekRuler2->setFlat(true);

    // Item Properties, bottom left.
    auto* Panel3 = makeControl<QWidget>(QStringLiteral("Panel3"), QRect(0, 337, 400, 268), this);
    GroupBox1 = makeGroupBox(QStringLiteral("GroupBox1"), QStringLiteral("Item Properties"),
                             QRect(6, 4, 388, 236), Panel3);
    buildItemProperties(276, QRect(196, 130, 70, 24), QRect(268, 130, 108, 24));
    cbVisCustText0 = makeCheckBox(QStringLiteral("cbVisCustText0"), QStringLiteral("Display Custom text0"),
                                  QRect(12, 164, 180, 20), GroupBox1);
    cbVisCustText1 = makeCheckBox(QStringLiteral("cbVisCustText1"), QStringLiteral("Display Custom text1"),
                                  QRect(12, 186, 180, 20), GroupBox1);
    cbVisCustText2 = makeCheckBox(QStringLiteral("cbVisCustText2"), QStringLiteral("Display Custom text2"),
                                  QRect(12, 208, 180, 20), GroupBox1);
    cbVisCustLine0 = makeCheckBox(QStringLiteral("cbVisCustLine0"), QStringLiteral("Display Custom line0"),
                                  QRect(196, 164, 180, 20), GroupBox1);
    cbVisCustLine1 = makeCheckBox(QStringLiteral("cbVisCustLine1"), QStringLiteral("Display Custom line1"),
                                  QRect(196, 186, 180, 20), GroupBox1);
    cbVisCustLine2 = makeCheckBox(QStringLiteral("cbVisCustLine2"), QStringLiteral("Display Custom line2"),
                                  QRect(196, 208, 180, 20), GroupBox1);

    // Item Location and Actions, bottom right.
    auto* Panel2 = makeControl<QWidget>(QStringLiteral("Panel2"), QRect(400, 337, 358, 268), this);
    GroupBox2 = makeGroupBox(QStringLiteral("GroupBox2"), QStringLiteral("Item Location"),
                             QRect(4, 4, 350, 170), Panel2);
    buildLocationEditors(104, 80);
    cmbLineSize = makeCombo(QStringLiteral("cmbLineSize"),
                            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")},
                            QRect(104, 134, 80, 24), GroupBox2);
    makeBuddy(QStringLiteral("Label6"), QStringLiteral("Line Size"), QRect(10, 134, 92, 24), cmbLineSize, GroupBox2);
    ImgPrev = makeLabel(QStringLiteral("ImgPrev"), {}, QRect(200, 42, 121, 59), GroupBox2);
    ImgPrev->setScaledContents(true);
    ImgPrev->setFrameShape(QFrame::Box);
    makeBuddy(QStringLiteral("Label7"), QStringLiteral("Image"), QRect(200, 22, 121, 18), ImgPrev, GroupBox2);
    Label15 = makeLabel(QStringLiteral("Label15"), QStringLiteral("Note: Click and drag the red item to adjust location."),
                        QRect(200, 106, 144, 56), GroupBox2);
    Label15->setWordWrap(true);
    setTextColour(Label15, Qt::red);

    GroupBox3 = makeGroupBox(QStringLiteral("GroupBox3"), QStringLiteral("Actions"), QRect(4, 178, 350, 58), Panel2);
    btnSave = makeButton(QStringLiteral("btnSave"), QStringLiteral("Save"), QRect(10, 22, 66, 27), GroupBox3);
    btnClose = makeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), QRect(82, 22, 66, 27), GroupBox3);
    btnRestore = makeButton(QStringLiteral("btnRestore"), QStringLiteral("Restore to Default"),
                            QRect(154, 22, 128, 27), GroupBox3);
    btnHelp = makeButton(QStringLiteral("btnHelp"), QStringLiteral("Help"), QRect(288, 22, 54, 27), GroupBox3);
    CheckBox2 = makeCheckBox(QStringLiteral("CheckBox2"), QStringLiteral("Display MICR line "),
                             QRect(10, 240, 200, 22), Panel2);

    customBoxes_ = {{23, cbVisCustText0}, {24, cbVisCustText1}, {25, cbVisCustText2},
                    {26, cbVisCustLine0}, {27, cbVisCustLine1}, {28, cbVisCustLine2}};

    connectSharedEditors();
    auto guard = [](auto fn) { return [fn] { runGuarded(fn); }; };
    connect(btnRestore, &QPushButton::clicked, this, guard([this] { btnRestoreClick(); }));
    // The toolkit's boxes report a change made by code too; the handlers then
    // repeat what the code set.
    connect(CheckBox2, &QCheckBox::toggled, this, guard([this] { CheckBox2Change(); }));
    for (auto it = customBoxes_.cbegin(); it != customBoxes_.cend(); ++it) {
        const int item = it.key();
        QCheckBox* box = it.value();
        connect(box, &QCheckBox::toggled, this, guard([this, item, box] { CustomBoxChange(item, box); }));
    }
    connect(cmbLineSize, &QComboBox::currentTextChanged, this, guard([this] { cmbLineSizeChange(); }));
    connect(EdtItemText, &QLineEdit::textEdited, this, [this] { itemTextEdited_ = true; });
    EdtItemText->installEventFilter(this);
    connect(fse_end_x, &FloatSpinEdit::edited, this, guard([this] { fse_end_xChange(); }));
    connect(fse_end_y, &FloatSpinEdit::edited, this, guard([this] { fse_end_yChange(); }));
}

void LayoutDesignerDialog::buildItems()
{
    for (const DesignItem& d : kItems) {
        QWidget* w = nullptr;
        switch (kindOfItem(d.id)) {
        case ItemKind::Line:
            w = makePanel(QString::fromLatin1(d.name), QRect(d.left, d.top, d.width, d.height), Qt::black, Panel6);
            break;
        case ItemKind::Picture: {
            QLabel* img = makeLabel(QString::fromLatin1(d.name), {}, QRect(d.left, d.top, d.width, d.height), Panel6);
            img->setScaledContents(true);
            w = img;
            break;
        }
        default: {
            QLabel* l = makeLabel(QString::fromLatin1(d.name), QString::fromLatin1(d.caption),
                                  QRect(d.left, d.top, d.width, d.height), Panel6);
            l->setTextFormat(Qt::PlainText);
            setTextColour(l, Qt::black);
            w = l;
            break;
        }
        }
        if (d.id != 37)
            w->setCursor(Qt::PointingHandCursor);
        items_.insert(d.id, w);
        watchItem(d.id, w);
    }
}

// --- opening -------------------------------------------------------------------

void LayoutDesignerDialog::FormCreate()
{
    fillFontNames();
    auto label = [this](int id) { return static_cast<QLabel*>(itemControl(id)); };
    auto show = [](QLabel* l, const QString& text) {
        l->setText(text);
        l->adjustSize();
    };
    show(label(8), currentDate().toString(QStringLiteral("MM/dd/yyyy")));

    SqliteDataset ds(session_.currentAccountPath());
    ds.setSql(QStringLiteral("select * from T100"));
    ds.open();
    ds.first();
    // Without a settings row the samples stay empty and the MICR line hidden.
    auto field = [&ds](const char* name) {
        return ds.eof() ? QString() : ds.fieldByName(QString::fromLatin1(name)).asString();
    };
    show(label(3), QStringList{field("BankName"), field("BankInfo1"), field("BankInfo2"), field("BankInfo3")}.join(kCrLf));
    show(label(4), field("TransitCode"));
    show(label(5), field("CurrentCheckNo"));
    for (const auto& [id, column] : {std::pair{20, "Signature"}, std::pair{11, "Logo"}}) {
        const QString path = session_.picturePath(field(column));
        QPixmap pm;
        if (!path.isEmpty() && isPictureFile(path))
            pm.load(path);
        label(id)->setPixmap(pm);
    }
    show(label(7), field("Company1"));
    show(label(38), QStringList{field("Company2"), field("Company3"), field("Company4")}.join(kCrLf));
    {
        // The stored flag is shown, not changed.
        QSignalBlocker block(CheckBox2);
        const bool micr = field("nodisplaymicr") == QLatin1String("Y");
        CheckBox2->setChecked(micr);
        label(37)->setVisible(micr);
    }
    show(label(37), micrLine(field("BankRouteNo"), field("BankAccountNo"), field("CheckNoPrefix"), label(5)->text(),
                             field("CheckNoSuffix")));
    initXAndYPos();
}

void LayoutDesignerDialog::initXAndYPos()
{
    items = readDesignItems(session_.currentAccountPath(), layoutRowsSql());
    for (const DesignerItem& r : items) {
        if (r.id >= 23 && r.id <= 28)
            setCustomDisplay(r.id, r.display == QLatin1String("1"));
        // A row that cannot be placed leaves its item where the form has it.
        if (unreadableColumns(r, false).isEmpty())
            placeItem(r);
    }
    const QStringList unplaced = unplacedLines(session_.currentAccountPath(), false);
    initFrmPos();
    if (!unplaced.isEmpty())
        prompts().showMessage(unplacedMessage(unplaced));
}

void LayoutDesignerDialog::setCustomDisplay(int item, bool shown)
{
    QCheckBox* box = customBoxes_.value(item);
    box->setChecked(shown);
    itemControl(item)->setVisible(shown);
}

void LayoutDesignerDialog::placeItem(const DesignerItem& r)
{
    QWidget* w = itemControl(r.id);
    if (!w)
        return;
    placeControl(w, placeOnScreen(toLayoutRow(r), pixelsPerInch()), w->font());
}

void LayoutDesignerDialog::initFrmPos()
{
    DesignerDialog::initFrmPos();
    cmbLineSize->setEnabled(false);
}

// --- selection -------------------------------------------------------------------

QWidget* LayoutDesignerDialog::selectedItem()
{
    const DesignerItem* r = selected();
    return r ? itemControl(r->id) : nullptr;
}

void LayoutDesignerDialog::resetEditable(DesignerItem r)
{
    resetSharedEditors(r);
    itemTextEdited_ = false;
    const QWidget* w = itemControl(r.id);
    const QRect g = w ? w->geometry() : QRect();
    fse_end_x->setExactValue(inchesOr(r.xEndPos, g.left() + g.width()));
    fse_end_y->setExactValue(inchesOr(r.yEndPos, g.top() + g.height()));
    setComboText(cmbLineSize, r.lnThick);
    cmbLineSize->setEnabled(r.fldType.toLower() == QLatin1String("line"));
    ImgPrev->clear();
}

void LayoutDesignerDialog::resetColor()
{
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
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
    if (watched == EdtItemText && event->type() == QEvent::FocusOut) {
        runGuarded([this] { EdtItemTextExit(); });
        return false;
    }
    return DesignerDialog::eventFilter(watched, event);
}

void LayoutDesignerDialog::previewPicture(const QLabel* picture)
{
    ImgPrev->setPixmap(picture->pixmap());
}

void LayoutDesignerDialog::itemReleased(int id)
{
    if (id == 24 || id == 25 || id == 29)
        itemControl(id)->setCursor(Qt::ArrowCursor);
}

// --- editors ---------------------------------------------------------------------

void LayoutDesignerDialog::fse_end_xChange()
{
    DesignerItem* r = selected();
    if (!r)
        return;
    const ItemKind kind = kindOfItem(r->id);
    QWidget* w = selectedItem();
    if (w && (kind == ItemKind::Line || kind == ItemKind::Picture))
        w->resize(qMax(0, mmToXPoint(fse_end_x->exactValue(), pixelsPerInch()) - w->x()), w->height());
    // Only a number is a position (see fse_xChange).
    if (inchesOf(fse_end_x->shownText()))
        r->xEndPos = fse_end_x->shownText();
}

void LayoutDesignerDialog::fse_end_yChange()
{
    DesignerItem* r = selected();
    if (!r)
        return;
    QWidget* w = selectedItem();
    if (w && kindOfItem(r->id) == ItemKind::Picture)
        w->resize(w->width(), qMax(0, mmToYPoint(fse_end_y->exactValue(), pixelsPerInch()) - w->y()));
    if (inchesOf(fse_end_y->shownText()))
        r->yEndPos = fse_end_y->shownText();
}

void LayoutDesignerDialog::cmbLineSizeChange()
{
    DesignerItem* r = selected();
    if (!r)
        return;
    QWidget* w = selectedItem();
    if (w && kindOfItem(r->id) == ItemKind::Line)
        w->resize(w->width(), wholeNumber(cmbLineSize->currentText()));
    r->lnThick = cmbLineSize->currentText();
}

void LayoutDesignerDialog::EdtItemTextExit()
{
    if (!itemTextEdited_)
        return;
    itemTextEdited_ = false;
    DesignerItem* r = selected();
    if (!r)
        return;
    if (kindOfItem(r->id) == ItemKind::TextLabel) {
        auto* l = static_cast<QLabel*>(selectedItem());
        l->setText(EdtItemText->text());
        l->adjustSize();
    }
    r->fldText = EdtItemText->text();
}

void LayoutDesignerDialog::CustomBoxChange(int item, QCheckBox* box)
{
    const int index = indexOfItem(item);
    if (index < 0)
        return;
    const bool shown = box->isChecked();
    items[index].display = shown ? QStringLiteral("1") : QStringLiteral("0");
    itemControl(item)->setVisible(shown);
}

void LayoutDesignerDialog::CheckBox2Change()
{
    const bool shown = CheckBox2->isChecked();
    try {
        writeMicrFlag(session_.currentAccountPath(), shown);
    } catch (...) {
        // The box keeps showing the flag as stored.
        QSignalBlocker block(CheckBox2);
        CheckBox2->setChecked(!shown);
        throw;
    }
    itemControl(37)->setVisible(shown);
    const int index = indexOfItem(37);
    if (index >= 0)
        items[index].display = shown ? QStringLiteral("1") : QStringLiteral("0");
}

// --- actions ---------------------------------------------------------------------

void LayoutDesignerDialog::btnRestoreClick()
{
    session_.writeDefaultLayoutRows(session_.currentAccountPath());
    initXAndYPos();
}

} // namespace penvora
