/*
 * Builds and runs the check-stub designer on DesignerWindow, keyed by the plain numbers 30 to 36.
 * buildForm makes the panels, rulers, seven labels, editor boxes and slot connections in one pass,
 * and the constructor then stamps today's date on label 30. On the first show only, FormShow reads
 * the stub rows into Infos, places and styles each readable label, and warns about unplaced lines.
 * The handlers write the custom text's display flag and an item's text into the matching Infos
 * record.
 */
#include "design/StubSetupFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/mekruler/MekRuler.h"
#include "design/DesignWidgets.h"
#include "design/FloatSpinEdit.h"
#include "platform/ErrorBoundary.h"
#include "platform/FormWidgets.h"
#include "platform/Prompts.h"
#include "store/DataModule.h"

namespace penvora {

namespace {

// One range, handed to DesignerWindow for both of its range arguments.
const SpinRange kRange{0, 100};
// Must equal the id of the lblCustomText entry in kItems, because the handlers and FormShow find
// that label by it.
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

TStubSetupFrm::TStubSetupFrm(TDataModule1& dm, QWidget* parent) : DesignerWindow(dm, kRange, kRange, parent)
{
    buildForm();
    // FormCreate
    fillFontNames();
    // Item(30) is the date label. The date follows the colon with no space, as month, day and
    // four-digit year.
    Item(30)->setText(QStringLiteral("Date:") + Today().toString(QStringLiteral("MM/dd/yyyy")));
    Item(30)->adjustSize();
    InitFrmPos();
}

void TStubSetupFrm::buildForm()
{
    setObjectName(QStringLiteral("StubSetupFrm"));
    setWindowTitle(QStringLiteral("Check Stub Setup"));
    setFixedSize(848, 591);

    Panel1 = MakePanel(QStringLiteral("Panel1"), QRect(0, 0, 848, 366), QColor(240, 240, 240), this);
    Panel6 = MakePanel(QStringLiteral("Panel6"), QRect(25, 25, 826, 341), Qt::white, Panel1);
    MekRuler1 = MakeControl<TMekRuler>(QStringLiteral("MekRuler1"), QRect(25, 0, 823, 27), Panel1);
    MekRuler1->SetDirection(rdTop);
    MekRuler1->SetUnit(ruInch);
    MekRuler1->SetCustomPixelsPerInch(96);
    MekRuler1->SetScale(100);
    MekRuler2 = MakeControl<TMekRuler>(QStringLiteral("MekRuler2"), QRect(0, 25, 27, 342), Panel1);
    MekRuler2->SetDirection(rdLeft);
    MekRuler2->SetUnit(ruInch);
    MekRuler2->SetCustomPixelsPerInch(96);
    MekRuler2->SetScale(100);
    MekRulerCorner1 = MakeControl<TMekRulerCorner>(QStringLiteral("MekRulerCorner1"), QRect(0, 0, 27, 27), Panel1);
    MekRulerCorner1->SetUnit(ruInch);
    MekRulerCorner1->SetCustomPixelsPerInch(96);

    // Each label gets its fixed start on Panel6 and is sized to its caption. It is registered
    // under its id both in items_ and with watchItem.
    for (const StubItem& d : kItems) {
        QLabel* l = MakeLabel(QString::fromLatin1(d.name), QString::fromLatin1(d.caption), QRect(d.left, d.top, 10, 10),
                              Panel6);
        l->setTextFormat(Qt::PlainText);
        SetTextColour(l, Qt::black);
        l->adjustSize();
        items_.insert(d.id, l);
        watchItem(d.id, l);
    }

    GroupBox1 = MakeGroupBox(QStringLiteral("GroupBox1"), QStringLiteral("Item Properties"),
                             QRect(6, 372, 380, 212), this);
    buildItemProperties(268, QRect(12, 158, 84, 24), QRect(100, 158, 108, 24));

    GroupBox2 = MakeGroupBox(QStringLiteral("GroupBox2"), QStringLiteral("Item Location"),
                             QRect(392, 372, 300, 212), this);
    buildLocationEditors(110, 90);
    cbCustomText = MakeCheckBox(QStringLiteral("cbCustomText"), QStringLiteral("Display custom stub text"),
                                QRect(10, 138, 280, 22), GroupBox2);
    Label15 = MakeLabel(QStringLiteral("Label15"), QStringLiteral("Note: Drag the red item to adjust location."),
                        QRect(10, 166, 280, 36), GroupBox2);
    Label15->setWordWrap(true);
    SetTextColour(Label15, Qt::red);

    GroupBox3 = MakeGroupBox(QStringLiteral("GroupBox3"), QStringLiteral("Actions"), QRect(698, 372, 144, 212), this);
    btnSave = MakeButton(QStringLiteral("btnSave"), QStringLiteral("Save"), QRect(12, 24, 120, 27), GroupBox3);
    btnClose = MakeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), QRect(12, 58, 120, 27), GroupBox3);
    btnHelp = MakeButton(QStringLiteral("btnHelp"), QStringLiteral("Help"), QRect(12, 92, 120, 27), GroupBox3);

