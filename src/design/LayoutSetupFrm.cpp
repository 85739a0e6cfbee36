/*
 * Builds the layout designer for the current account. The constructor creates a fixed-size form
 * with the check face between two inch rulers and one control per kItems entry, fills the sample
 * texts from the account's T100 row, and places each control from the layout rows in Infos. A
 * press on a control selects its row through drag_.Index, an index into Infos, and fills the
 * editors from it. Dragging and each editor then change both the control and that row. Save writes
 * Infos to the account, the MICR box writes its flag at once, and Restore rebuilds the rows and
 * reloads them.
 */
#include "design/LayoutSetupFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

#include "app/CheckPicture.h"
#include "components/mekruler/MekRuler.h"
#include "design/DesignWidgets.h"
#include "design/FloatSpinEdit.h"
#include "platform/ErrorBoundary.h"
#include "platform/FormWidgets.h"
#include "platform/Prompts.h"
#include "store/DataModule.h"

namespace penvora {

namespace {

// Bounds in inches for the X and end-X spin edits and for the drag readout; the Y pair shares the
// next range.
const SpinRange kXRange{0, 8.5};
const SpinRange kYRange{0, 3.5};

// One control of the check face. The id is the item number the layout rows use, name becomes the
// object name, and the rectangle is in pixels inside Panel6. caption is sample text read only for
// label kinds, so lines and pictures carry null.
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

// Shown after Save has written every row.
const QString kUpdated = QStringLiteral("The database updated.");
// Joins the lines of the bank and company samples into one multi-line label text.
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

// buildForm must run first because buildItems puts its controls on Panel6. InitFrmPos disables the
// editors before anything is selected. FormCreate reads the account last, through Guarded like
// every handler.
TLayoutSetupFrm::TLayoutSetupFrm(TDataModule1& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    buildForm();
    buildItems();
    InitFrmPos();
    Guarded([this] { FormCreate(); });
}

// --- the form ----------------------------------------------------------------

void TLayoutSetupFrm::buildForm()
{
    setObjectName(QStringLiteral("LayoutSetupFrm"));
    setWindowTitle(QStringLiteral("Check Layout Setup"));
    setFixedSize(758, 605);

    // The picture of the check between its rulers; both rulers read 0 at the
    // white panel's top left corner.
    Panel1 = MakePanel(QStringLiteral("Panel1"), QRect(0, 0, 760, 337), QColor(240, 240, 240), this);
    // The white check face. Every item control is a child of it, so item coordinates start at its
    // corner, 25 pixels in from each side of Panel1, where the rulers also start.
    Panel6 = MakePanel(QStringLiteral("Panel6"), QRect(25, 25, 735, 311), Qt::white, Panel1);
    MekRulerCorner1 = new TMekRulerCorner(Panel1);
    MekRulerCorner1->setObjectName(QStringLiteral("MekRulerCorner1"));
    MekRulerCorner1->setGeometry(0, 0, 27, 27);
    MekRulerCorner1->SetUnit(ruInch);
    MekRulerCorner1->setToolTip(QStringLiteral("inch"));
    MekRuler1 = new TMekRuler(Panel1);
    MekRuler1->setObjectName(QStringLiteral("MekRuler1"));
    MekRuler1->setGeometry(25, -1, 735, 27);
    MekRuler1->SetDirection(rdTop);
    MekRuler1->SetUnit(ruInch);
    MekRuler1->SetCustomPixelsPerInch(110);
    MekRuler1->SetScale(100);
    MekRuler2 = new TMekRuler(Panel1);
    MekRuler2->setObjectName(QStringLiteral("MekRuler2"));
    MekRuler2->setGeometry(0, 25, 27, 311);
    MekRuler2->SetDirection(rdLeft);
    MekRuler2->SetUnit(ruInch);
    MekRuler2->SetCustomPixelsPerInch(110);
    MekRuler2->SetFlat(true);

    // Item Properties, bottom left.
    auto* Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(0, 337, 400, 268);
    GroupBox1 = new QGroupBox(QStringLiteral("Item Properties"), Panel3);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(6, 4, 388, 236);
    // The selected row's Display flag. It stays disabled until a press selects an item, whatever
    // it shows.
    CheckBox1 = MakeCheckBox(QStringLiteral("CheckBox1"), QString(), QRect(100, 24, 24, 22), GroupBox1);
    CheckBox1->setChecked(true);
    MakeBuddy(QStringLiteral("Label8"), QStringLiteral("Visible"), QRect(12, 24, 84, 22), CheckBox1, GroupBox1);
    EdtItemName = MakeEdit(QStringLiteral("EdtItemName"), QRect(100, 50, 276, 22), GroupBox1);
    MakeBuddy(QStringLiteral("Label9"), QStringLiteral("Item Name"), QRect(12, 50, 84, 22), EdtItemName, GroupBox1);
    EdtItemText = MakeEdit(QStringLiteral("EdtItemText"), QRect(100, 76, 276, 22), GroupBox1);
    MakeBuddy(QStringLiteral("Label10"), QStringLiteral("Item Text"), QRect(12, 76, 84, 22), EdtItemText, GroupBox1);
    cmbFontName = MakeCombo(QStringLiteral("cmbFontName"), {}, QRect(100, 102, 276, 24), GroupBox1);
    MakeBuddy(QStringLiteral("Label11"), QStringLiteral("Font Name"), QRect(12, 102, 84, 24), cmbFontName, GroupBox1);
    cmbFontSize = MakeCombo(QStringLiteral("cmbFontSize"),
                            {QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                             QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                             QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"),
                             QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("30")},
                            QRect(100, 130, 80, 24), GroupBox1);
    // Until a row is selected the size box shows 9.
    SetComboText(cmbFontSize, QStringLiteral("9"));
    MakeBuddy(QStringLiteral("Label12"), QStringLiteral("Font Size"), QRect(12, 130, 84, 24), cmbFontSize, GroupBox1);
    cmbFontStyle = MakeCombo(QStringLiteral("cmbFontStyle"),
                             {QStringLiteral("Regular"), QStringLiteral("Bold"), QStringLiteral("Italic")},
                             QRect(268, 130, 108, 24), GroupBox1);
    MakeBuddy(QStringLiteral("Label13"), QStringLiteral("Font Style"), QRect(196, 130, 70, 24), cmbFontStyle,
              GroupBox1);
    // The six "Display Custom" boxes; customBoxes_ below ties the text boxes to items 23 to 25 and
    // the line boxes to items 26 to 28.
    cbVisCustText0 = MakeCheckBox(QStringLiteral("cbVisCustText0"), QStringLiteral("Display Custom text0"),
                                  QRect(12, 164, 180, 20), GroupBox1);
    cbVisCustText1 = MakeCheckBox(QStringLiteral("cbVisCustText1"), QStringLiteral("Display Custom text1"),
                                  QRect(12, 186, 180, 20), GroupBox1);
    cbVisCustText2 = MakeCheckBox(QStringLiteral("cbVisCustText2"), QStringLiteral("Display Custom text2"),
                                  QRect(12, 208, 180, 20), GroupBox1);
    cbVisCustLine0 = MakeCheckBox(QStringLiteral("cbVisCustLine0"), QStringLiteral("Display Custom line0"),
                                  QRect(196, 164, 180, 20), GroupBox1);
    cbVisCustLine1 = MakeCheckBox(QStringLiteral("cbVisCustLine1"), QStringLiteral("Display Custom line1"),
                                  QRect(196, 186, 180, 20), GroupBox1);
    cbVisCustLine2 = MakeCheckBox(QStringLiteral("cbVisCustLine2"), QStringLiteral("Display Custom line2"),
                                  QRect(196, 208, 180, 20), GroupBox1);

    // Item Location and Actions, bottom right.
    auto* Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(400, 337, 358, 268);
    GroupBox2 = new QGroupBox(QStringLiteral("Item Location"), Panel2);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(4, 4, 350, 170);
    // Takes the member pointer by reference so each call fills fse_x and the others. It bounds the
    // spin edit by range and puts its caption label to the left at the same top.
    auto spin = [this](FloatSpinEdit*& fse, const char* name, const char* caption, const char* labelName, int top,
                       SpinRange range) {
        fse = new FloatSpinEdit(range.min, range.max, GroupBox2);
        fse->setObjectName(QString::fromLatin1(name));
        fse->setGeometry(104, top, 80, 24);
        MakeBuddy(QString::fromLatin1(labelName), QString::fromLatin1(caption), QRect(10, top, 92, 24), fse,
                  GroupBox2);
    };
    // The end editors share the ranges of the start editors, so a start and an end on the same
    // axis have the same limits.
    spin(fse_x, "fse_x", "X Postion", "Label2", 22, kXRange);
    spin(fse_y, "fse_y", "Y Postion", "Label3", 50, kYRange);
    spin(fse_end_x, "fse_end_x", "X End Postion", "Label4", 78, kXRange);
    spin(fse_end_y, "fse_end_y", "Y End Postion", "Label5", 106, kYRange);
    cmbLineSize = MakeCombo(QStringLiteral("cmbLineSize"),
                            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")},
                            QRect(104, 134, 80, 24), GroupBox2);
    MakeBuddy(QStringLiteral("Label6"), QStringLiteral("Line Size"), QRect(10, 134, 92, 24), cmbLineSize, GroupBox2);
    // Shows the picture of a pressed picture item; ResetEditable clears it on each selection.
    ImgPrev = MakeLabel(QStringLiteral("ImgPrev"), {}, QRect(200, 42, 121, 59), GroupBox2);
    ImgPrev->setScaledContents(true);
    ImgPrev->setFrameShape(QFrame::Box);
    MakeBuddy(QStringLiteral("Label7"), QStringLiteral("Image"), QRect(200, 22, 121, 18), ImgPrev, GroupBox2);
    Label15 = MakeLabel(QStringLiteral("Label15"), QStringLiteral("Note: Click and drag the red item to adjust location."),
                        QRect(200, 106, 144, 56), GroupBox2);
    Label15->setWordWrap(true);
    SetTextColour(Label15, Qt::red);

    GroupBox3 = new QGroupBox(QStringLiteral("Actions"), Panel2);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(4, 178, 350, 58);
    btnSave = MakeButton(QStringLiteral("btnSave"), QStringLiteral("Save"), QRect(10, 22, 66, 27), GroupBox3);
    btnClose = MakeButton(QStringLiteral("btnClose"), QStringLiteral("Close"), QRect(82, 22, 66, 27), GroupBox3);
    btnRestore = MakeButton(QStringLiteral("btnRestore"), QStringLiteral("Restore to Default"),
                            QRect(154, 22, 128, 27), GroupBox3);
    btnHelp = MakeButton(QStringLiteral("btnHelp"), QStringLiteral("Help"), QRect(288, 22, 54, 27), GroupBox3);
    // Stored as soon as it is toggled, apart from Save; see CheckBox2Change.
    CheckBox2 = MakeCheckBox(QStringLiteral("CheckBox2"), QStringLiteral("Display MICR line "),
                             QRect(10, 240, 200, 22), Panel2);

    // Keys are the item numbers that CustomBoxChange and setCustomDisplay look up.
    customBoxes_ = {{23, cbVisCustText0}, {24, cbVisCustText1}, {25, cbVisCustText2},
                    {26, cbVisCustLine0}, {27, cbVisCustLine1}, {28, cbVisCustLine2}};

    // Wraps a handler so the slot runs it inside Guarded; fn is captured by value because the
    // lambda outlives this call.
    auto guard = [](auto fn) { return [fn] { Guarded(fn); }; };
    connect(btnSave, &QPushButton::clicked, this, guard([this] { btnSaveClick(); }));
    connect(btnClose, &QPushButton::clicked, this, guard([this] { btnCloseClick(); }));
    connect(btnRestore, &QPushButton::clicked, this, guard([this] { btnRestoreClick(); }));
    // The toolkit's boxes report a change made by code too; the handlers then
    // repeat what the code set.
    connect(CheckBox1, &QCheckBox::toggled, this, guard([this] { CheckBox1Click(); }));
    connect(CheckBox2, &QCheckBox::toggled, this, guard([this] { CheckBox2Change(); }));
    // Each box passes its own item number and itself, so one handler serves all six.
    for (auto it = customBoxes_.cbegin(); it != customBoxes_.cend(); ++it) {
        const int item = it.key();
        QCheckBox* box = it.value();
        connect(box, &QCheckBox::toggled, this, guard([this, item, box] { CustomBoxChange(item, box); }));
    }
    connect(cmbFontName, &QComboBox::currentTextChanged, this, guard([this] { cmbFontNameChange(); }));
    connect(cmbFontSize, &QComboBox::currentTextChanged, this, guard([this] { cmbFontSizeChange(); }));
    connect(cmbFontStyle, &QComboBox::currentTextChanged, this, guard([this] { cmbFontStyleChange(); }));
    connect(cmbLineSize, &QComboBox::currentTextChanged, this, guard([this] { cmbLineSizeChange(); }));
    // textEdited is raised only for typing, not for setText, so filling the box in ResetEditable
    // does not mark it as edited.
    connect(EdtItemText, &QLineEdit::textEdited, this, [this] { itemTextEdited_ = true; });
    // The filter catches focus leaving the box, which commits typed text to the selected row.
    EdtItemText->installEventFilter(this);
    connect(fse_x, &FloatSpinEdit::Changed, this, guard([this] { fse_xChange(); }));
    connect(fse_y, &FloatSpinEdit::Changed, this, guard([this] { fse_yChange(); }));
    connect(fse_end_x, &FloatSpinEdit::Changed, this, guard([this] { fse_end_xChange(); }));
    connect(fse_end_y, &FloatSpinEdit::Changed, this, guard([this] { fse_end_yChange(); }));
}

// Creates each control from kItems on Panel6. KindOfItem picks the widget: black filled panels for
// lines, scaled labels for pictures, and plain-text black labels with the sample caption for the
// rest.
void TLayoutSetupFrm::buildItems()
{
    for (const DesignItem& d : kItems) {
        QWidget* w = nullptr;
        switch (KindOfItem(d.id)) {
        case ItemKind::Line:
            w = MakePanel(QString::fromLatin1(d.name), QRect(d.left, d.top, d.width, d.height), Qt::black, Panel6);
            break;
        case ItemKind::Picture: {
            QLabel* img = MakeLabel(QString::fromLatin1(d.name), {}, QRect(d.left, d.top, d.width, d.height), Panel6);
            img->setScaledContents(true);
            w = img;
            break;
        }
        default: {
            QLabel* l = MakeLabel(QString::fromLatin1(d.name), QString::fromLatin1(d.caption),
                                  QRect(d.left, d.top, d.width, d.height), Panel6);
            l->setTextFormat(Qt::PlainText);
            SetTextColour(l, Qt::black);
            w = l;
            break;
        }
        }
        // Item 37, the MICR line, keeps the default cursor; every other item shows a pointing
        // hand.
        if (d.id != 37)
            w->setCursor(Qt::PointingHandCursor);
        // The filter routes mouse events on the control to eventFilter, and itemOf_ lets it map
        // the widget back to its item number.
        w->installEventFilter(this);
        items_.insert(d.id, w);
        itemOf_.insert(w, d.id);
    }
}

// --- opening -------------------------------------------------------------------

void TLayoutSetupFrm::FormCreate()
{
    {
        // Blocked so filling the family list and clearing the text do not run cmbFontNameChange.
        QSignalBlocker block(cmbFontName);
        cmbFontName->addItems(QFontDatabase::families());
        cmbFontName->setEditText(QString());
    }
    // Every id used below was built as a QLabel in buildItems, pictures included. show resizes the
    // label to fit its new text.
    auto label = [this](int id) { return static_cast<QLabel*>(Item(id)); };
    auto show = [](QLabel* l, const QString& text) {
        l->setText(text);
        l->adjustSize();
    };
    show(label(8), Today().toString(QStringLiteral("MM/dd/yyyy")));

    // Only the first row of T100 is read.
    TSqlite3Dataset ds(dm_.CurrentAccountPath());
    ds.SetSQL(QStringLiteral("select * from T100"));
    ds.Open();
    ds.First();
    // Without a settings row the samples stay empty and the MICR line hidden.
    auto field = [&ds](const char* name) {
        return ds.Eof() ? QString() : ds.FieldByName(QString::fromLatin1(name)).AsString();
    };
    show(label(3), QStringList{field("BankName"), field("BankInfo1"), field("BankInfo2"), field("BankInfo3")}.join(kCrLf));
    show(label(4), field("TransitCode"));
    show(label(5), field("CurrentCheckNo"));
    // Signature goes to item 20 and logo to item 11. A pixmap is loaded only for a non-empty path
    // that IsPicFile accepts; otherwise the empty pixmap clears the picture.
    for (const auto& [id, column] : {std::pair{20, "Signature"}, std::pair{11, "Logo"}}) {
        const QString path = dm_.PicturePath(field(column));
        QPixmap pm;
        if (!path.isEmpty() && IsPicFile(path))
            pm.load(path);
        label(id)->setPixmap(pm);
    }
    show(label(7), field("Company1"));
    show(label(38), QStringList{field("Company2"), field("Company3"), field("Company4")}.join(kCrLf));
    {
        // The stored flag is shown, not changed.
        QSignalBlocker block(CheckBox2);
        // The line is shown, and the box checked, only when the stored value is exactly "Y".
        const bool micr = field("nodisplaymicr") == QLatin1String("Y");
        CheckBox2->setChecked(micr);
        label(37)->setVisible(micr);
    }
    // Built after item 5 has the current check number, since its text is part of the line.
    show(label(37), MicrLine(field("BankRouteNo"), field("BankAccountNo"), field("CheckNoPrefix"), label(5)->text(),
                             field("CheckNoSuffix")));
    // Run after the samples are set. placeItem replaces the caption only for text labels, so data
    // labels keep the sample values from above.
    InitXAndYPos();
}

void TLayoutSetupFrm::InitXAndYPos()
{
    // Replaces the whole working copy; edits not yet saved are dropped.
    Infos = ReadInfos(dm_.CurrentAccountPath(), LayoutRowsSql());
    for (const TInfoRecord& r : Infos) {
        // Custom items take their box state and visibility from the row's Display flag; "1" means
        // shown.
        if (r.ID >= 23 && r.ID <= 28)
            setCustomDisplay(r.ID, r.Display == QLatin1String("1"));
        // A row that cannot be placed leaves its item where the form has it.
        if (UnreadableColumns(r, false).isEmpty())
            placeItem(r);
    }
    // Gathered before the editors are disabled; the message comes only when some line could not be
    // placed.
    const QStringList unplaced = UnplacedLines(dm_.CurrentAccountPath(), false);
    // After a reload the editors show nothing, so they are disabled until the next press.
    InitFrmPos();
    if (!unplaced.isEmpty())
        prompts().ShowMessage(UnplacedMessage(unplaced));
}

// Called only with 23 to 28, the keys of customBoxes_. setChecked is not blocked, so
// CustomBoxChange runs too and sets the same Display and visibility.
void TLayoutSetupFrm::setCustomDisplay(int item, bool shown)
{
    QCheckBox* box = customBoxes_.value(item);
    box->setChecked(shown);
    Item(item)->setVisible(shown);
}

// Numbers with no control, such as 18 or 30 to 36, return at once.
void TLayoutSetupFrm::placeItem(const TInfoRecord& r)
{
    QWidget* w = Item(r.ID);
    if (!w)
        return;
    // Labels take only a position (and text labels their caption) from the placement, and keep the
    // size their font gives them. Lines and pictures take the whole rectangle, with a negative
    // width or height clamped to 0.
    const ScreenPlacement p = PlaceOnScreen(ToLayoutRow(r), DesignPixelsPerInch());
    switch (p.kind) {
    case ItemKind::TextLabel:
    case ItemKind::DataLabel: {
        auto* l = static_cast<QLabel*>(w);
        if (p.kind == ItemKind::TextLabel)
            l->setText(p.caption);
        l->move(p.left, p.top);
        ApplyRowFont(l, p.fontName, p.fontSize, r.FldFontType);
        break;
    }
    case ItemKind::Line:
    case ItemKind::Picture:
        w->setGeometry(p.left, p.top, qMax(0, p.width), qMax(0, p.height));
        break;
    case ItemKind::None:
        break;
    }
}

void TLayoutSetupFrm::InitFrmPos()
{
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, EdtItemName, EdtItemText, cmbFontName, cmbFontSize,
                                                      cmbFontStyle, fse_x, fse_y, cmbLineSize, fse_end_x, fse_end_y})
        w->setEnabled(false);
}

