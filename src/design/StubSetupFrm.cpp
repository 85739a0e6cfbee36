#include "design/StubSetupFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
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

const QString kUpdated = QStringLiteral("The database updated.");

} // namespace

TStubSetupFrm::TStubSetupFrm(TDataModule1& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    buildForm();
    // FormCreate
    {
        QSignalBlocker block(cmbFontName);
        cmbFontName->addItems(QFontDatabase::families());
        cmbFontName->setEditText(QString());
    }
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
    MekRuler1 = new TMekRuler(Panel1);
    MekRuler1->setObjectName(QStringLiteral("MekRuler1"));
    MekRuler1->setGeometry(25, 0, 823, 27);
    MekRuler1->SetDirection(rdTop);
    MekRuler1->SetUnit(ruInch);
    MekRuler1->SetCustomPixelsPerInch(96);
    MekRuler1->SetScale(100);
    MekRuler2 = new TMekRuler(Panel1);
    MekRuler2->setObjectName(QStringLiteral("MekRuler2"));
    MekRuler2->setGeometry(0, 25, 27, 342);
    MekRuler2->SetDirection(rdLeft);
    MekRuler2->SetUnit(ruInch);
    MekRuler2->SetCustomPixelsPerInch(96);
    MekRuler2->SetScale(100);
    MekRulerCorner1 = new TMekRulerCorner(Panel1);
    MekRulerCorner1->setObjectName(QStringLiteral("MekRulerCorner1"));
    MekRulerCorner1->setGeometry(0, 0, 27, 27);
    MekRulerCorner1->SetUnit(ruInch);
    MekRulerCorner1->SetCustomPixelsPerInch(96);

    for (const StubItem& d : kItems) {
        QLabel* l = MakeLabel(QString::fromLatin1(d.name), QString::fromLatin1(d.caption), QRect(d.left, d.top, 10, 10),
                              Panel6);
        l->setTextFormat(Qt::PlainText);
        SetTextColour(l, Qt::black);
        l->adjustSize();
        l->installEventFilter(this);
        items_.insert(d.id, l);
        itemOf_.insert(l, d.id);
    }

    GroupBox1 = new QGroupBox(QStringLiteral("Item Properties"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(6, 372, 380, 212);
    CheckBox1 = MakeCheckBox(QStringLiteral("CheckBox1"), QString(), QRect(100, 24, 24, 22), GroupBox1);
    CheckBox1->setChecked(true);
    MakeBuddy(QStringLiteral("Label8"), QStringLiteral("Visible"), QRect(12, 24, 84, 22), CheckBox1, GroupBox1);
    EdtItemName = MakeEdit(QStringLiteral("EdtItemName"), QRect(100, 50, 268, 22), GroupBox1);
    MakeBuddy(QStringLiteral("Label9"), QStringLiteral("Item Name"), QRect(12, 50, 84, 22), EdtItemName, GroupBox1);
    EdtItemText = MakeEdit(QStringLiteral("EdtItemText"), QRect(100, 76, 268, 22), GroupBox1);
    MakeBuddy(QStringLiteral("Label10"), QStringLiteral("Item Text"), QRect(12, 76, 84, 22), EdtItemText, GroupBox1);
    cmbFontName = MakeCombo(QStringLiteral("cmbFontName"), {}, QRect(100, 102, 268, 24), GroupBox1);
    MakeBuddy(QStringLiteral("Label11"), QStringLiteral("Font Name"), QRect(12, 102, 84, 24), cmbFontName, GroupBox1);
    cmbFontSize = MakeCombo(QStringLiteral("cmbFontSize"),
                            {QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                             QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                             QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"),
                             QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("30")},
                            QRect(100, 130, 80, 24), GroupBox1);
    SetComboText(cmbFontSize, QStringLiteral("9"));
    MakeBuddy(QStringLiteral("Label12"), QStringLiteral("Font Size"), QRect(12, 130, 84, 24), cmbFontSize, GroupBox1);
    cmbFontStyle = MakeCombo(QStringLiteral("cmbFontStyle"),
                             {QStringLiteral("Regular"), QStringLiteral("Bold"), QStringLiteral("Italic")},
                             QRect(100, 158, 108, 24), GroupBox1);
    MakeBuddy(QStringLiteral("Label13"), QStringLiteral("Font Style"), QRect(12, 158, 84, 24), cmbFontStyle,
              GroupBox1);

    GroupBox2 = new QGroupBox(QStringLiteral("Item Location"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(392, 372, 300, 212);
    auto spin = [this](FloatSpinEdit*& fse, const char* name, const char* caption, const char* labelName, int top) {
        fse = new FloatSpinEdit(kRange.min, kRange.max, GroupBox2);
        fse->setObjectName(QString::fromLatin1(name));
        fse->setGeometry(110, top, 90, 24);
        MakeBuddy(QString::fromLatin1(labelName), QString::fromLatin1(caption), QRect(10, top, 98, 24), fse,
                  GroupBox2);
    };
    spin(fse_x, "fse_x", "X Postion", "Label2", 22);
    spin(fse_y, "fse_y", "Y Postion", "Label3", 50);
    spin(fse_end_x, "fse_end_x", "X End Postion", "Label4", 78);
    spin(fse_end_y, "fse_end_y", "Y End Postion", "Label5", 106);
    cbCustomText = MakeCheckBox(QStringLiteral("cbCustomText"), QStringLiteral("Display custom stub text"),
                                QRect(10, 138, 280, 22), GroupBox2);
    Label15 = MakeLabel(QStringLiteral("Label15"), QStringLiteral("Note: Drag the red item to adjust location."),
                        QRect(10, 166, 280, 36), GroupBox2);
    Label15->setWordWrap(true);
    SetTextColour(Label15, Qt::red);

    GroupBox3 = new QGroupBox(QStringLiteral("Actions"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(698, 372, 144, 212);
    btnSave = MakeButton(QStringLiteral("btnSave"), QStringLiteral("Save"), QRect(12, 24, 120, 27), GroupBox3);
    btnClose = MakeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), QRect(12, 58, 120, 27), GroupBox3);
    btnHelp = MakeButton(QStringLiteral("btnHelp"), QStringLiteral("Help"), QRect(12, 92, 120, 27), GroupBox3);

    auto guard = [](auto fn) { return [fn] { Guarded(fn); }; };
    connect(btnSave, &QPushButton::clicked, this, guard([this] { btnSaveClick(); }));
    connect(btnClose, &QPushButton::clicked, this, guard([this] { btnCloseClick(); }));
    // Boxes and edits report changes made by code too; the handlers then
    // write back what the code showed.
    connect(CheckBox1, &QCheckBox::toggled, this, guard([this] { CheckBox1Click(); }));
    connect(cbCustomText, &QCheckBox::toggled, this, guard([this] { cbCustomTextChange(); }));
    connect(EdtItemText, &QLineEdit::textChanged, this, guard([this] { EdtItemTextChange(); }));
    connect(cmbFontName, &QComboBox::currentTextChanged, this, guard([this] { cmbFontNameChange(); }));
    connect(cmbFontSize, &QComboBox::currentTextChanged, this, guard([this] { cmbFontSizeChange(); }));
    connect(cmbFontStyle, &QComboBox::currentTextChanged, this, guard([this] { cmbFontStyleChange(); }));
    connect(fse_x, &FloatSpinEdit::Changed, this, guard([this] { fse_xChange(); }));
    connect(fse_y, &FloatSpinEdit::Changed, this, guard([this] { fse_yChange(); }));
}

// --- loading -----------------------------------------------------------------------

void TStubSetupFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        Guarded([this] { FormShow(); });
    }
}

void TStubSetupFrm::FormShow()
{
    const int ppi = DesignPixelsPerInch();
    Infos = ReadInfos(dm_.CurrentAccountPath(), StubRowsSql());
    for (const TInfoRecord& r : Infos) {
        QLabel* l = Item(r.ID);
        if (r.ID == kCustomText) {
            const bool shown = r.Display == QLatin1String("1");
            cbCustomText->setChecked(shown);
            l->setVisible(shown);
        }
        // A row that cannot be placed leaves its label where the form has it.
        if (!l || !UnreadableColumns(r, true).isEmpty())
            continue;
        l->move(MMToXPoint(*InchesOf(r.XPos), ppi), MMToYPoint(*InchesOf(r.YPos), ppi));
        ApplyRowFont(l, r.FldFontName, *WholeNumberOf(r.FldFontSize), r.FldFontType);
    }
    InitFrmPos();
    const QStringList unplaced = UnplacedLines(dm_.CurrentAccountPath(), true);
    if (!unplaced.isEmpty())
        prompts().ShowMessage(UnplacedMessage(unplaced));
}

void TStubSetupFrm::InitFrmPos()
{
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, EdtItemName, EdtItemText, cmbFontName, cmbFontSize,
                                                      cmbFontStyle, fse_x, fse_y, fse_end_x, fse_end_y})
        w->setEnabled(false);
}

