#include "design/StubDesignerDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/Ruler.h"
#include "design/DesignLabels.h"
#include "widgets/FloatSpinEdit.h"
#include "platform/ErrorBoundary.h"
#include "widgets/FormMakers.h"
#include "platform/Prompts.h"
#include "store/AccountSession.h"

namespace penvora {

namespace {

const SpinRange kRange{0, 100};
constexpr int kCustomText = 35;

struct StubItem {
    int id;
    const char* name;
    const char* caption;
    int left, top;
};

// Where each stub label stands in the form, and stays without a row.
const StubItem kItems[] = {
    {30, "lblDateText", "Date:", 414, 52},   {31, "lblCheckNOTxt", "1005", 79, 47},
    {32, "lblAmount", "100.00", 252, 80},    {33, "lblNotelText", "Notel", 104, 156},
    {34, "lblNote2Text", "Note2", 104, 191}, {35, "lblCustomText", "Custom Stub Text", 104, 215},
    {36, "lblPaytoText", "pay to", 81, 96},
};

} // namespace

StubDesignerDialog::StubDesignerDialog(AccountSession& session, int pixelsPerInch, QWidget* parent)
    : DesignerDialog(session, pixelsPerInch, kRange, kRange, parent)
{
    buildForm();
    // FormCreate
    fillFontNames();
    itemControl(30)->setText(QStringLiteral("Date:") + currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    itemControl(30)->adjustSize();
    initFrmPos();
}

void StubDesignerDialog::buildForm()
{
    setObjectName(QStringLiteral("StubSetupFrm"));
    setWindowTitle(QStringLiteral("Check Stub Setup"));
    setFixedSize(848, 591);

    Panel1 = makePanel(QStringLiteral("Panel1"), QRect(0, 0, 848, 366), QColor(240, 240, 240), this);
    Panel6 = makePanel(QStringLiteral("Panel6"), QRect(25, 25, 826, 341), Qt::white, Panel1);
    MekRuler1 = makeControl<Ruler>(QStringLiteral("MekRuler1"), QRect(25, 0, 823, 27), Panel1);
    MekRuler1->setDirection(RulerDirection::Top);
    MekRuler1->setUnit(RulerUnit::Inch);
    MekRuler1->setCustomPixelsPerInch(96);
    MekRuler1->setScale(100);
    MekRuler2 = makeControl<Ruler>(QStringLiteral("MekRuler2"), QRect(0, 25, 27, 342), Panel1);
    MekRuler2->setDirection(RulerDirection::Left);
    MekRuler2->setUnit(RulerUnit::Inch);
    MekRuler2->setCustomPixelsPerInch(96);
    MekRuler2->setScale(100);
    MekRulerCorner1 = makeControl<RulerCorner>(QStringLiteral("MekRulerCorner1"), QRect(0, 0, 27, 27), Panel1);
    MekRulerCorner1->setUnit(RulerUnit::Inch);
    MekRulerCorner1->setCustomPixelsPerInch(96);

    for (const StubItem& d : kItems) {
        QLabel* l = makeLabel(QString::fromLatin1(d.name), QString::fromLatin1(d.caption), QRect(d.left, d.top, 10, 10),
                              Panel6);
        l->setTextFormat(Qt::PlainText);
        setTextColour(l, Qt::black);
        l->adjustSize();
        items_.insert(d.id, l);
        watchItem(d.id, l);
    }

    GroupBox1 = makeGroupBox(QStringLiteral("GroupBox1"), QStringLiteral("Item Properties"),
                             QRect(6, 372, 380, 212), this);
    buildItemProperties(268, QRect(12, 158, 84, 24), QRect(100, 158, 108, 24));

    GroupBox2 = makeGroupBox(QStringLiteral("GroupBox2"), QStringLiteral("Item Location"),
                             QRect(392, 372, 300, 212), this);
    buildLocationEditors(110, 90);
    cbCustomText = makeCheckBox(QStringLiteral("cbCustomText"), QStringLiteral("Display custom stub text"),
                                QRect(10, 138, 280, 22), GroupBox2);
    Label15 = makeLabel(QStringLiteral("Label15"), QStringLiteral("Note: Drag the red item to adjust location."),
                        QRect(10, 166, 280, 36), GroupBox2);
    Label15->setWordWrap(true);
    setTextColour(Label15, Qt::red);

    GroupBox3 = makeGroupBox(QStringLiteral("GroupBox3"), QStringLiteral("Actions"), QRect(698, 372, 144, 212), this);
    btnSave = makeButton(QStringLiteral("btnSave"), QStringLiteral("Save"), QRect(12, 24, 120, 27), GroupBox3);
    btnClose = makeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), QRect(12, 58, 120, 27), GroupBox3);
    btnHelp = makeButton(QStringLiteral("btnHelp"), QStringLiteral("Help"), QRect(12, 92, 120, 27), GroupBox3);

    connectSharedEditors();
    auto guard = [](auto fn) { return [fn] { runGuarded(fn); }; };
    // Boxes and edits report changes made by code too; the handlers then
    // write back what the code showed.
    connect(cbCustomText, &QCheckBox::toggled, this, guard([this] { cbCustomTextChange(); }));
    connect(EdtItemText, &QLineEdit::textChanged, this, guard([this] { EdtItemTextChange(); }));
}

// --- loading -----------------------------------------------------------------------

void StubDesignerDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        runGuarded([this] { FormShow(); });
    }
}

void StubDesignerDialog::FormShow()
{
    const int ppi = pixelsPerInch();
    items = readDesignItems(session_.currentAccountPath(), stubRowsSql());
    for (const DesignerItem& r : items) {
        QLabel* l = itemControl(r.id);
        if (r.id == kCustomText) {
            const bool shown = r.display == QLatin1String("1");
            cbCustomText->setChecked(shown);
            l->setVisible(shown);
        }
        // A row that cannot be placed leaves its label where the form has it.
        if (!l || !unreadableColumns(r, true).isEmpty())
            continue;
        l->move(mmToXPoint(*inchesOf(r.xPos), ppi), mmToYPoint(*inchesOf(r.yPos), ppi));
        applyRowFont(l, r.fldFontName, *wholeNumberOf(r.fldFontSize), r.fldFontType);
    }
    initFrmPos();
    const QStringList unplaced = unplacedLines(session_.currentAccountPath(), true);
    if (!unplaced.isEmpty())
        prompts().showMessage(unplacedMessage(unplaced));
}

// --- selection -----------------------------------------------------------------------

void StubDesignerDialog::resetEditable(DesignerItem r)
{
    resetSharedEditors(r);
    fse_end_x->setExactValue(inchesOf(r.xEndPos).value_or(0));
    fse_end_y->setExactValue(inchesOf(r.yEndPos).value_or(0));
}

void StubDesignerDialog::resetColor()
{
    for (QLabel* l : std::as_const(items_))
        setTextColour(l, Qt::black);
}

// --- editors -------------------------------------------------------------------------

void StubDesignerDialog::cbCustomTextChange()
{
    const bool shown = cbCustomText->isChecked();
    itemControl(kCustomText)->setVisible(shown);
    const int index = indexOfItem(kCustomText);
    if (index >= 0)
        items[index].display = shown ? QStringLiteral("1") : QStringLiteral("0");
}

void StubDesignerDialog::EdtItemTextChange()
{
    DesignerItem* r = selected();
    if (!r)
        return;
    if (r->id == kCustomText) {
        itemControl(kCustomText)->setText(EdtItemText->text());
        itemControl(kCustomText)->adjustSize();
    }
    r->fldText = EdtItemText->text();
}

} // namespace penvora