// --- selection -------------------------------------------------------------------

TInfoRecord* TLayoutSetupFrm::selected()
{
    // drag_.Index indexes Infos, not item numbers; only the range is checked, and outside it
    // nothing is selected.
    if (drag_.Index < 0 || drag_.Index >= Infos.size())
        return nullptr;
    return &Infos[drag_.Index];
}

QWidget* TLayoutSetupFrm::selectedItem()
{
    const TInfoRecord* r = selected();
    return r ? Item(r->ID) : nullptr;
}

// Fills every editor from a row and enables only the ones its type uses; the type is lower-cased
// first, so "Text" and "text" match. Item name is never editable.
void TLayoutSetupFrm::ResetEditable(TInfoRecord r)
{
    const QString t = r.FldType.toLower();
    const int ppi = DesignPixelsPerInch();
    QWidget* w = Item(r.ID);
    // A stored position that is not a number shows where the item stands.
    auto inches = [&](const QString& text, int pixels) {
        return InchesOf(text).value_or(XPointToMM(pixels, ppi));
    };
    const QRect g = w ? w->geometry() : QRect();

    CheckBox1->setChecked(r.Display == QLatin1String("1"));
    CheckBox1->setEnabled(true);
    EdtItemName->setText(r.FldName);
    EdtItemName->setEnabled(false);
    EdtItemText->setText(r.FldText);
    // Reset after the text is filled, so only typing from here on counts as an edit.
    itemTextEdited_ = false;
    // Only "text" rows accept wording. "text" and "regular" rows take fonts, "graph" and "line"
    // rows take end points, and only "line" rows take a line size.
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
    // The end defaults to the control's right and bottom edges, left plus width and top plus
    // height.
    fse_end_x->SetValue(inches(r.XEndPos, g.left() + g.width()));
    fse_end_y->SetValue(inches(r.YEndPos, g.top() + g.height()));
    fse_end_x->setEnabled(ends);
    fse_end_y->setEnabled(ends);
    SetComboText(cmbLineSize, r.LnThick);
    cmbLineSize->setEnabled(t == QLatin1String("line"));
    ImgPrev->clear();
}