// --- selection -----------------------------------------------------------------------

TInfoRecord* TStubSetupFrm::selected()
{
    if (drag_.Index < 0 || drag_.Index >= Infos.size())
        return nullptr;
    return &Infos[drag_.Index];
}

void TStubSetupFrm::ResetEditable(TInfoRecord r)
{
    const QString t = r.FldType.toLower();
    const int ppi = DesignPixelsPerInch();
    const QLabel* l = Item(r.ID);
    const QRect g = l ? l->geometry() : QRect();
    // A stored position that is not a number shows where the label stands.
    auto inches = [&](const QString& text, int pixels) { return InchesOf(text).value_or(XPointToMM(pixels, ppi)); };

    CheckBox1->setChecked(r.Display == QLatin1String("1"));
    CheckBox1->setEnabled(true);
    EdtItemName->setEnabled(false);
    EdtItemName->setText(r.FldName);
    EdtItemText->setText(r.FldText);
    EdtItemText->setEnabled(t == QLatin1String("text"));
    const bool font = t == QLatin1String("text") || t == QLatin1String("regular");
    SetComboText(cmbFontName, r.FldFontName);
    SetComboText(cmbFontSize, r.FldFontSize);
    SetComboText(cmbFontStyle, FontStyleText(r.FldFontType));
    cmbFontName->setEnabled(font);
    cmbFontSize->setEnabled(font);
    cmbFontStyle->setEnabled(font);
    fse_x->SetValue(inches(r.XPos, g.left()));
    fse_y->SetValue(inches(r.YPos, g.top()));
    fse_x->setEnabled(true);
    fse_y->setEnabled(true);
    const bool ends = t == QLatin1String("graph") || t == QLatin1String("line");
    fse_end_x->SetValue(InchesOf(r.XEndPos).value_or(0));
    fse_end_y->SetValue(InchesOf(r.YEndPos).value_or(0));
    fse_end_x->setEnabled(ends);
    fse_end_y->setEnabled(ends);
}