    // Connected only after every widget above exists, since the connections take their pointers.
    connectSharedEditors();
    auto guard = [](auto fn) { return [fn] { Guarded(fn); }; };
    // Boxes and edits report changes made by code too; the handlers then
    // write back what the code showed.
    connect(cbCustomText, &QCheckBox::toggled, this, guard([this] { cbCustomTextChange(); }));
    connect(EdtItemText, &QLineEdit::textChanged, this, guard([this] { EdtItemTextChange(); }));
}

// --- loading -----------------------------------------------------------------------

void TStubSetupFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show reads rows, so edits held in Infos survive hiding and showing the window
    // again.
    if (!shown_) {
        shown_ = true;
        Guarded([this] { FormShow(); });
    }
}

void TStubSetupFrm::FormShow()
{
    // The screen scale is read once and used for every label placed.
    const int ppi = DesignPixelsPerInch();
    Infos = ReadInfos(dm_.CurrentAccountPath(), StubRowsSql());
    for (const TInfoRecord& r : Infos) {
        QLabel* l = Item(r.ID);
        // The checkbox and the label's visibility follow the row before the placement check, so
        // even a row whose position cannot be read sets them.
        if (r.ID == kCustomText) {
            const bool shown = r.Display == QLatin1String("1");
            cbCustomText->setChecked(shown);
            l->setVisible(shown);
        }
        // A row that cannot be placed leaves its label where the form has it.
        if (!l || !UnreadableColumns(r, true).isEmpty())
            continue;
        // The stored X and Y are read as inches. They are dereferenced only after
        // UnreadableColumns found no unreadable column.
        l->move(MMToXPoint(*InchesOf(r.XPos), ppi), MMToYPoint(*InchesOf(r.YPos), ppi));
        ApplyRowFont(l, r.FldFontName, *WholeNumberOf(r.FldFontSize), r.FldFontType);
    }
    InitFrmPos();
    // One message lists every unplaced line, and it is shown only when there is at least one.
    const QStringList unplaced = UnplacedLines(dm_.CurrentAccountPath(), true);
    if (!unplaced.isEmpty())
        prompts().ShowMessage(UnplacedMessage(unplaced));
}

// --- selection -----------------------------------------------------------------------

void TStubSetupFrm::ResetEditable(TInfoRecord r)
{
    resetSharedEditors(r);
    // End positions that cannot be read show as 0.
    fse_end_x->SetValue(InchesOf(r.XEndPos).value_or(0));
    fse_end_y->SetValue(InchesOf(r.YEndPos).value_or(0));
}

void TStubSetupFrm::ResetColor()
{
    for (QLabel* l : std::as_const(items_))
        SetTextColour(l, Qt::black);
}

// --- editors -------------------------------------------------------------------------

void TStubSetupFrm::cbCustomTextChange()
{
    const bool shown = cbCustomText->isChecked();
    Item(kCustomText)->setVisible(shown);
    // GetIndex gives -1 when there is no custom text row. The label's visibility still changes,
    // but no record holds it.
    const int index = GetIndex(kCustomText);
    if (index >= 0)
        Infos[index].Display = shown ? QStringLiteral("1") : QStringLiteral("0");
}

void TStubSetupFrm::EdtItemTextChange()
{
    TInfoRecord* r = selected();
    // With nothing selected, the typed text is stored nowhere.
    if (!r)
        return;
    // Only label 35 shows the typed text, refitted to it. For other items the text goes only to
    // the record.
    if (r->ID == kCustomText) {
        Item(kCustomText)->setText(EdtItemText->text());
        Item(kCustomText)->adjustSize();
    }
    r->FldText = EdtItemText->text();
}

} // namespace penvora