// Turns every label's text and every line's fill back to black, so the previous selection loses
// its red; pictures are left alone.
void TLayoutSetupFrm::ResetColor()
{
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
        switch (KindOfItem(it.key())) {
        case ItemKind::DataLabel:
        case ItemKind::TextLabel:
            SetTextColour(static_cast<QLabel*>(it.value()), Qt::black);
            break;
        case ItemKind::Line:
            SetFill(it.value(), Qt::black);
            break;
        default:
            break;
        }
    }
}

// --- dragging --------------------------------------------------------------------

bool TLayoutSetupFrm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets the edit handle its own focus-out after the text is committed.
    if (watched == EdtItemText && event->type() == QEvent::FocusOut) {
        Guarded([this] { EdtItemTextExit(); });
        return false;
    }
    // Events on widgets that are not item controls go to the base filter.
    const auto it = itemOf_.constFind(watched);
    if (it == itemOf_.cend())
        return QDialog::eventFilter(watched, event);
    const int id = it.value();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A double click is handled as a press. Every mouse event on an item is consumed, so the
    // control never sees it.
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

// Selects the row of the pressed item, fills the editors and starts a drag.
void TLayoutSetupFrm::ItemMouseDown(int id, const QPoint& cursor)
{
    const int index = GetIndex(id);
    // An item without a layout row has nothing to select.
    if (index < 0)
        return;
    // Wording typed for the item selected so far belongs to that item.
    commitItemText();
    QWidget* w = Item(id);
    // Set before ResetEditable, so any change signal raised while filling the editors writes into
    // the newly selected row, not the old one.
    drag_.Index = index;
    ResetEditable(Infos[index]);
    drag_.IsMouseDown = true;
    pressedItem_ = id;
    // Offset from the control's corner to the cursor, both read in global coordinates. Example:
    // cursor x 600 on a control at x 490 gives 110; moving the cursor to 610 puts the control at
    // 500, so it does not jump to the cursor.
    drag_.PosX = cursor.x() - w->x();
    drag_.PosY = cursor.y() - w->y();
    // ResetColor runs first so that only the pressed item is red. Pictures are not coloured; their
    // pixmap goes to the preview instead.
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
        ImgPrev->setPixmap(static_cast<QLabel*>(w)->pixmap());
        ResetColor();
        break;
    }
}