void TStubSetupFrm::ResetColor()
{
    for (QLabel* l : std::as_const(items_))
        SetTextColour(l, Qt::black);
}

// --- dragging ------------------------------------------------------------------------

bool TStubSetupFrm::eventFilter(QObject* watched, QEvent* event)
{
    const auto it = itemOf_.constFind(watched);
    if (it == itemOf_.cend())
        return QDialog::eventFilter(watched, event);
    const int id = it.value();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const QPoint cursor = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        Guarded([&] { ItemMouseDown(id, cursor); });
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

void TStubSetupFrm::ItemMouseDown(int id, const QPoint& cursor)
{
    const int index = GetIndex(id);
    // A label without a row has nothing to select.
    if (index < 0)
        return;
    QLabel* l = Item(id);
    drag_.Index = index;
    ResetEditable(Infos[index]);
    drag_.IsMouseDown = true;
    pressedItem_ = id;
    drag_.PosX = cursor.x() - l->x();
    drag_.PosY = cursor.y() - l->y();
    ResetColor();
    SetTextColour(l, Qt::red);
}

void TStubSetupFrm::ItemMouseMove(const QPoint& cursor)
{
    if (!drag_.IsMouseDown)
        return;
    QLabel* l = Item(pressedItem_);
    l->move(cursor.x() - drag_.PosX, cursor.y() - drag_.PosY);
    const DragReadout r = ReadoutFor(DragFamily::Label, l->geometry(), DesignPixelsPerInch(), kRange, kRange);
    fse_x->SetValue(r.x);
    fse_y->SetValue(r.y);
}

void TStubSetupFrm::ItemMouseUp()
{
    // Only a press in this window starts what a release finishes.
    if (!drag_.IsMouseDown)
        return;
    drag_.IsMouseDown = false;
    if (TInfoRecord* r = selected())
        ApplyRelease(*r, DragFamily::Label, fse_x->Text(), fse_y->Text(), fse_end_x->Text(), fse_end_y->Text());
}

// --- editors -------------------------------------------------------------------------

void TStubSetupFrm::CheckBox1Click()
{
    // The label stays in the picture; only the row's flag changes.
    if (TInfoRecord* r = selected())
        r->Display = CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void TStubSetupFrm::cbCustomTextChange()
{
    const bool shown = cbCustomText->isChecked();
    Item(kCustomText)->setVisible(shown);
    const int index = GetIndex(kCustomText);
    if (index >= 0)
        Infos[index].Display = shown ? QStringLiteral("1") : QStringLiteral("0");
}

void TStubSetupFrm::cmbFontNameChange()
{
    TInfoRecord* r = selected();
    if (!r)
        return;
    if (QLabel* l = Item(r->ID)) {
        QFont f = l->font();
        f.setFamily(cmbFontName->currentText());
        l->setFont(f);
        l->adjustSize();
    }
    r->FldFontName = cmbFontName->currentText();
}

void TStubSetupFrm::cmbFontSizeChange()
{
    TInfoRecord* r = selected();
    if (!r)
        return;
    const int size = StrToInt(cmbFontSize->currentText());
    if (QLabel* l = Item(r->ID); l && size > 0) {
        QFont f = l->font();
        f.setPointSize(size);
        l->setFont(f);
        l->adjustSize();
    }
    r->FldFontSize = cmbFontSize->currentText();
}

void TStubSetupFrm::cmbFontStyleChange()
{
    TInfoRecord* r = selected();
    if (!r)
        return;
    const int index = cmbFontStyle->findText(cmbFontStyle->currentText());
    if (QLabel* l = Item(r->ID)) {
        QFont f = l->font();
        f.setBold(index == 1);
        f.setItalic(index == 2);
        l->setFont(f);
        l->adjustSize();
    }
    r->FldFontType = QString::number(index);
}

void TStubSetupFrm::EdtItemTextChange()
{
    TInfoRecord* r = selected();
    if (!r)
        return;
    if (r->ID == kCustomText) {
        Item(kCustomText)->setText(EdtItemText->text());
        Item(kCustomText)->adjustSize();
    }
    r->FldText = EdtItemText->text();
}

void TStubSetupFrm::fse_xChange()
{
    TInfoRecord* r = selected();
    if (!r)
        return;
    if (QLabel* l = Item(r->ID))
        l->move(MMToXPoint(fse_x->Value(), DesignPixelsPerInch()), l->y());
    r->XPos = fse_x->Text();
}

void TStubSetupFrm::fse_yChange()
{
    TInfoRecord* r = selected();
    if (!r)
        return;
    if (QLabel* l = Item(r->ID))
        l->move(l->x(), MMToYPoint(fse_y->Value(), DesignPixelsPerInch()));
    r->YPos = fse_y->Text();
}

// --- actions -------------------------------------------------------------------------

void TStubSetupFrm::btnSaveClick()
{
    SaveInfos(dm_.CurrentAccountPath(), Infos);
    prompts().ShowMessage(kUpdated);
}

void TStubSetupFrm::btnCloseClick()
{
    reject();
}

} // namespace penvora