void TLayoutSetupFrm::ItemMouseMove(const QPoint& cursor)
{
    if (!drag_.IsMouseDown)
        return;
    QWidget* w = Item(pressedItem_);
    w->move(cursor.x() - drag_.PosX, cursor.y() - drag_.PosY);
    // Turns the moved rectangle into inch values within the two ranges. Only families whose
    // readout has an end also update the end editors.
    const DragReadout r = ReadoutFor(*DragFamilyOf(pressedItem_), w->geometry(), DesignPixelsPerInch(), kXRange, kYRange);
    fse_x->SetValue(r.x);
    fse_y->SetValue(r.y);
    if (r.hasEnd) {
        fse_end_x->SetValue(r.endX);
        fse_end_y->SetValue(r.endY);
    }
}

void TLayoutSetupFrm::ItemMouseUp()
{
    // Only a press in this window starts what a release finishes.
    if (!drag_.IsMouseDown)
        return;
    drag_.IsMouseDown = false;
    // After release, items 24, 25 and 29 show the arrow cursor.
    if (pressedItem_ == 24 || pressedItem_ == 25 || pressedItem_ == 29)
        Item(pressedItem_)->setCursor(Qt::ArrowCursor);
    // Writes the editors' texts, as they were last shown, into the selected row.
    if (TInfoRecord* r = selected())
        ApplyRelease(*r, *DragFamilyOf(pressedItem_), fse_x->Text(), fse_y->Text(), fse_end_x->Text(),
                     fse_end_y->Text());
}

// --- editors ---------------------------------------------------------------------

void TLayoutSetupFrm::fse_xChange()
{
    // Moves the control to the new left edge and stores the text as shown, not the number.
    TInfoRecord* r = selected();
    if (!r)
        return;
    if (QWidget* w = selectedItem())
        w->move(MMToXPoint(fse_x->Value(), DesignPixelsPerInch()), w->y());
    r->XPos = fse_x->Text();
}

void TLayoutSetupFrm::fse_yChange()
{
    TInfoRecord* r = selected();
    if (!r)
        return;
    if (QWidget* w = selectedItem())
        w->move(w->x(), MMToYPoint(fse_y->Value(), DesignPixelsPerInch()));
    r->YPos = fse_y->Text();
}

void TLayoutSetupFrm::fse_end_xChange()
{
    // Only lines and pictures change width: the width is the end's pixel x minus the left edge,
    // clamped at 0. Example: an end at pixel 300 with the left edge at 120 gives 180; an end left
    // of the start gives 0.
    TInfoRecord* r = selected();
    if (!r)
        return;
    const ItemKind kind = KindOfItem(r->ID);
    QWidget* w = selectedItem();
    if (w && (kind == ItemKind::Line || kind == ItemKind::Picture))
        w->resize(qMax(0, MMToXPoint(fse_end_x->Value(), DesignPixelsPerInch()) - w->x()), w->height());
    r->XEndPos = fse_end_x->Text();
}

void TLayoutSetupFrm::fse_end_yChange()
{
    // Only pictures change height from the end; a line's height comes from the line size.
    TInfoRecord* r = selected();
    if (!r)
        return;
    QWidget* w = selectedItem();
    if (w && KindOfItem(r->ID) == ItemKind::Picture)
        w->resize(w->width(), qMax(0, MMToYPoint(fse_end_y->Value(), DesignPixelsPerInch()) - w->y()));
    r->YEndPos = fse_end_y->Text();
}

void TLayoutSetupFrm::cmbLineSizeChange()
{
    // For lines the thickness in pixels becomes the control's height.
    TInfoRecord* r = selected();
    if (!r)
        return;
    QWidget* w = selectedItem();
    if (w && KindOfItem(r->ID) == ItemKind::Line)
        w->resize(w->width(), StrToInt(cmbLineSize->currentText()));
    r->LnThick = cmbLineSize->currentText();
}

void TLayoutSetupFrm::cmbFontNameChange()
{
    // Only label-family controls take the font; the row stores the name for any item.
    TInfoRecord* r = selected();
    if (!r)
        return;
    if (auto* l = qobject_cast<QLabel*>(selectedItem()); l && DragFamilyOf(r->ID) == DragFamily::Label) {
        QFont f = l->font();
        f.setFamily(cmbFontName->currentText());
        l->setFont(f);
        l->adjustSize();
    }
    r->FldFontName = cmbFontName->currentText();
}

void TLayoutSetupFrm::cmbFontSizeChange()
{
    TInfoRecord* r = selected();
    if (!r)
        return;
    if (auto* l = qobject_cast<QLabel*>(selectedItem()); l && DragFamilyOf(r->ID) == DragFamily::Label) {
        // A size that is not a positive number leaves the point size alone, but the text is still
        // stored in the row.
        const int size = StrToInt(cmbFontSize->currentText());
        QFont f = l->font();
        if (size > 0)
            f.setPointSize(size);
        l->setFont(f);
        l->adjustSize();
    }
    r->FldFontSize = cmbFontSize->currentText();
}

void TLayoutSetupFrm::cmbFontStyleChange()
{
    TInfoRecord* r = selected();
    if (!r)
        return;
    // Position in the list: 0 Regular, 1 Bold, 2 Italic. Text not in the list gives -1, which
    // turns off both bold and italic and is stored as "-1".
    const int index = cmbFontStyle->findText(cmbFontStyle->currentText());
    if (auto* l = qobject_cast<QLabel*>(selectedItem()); l && DragFamilyOf(r->ID) == DragFamily::Label) {
        QFont f = l->font();
        f.setBold(index == 1);
        f.setItalic(index == 2);
        l->setFont(f);
        l->adjustSize();
    }
    r->FldFontType = QString::number(index);
}

// Applies typed wording to the selected row once. The flag is cleared first, so a later focus-out
// or commit with nothing newly typed does nothing.
void TLayoutSetupFrm::EdtItemTextExit()
{
    if (!itemTextEdited_)
        return;
    itemTextEdited_ = false;
    TInfoRecord* r = selected();
    if (!r)
        return;
    // Only a text label's control shows the wording; any other row just stores it.
    if (KindOfItem(r->ID) == ItemKind::TextLabel) {
        auto* l = static_cast<QLabel*>(selectedItem());
        l->setText(EdtItemText->text());
        l->adjustSize();
    }
    r->FldText = EdtItemText->text();
}

// Used by press and Save, where the edit box may still hold focus and unsaved typing.
void TLayoutSetupFrm::commitItemText()
{
    EdtItemTextExit();
}

void TLayoutSetupFrm::CheckBox1Click()
{
    // The item stays in the picture; only the row's flag changes.
    if (TInfoRecord* r = selected())
        r->Display = CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// Without a row for the item nothing changes, not even its visibility.
void TLayoutSetupFrm::CustomBoxChange(int item, QCheckBox* box)
{
    const int index = GetIndex(item);
    if (index < 0)
        return;
    const bool shown = box->isChecked();
    Infos[index].Display = shown ? QStringLiteral("1") : QStringLiteral("0");
    Item(item)->setVisible(shown);
}

// Writes the flag to the account at once instead of waiting for Save.
void TLayoutSetupFrm::CheckBox2Change()
{
    const bool shown = CheckBox2->isChecked();
    try {
        WriteMicrFlag(dm_.CurrentAccountPath(), shown);
    } catch (...) {
        // The box keeps showing the flag as stored.
        QSignalBlocker block(CheckBox2);
        // Signals are blocked so putting the box back does not run this handler again. The error
        // is then rethrown.
        CheckBox2->setChecked(!shown);
        throw;
    }
    // Reached only after a successful write; the MICR control and its row, if any, follow the box.
    Item(37)->setVisible(shown);
    const int index = GetIndex(37);
    if (index >= 0)
        Infos[index].Display = shown ? QStringLiteral("1") : QStringLiteral("0");
}

// --- actions ---------------------------------------------------------------------

void TLayoutSetupFrm::btnSaveClick()
{
    // Commits typing first, so wording still in the focused box is saved with the rows.
    commitItemText();
    // Every row in Infos is written, changed or not.
    SaveInfos(dm_.CurrentAccountPath(), Infos);
    prompts().ShowMessage(kUpdated);
}

void TLayoutSetupFrm::btnCloseClick()
{
    reject();
}

void TLayoutSetupFrm::btnRestoreClick()
{
    // Resets the account's field data and reloads, so unsaved changes in Infos are lost.
    dm_.InitFldData(dm_.CurrentAccountPath());
    InitXAndYPos();
}

} // namespace penvora
