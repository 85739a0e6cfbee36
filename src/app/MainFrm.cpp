/*
 * Builds and runs the program's main window: the check picture between two inch rulers, a row of
 * check actions with a starting date, a line naming the ticked checks, the register grid, and the
 * menus. ShowEveryone reads the account's bank row into the picture and then calls GetCheckList,
 * which requeries the register from the date and sort, clears the ticks and loads the current row
 * into the picture through LoadCheckData. selection_ and sort_ are shared with the grid's model,
 * so each change to them is followed by showSelection or HeaderChanged. A close is turned into the
 * backup reminder, and theMainFrm records the first window made, for mainFrm().
 */
#include "app/MainFrm.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "app/CheckPicture.h"
#include "app/RegisterModel.h"
#include "components/mekruler/MekRuler.h"
#include "design/LayoutSetupFrm.h"
#include "design/StubSetupFrm.h"
#include "platform/DateEdit.h"
#include "platform/ErrorBoundary.h"
#include "platform/FormWidgets.h"
#include "platform/Prompts.h"
#include "platform/Report.h"
#include "platform/StaticText.h"
#include "print/CheckPrinting.h"
#include "print/PrintBulk.h"
#include "register/BackupFrm.h"
#include "register/CheckReportFrm.h"
#include "register/ChkSetupFrm.h"
#include "register/ExportFrm.h"
#include "register/HelpFrm.h"
#include "register/ImportCheckFrm.h"
#include "register/NewAccountFrm.h"
#include "register/NewMiscFrm.h"
#include "register/RestoreDatabaseFrm.h"
#include "register/SelectAccountFrm.h"
#include "store/AccountFiles.h"
#include "store/DataModule.h"
#include "store/Layout.h"

namespace penvora {

namespace {

// Set by the first TmainFrm built and cleared by its destructor; mainFrm() returns it, and it is
// null while no such window lives.
TmainFrm* theMainFrm = nullptr;

// Prefix of the selection line; showSelection appends the ticked check numbers to it.
const char* const kSelectedCaption = "Current Selected Check:";

// The maker's pages the menus open.
const char* const kSpecialOrdersUrl = "https://penvora.example/special-offers";
const char* const kHelpUrl = "https://penvora.example/faq";

// Caption and address of one Order Checks item. MenuItem9Click to MenuItem12Click use entries 0 to
// 3 by index, so the order of kProductPages must match those handlers.
struct ProductPage {
    const char* caption;
    const char* url;
};
// The maker's other products; the first item leads to the home page.
const ProductPage kProductPages[] = {
    {"Penvora Business", kMakerHomeUrl},
    {"Penvora Deposit Slips", "https://penvora.example/deposit-slips"},
    {"Penvora Payroll", "https://penvora.example/payroll"},
    {"Penvora Envelopes", "https://penvora.example/envelopes"},
};

// The largest title font, no larger than the grid's own, in which every
// column title fits the column's width.
void FitTitles(QHeaderView* header)
{
    QFont font = header->font();
    // Steps down one pixel at a time from the grid's own size to 8; if no size lets every title
    // fit, the header keeps 8 pixels. Example: at 13 pixels a title needing 70 pixels in a
    // 65-pixel column fails, so 12 is tried next.
    for (int px = QFontInfo(font).pixelSize(); px >= 8; --px) {
        font.setPixelSize(px);
        header->setFont(font);
        bool fits = true;
        // Stops at the first column whose title is wider than the column.
        for (int c = 0; c < header->count() && fits; ++c)
            fits = header->sectionSizeHint(c) <= header->sectionSize(c);
        if (fits)
            return;
    }
}

} // namespace

TmainFrm* mainFrm()
{
    return theMainFrm;
}

TmainFrm::TmainFrm(TDataModule1& dm, QWidget* parent) : QMainWindow(parent), dm_(dm)
{
    // Only the first window becomes the one mainFrm() returns; a later one leaves it in place.
    if (!theMainFrm)
        theMainFrm = this;
    buildForm();
    buildMenus();
    // The client area below the menu bar, so the size waits for the menus.
    resize(718, 623 + menuBar()->sizeHint().height());
    // FormCreate
    if (QLabel* date = picture_->Label(8))
        date->setText(Today().toString(QStringLiteral("MM/dd/yyyy")));
}

TmainFrm::~TmainFrm()
{
    // Clears the pointer only when it names this window, so destroying a later window leaves the
    // first one reachable.
    if (theMainFrm == this)
        theMainFrm = nullptr;
}

void TmainFrm::buildForm()
{
    setWindowTitle(QStringLiteral("Scrivora"));
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Panel1: the check picture between its rulers.
    auto* Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(328);
    SetFill(Panel1, QColor(240, 240, 240));
    picture_ = new TCheckPicture(Panel1);
    picture_->setGeometry(25, 24, 694, 303);

    // The rulers and their corner use 110 pixels per inch, and PixelsPerInch reads the value back
    // from MekRuler1 to place the picture's layout and size the report.
    MekRuler1 = new TMekRuler(Panel1);
    MekRuler1->setObjectName(QStringLiteral("MekRuler1"));
    MekRuler1->setGeometry(25, -2, 694, 30);
    MekRuler1->SetDirection(rdTop);
    MekRuler1->SetUnit(ruInch);
    MekRuler1->SetCustomPixelsPerInch(110);
    MekRuler2 = new TMekRuler(Panel1);
    MekRuler2->setObjectName(QStringLiteral("MekRuler2"));
    MekRuler2->setGeometry(0, 25, 27, 303);
    MekRuler2->SetDirection(rdLeft);
    MekRuler2->SetUnit(ruInch);
    MekRuler2->SetCustomPixelsPerInch(110);
    MekRulerCorner1 = new TMekRulerCorner(Panel1);
    MekRulerCorner1->setObjectName(QStringLiteral("MekRulerCorner1"));
    MekRulerCorner1->setGeometry(0, 0, 27, 27);
    MekRulerCorner1->SetPosition(cpLeftTop);
    MekRulerCorner1->SetUnit(ruInch);
    MekRulerCorner1->SetCustomPixelsPerInch(110);
    column->addWidget(Panel1);

    // Panel2: the row of check actions.
    auto* Panel2 = new QWidget(central);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(74);
    GroupBox1 = new QGroupBox(QStringLiteral("Check Actions"), Panel2);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(0, 0, 718, 57);
    auto* Label1 = new QLabel(QStringLiteral("Check After"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 24, 70, 20);
    DateEdit1 = new DateEdit(GroupBox1);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    LabelFor(Label1, DateEdit1);
    // The date editor's inner line edits take the caption as their accessible name, so a screen
    // reader names whichever part has focus.
    for (QWidget* part : DateEdit1->findChildren<QLineEdit*>())
        part->setAccessibleName(Label1->text());
    // Wider than the 87 pixels it was laid out with: our font needs it for a whole date.
    DateEdit1->setGeometry(80, 22, 100, 25);
    // Buttons run left to right, starting 12 pixels past the date editor's right edge at 180 and
    // spaced 6 pixels apart: New spans 192 to 240, and Delete starts at 246.
    int x = 80 + 100 + 12;
    auto place = [&](QPushButton*& b, const char* name, const char* caption, int width) {
        b = MakeButton(QString::fromLatin1(name), QString::fromLatin1(caption), QRect(x, 21, width, 27), GroupBox1);
        x += width + 6;
    };
    place(btnNew, "btnNew", "New", 48);
    place(btnDelete, "btnDelete", "Delete", 65);
    place(btnEdit, "btnEdit", "Edit", 48);
    place(btnDuplicate, "btnDuplicate", "Duplicate", 65);
    place(btnSelectAll, "btnSelectAll", "Select All", 65);
    place(btnClear, "btnClear", "Clear", 57);
    place(btnPrint, "btnPrint", "Print", 56);
    column->addWidget(Panel2);

    // Panel3: the selection line and the register.
    auto* Panel3 = new QWidget(central);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* p3 = new QVBoxLayout(Panel3);
    p3->setContentsMargins(0, 0, 0, 0);
    p3->setSpacing(0);
    // Clips its text, so no number of ticked checks widens the window.
    STEdtIds = new StaticText(QString::fromLatin1(kSelectedCaption), Panel3);
    STEdtIds->setObjectName(QStringLiteral("STEdtIds"));
    STEdtIds->setAccessibleDescription(QStringLiteral("The check numbers ticked in the register"));
    STEdtIds->setFixedHeight(27);
    STEdtIds->setAutoFillBackground(true);
    QPalette sp = STEdtIds->palette();
    // The line uses the style's highlight colour as its background but keeps black text, whatever
    // highlighted text colour the style sets.
    sp.setColor(QPalette::Window, sp.color(QPalette::Highlight));
    sp.setColor(QPalette::WindowText, Qt::black);
    STEdtIds->setPalette(sp);
    QFont cambria(QStringLiteral("Cambria"));
    cambria.setPixelSize(13);
    STEdtIds->setFont(cambria);
    p3->addWidget(STEdtIds);

    DBGrid1 = new QTableView(Panel3);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The model reads rows from dsMain and the tick and sort state from selection_ and sort_; this
    // window changes those and then tells the model.
    model_ = new RegisterModel(dm_.dsMain, selection_, sort_, this);
    DBGrid1->setModel(model_);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Row selection here only shows the current row; ticks are made by clicks in the Select column
    // and held in selection_, not in the view's selection.
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->setAccessibleName(QStringLiteral("Register"));
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    // The current row does not turn the titles bold: they must stay readable.
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    // A column whose width is 0 or less keeps the view's default width.
    for (int c = 0; c < RegisterModel::ColumnCount; ++c)
        if (RegisterModel::ColumnWidth(c) > 0)
            DBGrid1->setColumnWidth(c, RegisterModel::ColumnWidth(c));
    // Runs after the widths are set, since each title is measured against its column's width.
    FitTitles(DBGrid1->horizontalHeader());
    p3->addWidget(DBGrid1);
    // Panel1 and Panel2 have fixed heights of 328 and 74; Panel3 is added with stretch 1, so it
    // takes whatever height remains.
    column->addWidget(Panel3, 1);

    // Wraps a handler in Guarded, for signals whose arguments the handler does not need.
    auto guard = [](auto fn) { return [fn] { Guarded(fn); }; };
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) { Guarded([&] { DBGrid1CellClick(i); }); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { Guarded([&] { DBGrid1TitleClick(c); }); });
    connect(btnNew, &QPushButton::clicked, this, guard([this] { btnNewClick(); }));
    connect(btnEdit, &QPushButton::clicked, this, guard([this] { btnEditClick(); }));
    connect(btnDuplicate, &QPushButton::clicked, this, guard([this] { btnDuplicateClick(); }));
    connect(btnDelete, &QPushButton::clicked, this, guard([this] { btnDeleteClick(); }));
    connect(btnSelectAll, &QPushButton::clicked, this, guard([this] { btnSelectAllClick(); }));
    connect(btnClear, &QPushButton::clicked, this, guard([this] { btnClearClick(); }));
    connect(btnPrint, &QPushButton::clicked, this, guard([this] { btnPrintClick(); }));
    connect(DateEdit1, &DateEdit::dateChanged, this, guard([this] { DateEdit1Change(); }));
    connect(DateEdit1, &DateEdit::dateAccepted, this,
            [this](const QDate& d) { Guarded([&] { DateEdit1AcceptDate(d); }); });
}

void TmainFrm::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    // Each choice runs after the menu has closed, from the event loop, so a
    // modal window it opens never nests inside the menu's own handling.
    auto later = [this](void (TmainFrm::*handler)()) {
        return [this, handler] { RunLater(this, [this, handler] { (this->*handler)(); }); };
    };
    auto heading = [&](const char* name, const char* caption) {
        QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
        menu->setObjectName(QString::fromLatin1(name));
        // The menu and its action in the bar carry the same object name, so either can be found by
        // it.
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto item = [&](QMenu* menu, const char* name, const QString& caption, void (TmainFrm::*handler)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, later(handler));
        return a;
    };
    auto text = [](const char* caption) { return QString::fromLatin1(caption); };

    QMenu* MenuFile = heading("MenuFile", "File");
    item(MenuFile, "MenuExit", text("Exit"), &TmainFrm::MenuExitClick);

    QMenu* MenuSetting = heading("MenuSetting", "Settings");
    item(MenuSetting, "McheckSetup", text("Check Setup"), &TmainFrm::McheckSetupClick);
    item(MenuSetting, "MLayoutSetup", text("Layout Setup"), &TmainFrm::MLayoutSetupClick);
    // Stub Setup is created but hidden, so its window cannot be opened from the menu bar.
    item(MenuSetting, "MStuSetup", text("Stub Setup"), &TmainFrm::MStuSetupClick)->setVisible(false);

    QMenu* MenuAccounts = heading("MenuAccounts", "Accounts");
    item(MenuAccounts, "MenuItem15", text("New Account..."), &TmainFrm::MenuItem15Click);
    item(MenuAccounts, "MenuItem16", text("Select Account..."), &TmainFrm::MenuItem16Click);
    item(MenuAccounts, "MenuItem17", text("Delete Account..."), &TmainFrm::MenuItem17Click);
    item(MenuAccounts, "MenuItem18", text("Backup Current Account"), &TmainFrm::MenuItem18Click);
    item(MenuAccounts, "MenuItem19", text("Duplicate Current Account"), &TmainFrm::MenuItem19Click);
    item(MenuAccounts, "MenuItem20", text("Restore Account"), &TmainFrm::MenuItem20Click);

    QMenu* MenuPrint = heading("MenuPrint", "Print Checks");
    item(MenuPrint, "MenuItem13", text("Print Blank Checks"), &TmainFrm::MenuItem13Click);
    item(MenuPrint, "MenuItem14", text("Print Selected Check"), &TmainFrm::MenuItem14Click);

    // A heading without items: choosing it is the action.
    QAction* MenuReport = bar->addAction(QStringLiteral("Report"));
    MenuReport->setObjectName(QStringLiteral("MenuReport"));
    connect(MenuReport, &QAction::triggered, this, later(&TmainFrm::MenuReportClick));

    QMenu* MenuOrder = heading("MenuOrder", "Order Checks");
    item(MenuOrder, "MenuItem7", text("Order Checks"), &TmainFrm::MenuItem7Click);
    item(MenuOrder, "MenuItem8", text("Special Orders"), &TmainFrm::MenuItem8Click);
    // The product items take their captions from kProductPages, and their handlers take the
    // addresses from the same entries.
    item(MenuOrder, "MenuItem9", text(kProductPages[0].caption), &TmainFrm::MenuItem9Click);
    item(MenuOrder, "MenuItem10", text(kProductPages[1].caption), &TmainFrm::MenuItem10Click);
    item(MenuOrder, "MenuItem11", text(kProductPages[2].caption), &TmainFrm::MenuItem11Click);
    item(MenuOrder, "MenuItem12", text(kProductPages[3].caption), &TmainFrm::MenuItem12Click);

    QMenu* MenuImport = heading("MenuImport", "Import/Export");
    item(MenuImport, "MenuItem5", text("Import Checks"), &TmainFrm::MenuItem5Click);
    item(MenuImport, "MenuItem6", text("Export to csv file"), &TmainFrm::MenuItem6Click);

    QMenu* MenuHelp = heading("MenuHelp", "Help");
    item(MenuHelp, "MenuItem1", text("About Penvora ..."), &TmainFrm::MenuItem1Click);
    item(MenuHelp, "MenuItem3", text("Penvora Help"), &TmainFrm::MenuItem3Click);
}

// File

void TmainFrm::MenuExitClick()
{
    // close() goes through closeEvent, so Exit also shows the backup reminder instead of ending
    // the program.
    close();
}

// Settings

void TmainFrm::McheckSetupClick()
{
    {
        // The inner braces destroy the form before ShowEveryone runs, so the reload never happens
        // while the form is still alive.
        TchkSetupFrm form(dm_, this);
        form.exec();
    }
    // Saved or closed, the account's settings may have changed: reload all.
    ShowEveryone();
}

void TmainFrm::MLayoutSetupClick()
{
    {
        TLayoutSetupFrm form(dm_, this);
        form.exec();
    }
    // Only the picture's layout changed: the register keeps its rows and ticks.
    FetchXAndYPos();
}

void TmainFrm::MStuSetupClick()
{
    TStubSetupFrm form(dm_, this);
    form.exec();
}

// Accounts

void TmainFrm::MenuItem15Click()
{
    TnewAccountFrm frm(dm_, this);
    // Only an accepted dialog means an account was made and switched to; the window then reloads
    // everything from it.
    if (frm.exec() == QDialog::Accepted)
        ShowEveryone();
}

void TmainFrm::MenuItem16Click()
{
    TselectAccountFrm frm(dm_, this);
    frm.SelectMode = 1;
    // A cancel, or an OK with nothing chosen, leaves the current account as it is.
    if (frm.exec() != QDialog::Accepted || frm.SelectedName().isEmpty())
        return;
    const QString name = frm.SelectedName();
    // The switch's problem is held back until after the reload and the new title, so the message
    // appears over the window as it now stands.
    const QString problem = SwitchAccount(dm_, name);
    ShowEveryone();
    setWindowTitle(QStringLiteral("Penvora,current account:") + name + QStringLiteral(", Database Directory:")
                   + dm_.ProgramFolder());
    if (!problem.isEmpty())
        prompts().ShowMessage(problem);
}

void TmainFrm::MenuItem17Click()
{
    TselectAccountFrm frm(dm_, this);
    frm.SelectMode = 2;
    frm.exec();
}

void TmainFrm::MenuItem18Click()
{
    // Each save updates the offered name, so Duplicate next offers the name last chosen; Backup
    // always proposes a dated one instead.
    SaveCurrentAccountCopy(dm_, SaveDialog1, AccountCopyKind::Backup);
}

void TmainFrm::MenuItem19Click()
{
    SaveCurrentAccountCopy(dm_, SaveDialog1, AccountCopyKind::Duplicate);
}

void TmainFrm::MenuItem20Click()
{
    TRestoreDatabaseFrm frm(dm_, this);
    frm.exec();
}

// Print Checks

void TmainFrm::MenuItem13Click()
{
    TprintbulkForm form(dm_, this);
    form.exec();
}

void TmainFrm::MenuItem14Click()
{
    // Print Selected Check does exactly what the Print button does.
    btnPrint->click();
}

// Report

void TmainFrm::MenuReportClick()
{
    TcheckReportFrm form(dm_, PixelsPerInch(), this);
    form.exec();
}

// Order Checks: the maker's pages.

void TmainFrm::MenuItem7Click()
{
    prompts().OpenUrl(QUrl(QString::fromLatin1(kOrderCheckPaperUrl)));
}

void TmainFrm::MenuItem8Click()
{
    prompts().OpenUrl(QUrl(QString::fromLatin1(kSpecialOrdersUrl)));
}

void TmainFrm::MenuItem9Click()
{
    prompts().OpenUrl(QUrl(QString::fromLatin1(kProductPages[0].url)));
}

void TmainFrm::MenuItem10Click()
{
    prompts().OpenUrl(QUrl(QString::fromLatin1(kProductPages[1].url)));
}

void TmainFrm::MenuItem11Click()
{
    prompts().OpenUrl(QUrl(QString::fromLatin1(kProductPages[2].url)));
}

void TmainFrm::MenuItem12Click()
{
    prompts().OpenUrl(QUrl(QString::fromLatin1(kProductPages[3].url)));
}

// Import/Export

void TmainFrm::MenuItem5Click()
{
    {
        TImportCheckFrm form(dm_, this);
        form.exec();
    }
    // Reloads the register once the import window has gone, whatever it ended with.
    GetCheckList();
}

void TmainFrm::MenuItem6Click()
{
    TExportFrm form(dm_, this);
    form.exec();
}

// Help

void TmainFrm::MenuItem1Click()
{
    ThelpFrm frm(this);
    frm.exec();
}

void TmainFrm::MenuItem3Click()
{
    prompts().OpenUrl(QUrl(QString::fromLatin1(kHelpUrl)));
}

void TmainFrm::MenuItem2Click()
{
    // Looks for Penvora.pdf in the program folder and opens it with the system's handler, or says
    // it is not there.
    const QString path = dm_.ProgramFolder() + QStringLiteral("/Penvora.pdf");
    if (QFileInfo::exists(path))
        prompts().OpenUrl(QUrl::fromLocalFile(path));
    else
        prompts().ShowMessage(QStringLiteral("The help file is not exists."));
}

int TmainFrm::PixelsPerInch() const
{
    return MekRuler1->GetPixelsPerInch();
}

QString TmainFrm::SelectedText() const
{
    return STEdtIds->text();
}

void TmainFrm::showSelection()
{
    // The line shows the caption followed by the ticked numbers, and the model is told that the
    // selection changed.
    STEdtIds->setText(QString::fromLatin1(kSelectedCaption) + selection_.CheckIDs());
    model_->SelectionChanged();
}

void TmainFrm::ShowEveryone()
{
    const QString path = dm_.CurrentAccountPath();
    // A dataset of its own on the account's file, separate from dsMain, used only to read the T100
    // row.
    TSqlite3Dataset ds(path);
    ds.SetSQL(QStringLiteral("select * from T100"));
    ds.Open();
    // For an account with no row, InitBankData is run on the file and the query is reopened before
    // anything is read.
    if (ds.IsEmpty()) {
        dm_.InitBankData(path);
        ds.Open();
    }
    {
        // Signals are blocked so that setting the date to one month back does not requery now;
        // GetCheckList below runs once with the new date.
        QSignalBlocker block(DateEdit1);
        DateEdit1->setDate(Now().date().addMonths(-1));
    }
    ds.First();
    // When there is no row, every field reads as an empty string, so each label is cleared rather
    // than keeping the previous account's text.
    auto field = [&](const char* name) { return ds.IsEmpty() ? QString() : ds.FieldByName(QString::fromLatin1(name)).AsString(); };
    const QString crlf = QStringLiteral("\r\n");
    auto setLabel = [this](int item, const QString& text) {
        if (QLabel* l = picture_->Label(item)) {
            l->setText(text);
            l->adjustSize();
        }
    };
    // The bank lines are joined with CR LF into one multi-line label; an empty field still takes
    // up its line.
    setLabel(3, QStringList{field("BankName"), field("BankInfo1"), field("BankInfo2"), field("BankInfo3")}.join(crlf));
    setLabel(4, field("TransitCode"));
    setLabel(7, field("Company1"));
    setLabel(38, QStringList{field("Company2"), field("Company3"), field("Company4")}.join(crlf));
    QStringList unreadable;
    // Item 20 takes the signature and item 11 the logo; every picture that fails to load is
    // collected so that one message lists them all.
    for (const auto& [item, column] : {std::pair{20, "Signature"}, std::pair{11, "Logo"}}) {
        const QString path = dm_.PicturePath(field(column));
        if (!picture_->SetPicture(item, path))
            unreadable << path;
    }

    // The numbers are stored on the data module as read, before label 5 and the MICR line use
    // them.
    dm_.CurCheckNo = field("CurrentCheckNo");
    dm_.CurRouteNo = field("BankRouteNo");
    dm_.CurAccountNo = field("BankAccountNo");
    dm_.CurCheckNoPrefix = field("CheckNoPrefix");
    dm_.CurCheckNoSuffix = field("CheckNoSuffix");
    setLabel(5, dm_.CurCheckNo);

    QWidget* micr = picture_->Control(37);
    // The MICR line shows only when nodisplaymicr is exactly "Y"; any other value hides it and
    // empties its text.
    if (field("nodisplaymicr") == QLatin1String("Y")) {
        micr->setVisible(true);
        setLabel(37, MicrLine(dm_.CurRouteNo, dm_.CurAccountNo, dm_.CurCheckNoPrefix, dm_.CurCheckNo,
                              dm_.CurCheckNoSuffix));
    } else {
        micr->setVisible(false);
        setLabel(37, QString());
    }

    // Reported after all labels are set, so the rest of the bank data still shows when a picture
    // could not be read.
    if (!unreadable.isEmpty())
        prompts().ShowMessage(QStringLiteral("These pictures could not be read and are not shown:\n")
                              + unreadable.join(QLatin1Char('\n')));

    // The register is requeried first, and FetchXAndYPos comes last to place items whose text is
    // already filled in.
    GetCheckList();
    setWindowTitle(QStringLiteral("Penvora, Current account:") + dm_.CurAccount + QStringLiteral(", Database Directory:")
                   + dm_.ProgramFolder());
    FetchXAndYPos();
}

void TmainFrm::GetCheckList()
{
    TSqlite3Dataset& ds = dm_.dsMain;
    // Closed and pointed at the current account's file every time, so after a switch the register
    // is read from the new account's file.
    ds.Close();
    ds.SetFileName(dm_.CurrentAccountPath());
    // Ticks are cleared on every requery, since ids ticked under the old date or sort may not be
    // among the new rows.
    selection_.Clear();
    try {
        // On failure the model is still reloaded and the selection line reset, so the grid does
        // not keep rows from before, and the error is passed on.
        ds.Open(RegisterSql(sort_), {FilterDateText(DateEdit1->date())});
    } catch (...) {
        model_->Reload();
        showSelection();
        throw;
    }
    model_->Reload();
    showSelection();
    // The first row becomes current, with the cursor on the check number column.
    if (model_->rowCount() > 0)
        DBGrid1->setCurrentIndex(model_->index(0, RegisterModel::CheckNum));
    // LoadCheckData reads whatever row dsMain is on after the open.
    LoadCheckData();
}

void TmainFrm::setCurrentRow(int row)
{
    // The dataset moves first; the view follows only if it is on another row, keeping its current
    // column or falling back to the check number column.
    dm_.dsMain.SetRecNo(row);
    const int column = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : RegisterModel::CheckNum;
    if (DBGrid1->currentIndex().row() != row)
        DBGrid1->setCurrentIndex(model_->index(row, column));
}

void TmainFrm::LoadCheckData()
{
    TSqlite3Dataset& ds = dm_.dsMain;
    CheckTexts texts;
    // When the dataset is closed, empty or past its end, the texts are computed from no row, with
    // today's date.
    if (!ds.Active() || ds.IsEmpty() || ds.Eof()) {
        texts = ComputeCheckTexts(nullptr, dm_, Today());
    } else {
        CheckRowValues row;
        row.checkDate = ds.FieldByName(QStringLiteral("CheckDate")).AsString();
        row.payee = ds.FieldByName(QStringLiteral("Payee")).AsString();
        row.memo = ds.FieldByName(QStringLiteral("Memo")).AsString();
        row.checkNo = ds.FieldByName(QStringLiteral("CheckNo")).AsString();
        // The amount is passed as a value, while the other fields are read as strings.
        row.amount = ds.FieldByName(QStringLiteral("StoredAmount")).Value();
        texts = ComputeCheckTexts(&row, dm_, Today());
    }
    picture_->ApplyTexts(texts);
    // The rest of the picture stays usable; one message says what is missing.
    if (!texts.problems.isEmpty())
        prompts().ShowMessage(texts.problems.join(QLatin1Char('\n')));
}

void TmainFrm::FetchXAndYPos()
{
    // The layout rows are read from the account's file on every call and placed at the rulers'
    // pixels per inch; items that cannot be read are listed in one message.
    const QStringList problems = picture_->ApplyLayout(ReadLayoutRows(dm_.CurrentAccountPath(), false), PixelsPerInch());
    if (!problems.isEmpty())
        prompts().ShowMessage(QStringLiteral("Some items of the check layout could not be read and stand where the "
                                             "design puts them:\n")
                              + problems.join(QLatin1Char('\n')));
}

void TmainFrm::DBGrid1CellClick(const QModelIndex& index)
{
    // A click on an invalid index or outside the model's rows does nothing.
    if (!index.isValid() || index.row() >= model_->rowCount())
        return;
    setCurrentRow(index.row());
    // Only a click in the Select column ticks or unticks a check; any click on a row still moves
    // the current row and reloads the picture.
    if (index.column() == RegisterModel::Select) {
        selection_.Toggle(model_->RowId(index.row()), model_->CheckNo(index.row()));
        showSelection();
    }
    LoadCheckData();
}

void TmainFrm::DBGrid1TitleClick(int column)
{
    const QString field = RegisterModel::FieldName(column);
    // A column with no field name cannot be sorted, so a click on its title does nothing.
    if (field.isEmpty())
        return;
    // sort_ decides the new field and order; the model updates its titles, and the requery returns
    // the rows in that order and clears the ticks.
    sort_.TitleClick(field);
    model_->HeaderChanged();
    GetCheckList();
}

void TmainFrm::DateEdit1Change()
{
    // A date accepted in the calendar requeries once, in DateEdit1AcceptDate.
    if (DateEdit1->Accepting())
        return;
    GetCheckList();
}

void TmainFrm::DateEdit1AcceptDate(const QDate& date)
{
    // The same date accepted again still requeries and empties the selection.
    DateEdit1->setDate(date);
    GetCheckList();
}

void TmainFrm::btnSelectAllClick()
{
    selection_.Clear();
    // Every row is ticked and the last row becomes current.
    for (int r = 0; r < model_->rowCount(); ++r)
        selection_.Tick(model_->RowId(r), model_->CheckNo(r));
    if (model_->rowCount() > 0)
        setCurrentRow(model_->rowCount() - 1);
    showSelection();
}

void TmainFrm::btnClearClick()
{
    selection_.Clear();
    // Clearing also moves to the last row, as Select All does.
    if (model_->rowCount() > 0)
        setCurrentRow(model_->rowCount() - 1);
    showSelection();
}

void TmainFrm::btnDeleteClick()
{
    if (selection_.IsEmpty()) {
        prompts().ShowMessage(QStringLiteral("Please Selected the Checks to DELETE."));
        return;
    }
    if (!prompts().Confirm(QStringLiteral("Delete check"), QStringLiteral("Are you sure to delete the selected check?")))
        return;
    // The ticked ids are deleted from the account's file, and the register is requeried before any
    // message, so the rows shown match the file.
    const DeleteOutcome done = DeleteTickedChecks(dm_.CurrentAccountPath(), dm_.dsMain, selection_.Ids());
    GetCheckList();
    if (!done.message.isEmpty())
        prompts().ShowMessage(done.message);
}

void TmainFrm::openEntry(int mode)
{
    TNewMiscFrm form(dm_, this);
    form.EditMode = mode;
    // Mode 0 is New. For modes 1 and 2 the first ticked id is the row edited or duplicated; the
    // callers first make sure exactly one is ticked.
    if (mode != 0)
        form.EditRowID = selection_.Ids().first();
    form.exec();
    // The register is requeried whatever the entry form ended with.
    GetCheckList();
}

void TmainFrm::btnNewClick()
{
    openEntry(0);
}

void TmainFrm::btnEditClick()
{
    if (selection_.Count() != 1) {
        prompts().ShowMessage(QStringLiteral("Please Selected just ONE Check to edit."));
        return;
    }
    openEntry(1);
}

void TmainFrm::btnDuplicateClick()
{
    if (selection_.Count() != 1) {
        prompts().ShowMessage(QStringLiteral("Please Selected just ONE Check to edit."));
        return;
    }
    openEntry(2);
}

void TmainFrm::btnPrintClick()
{
    // Prints the ticked ids in the register's current sort field and order.
    PrintData(dm_, selection_.Ids(), sort_.SortField, sort_.SortOrder, frReport1);
}

void TmainFrm::showEvent(QShowEvent* event)
{
    // Centred once its frame is known, the first time it shows.
    if (!event->spontaneous() && !centred_) {
        centred_ = true;
        CentreOnScreen(this);
    }
    QMainWindow::showEvent(event);
}

void TmainFrm::closeEvent(QCloseEvent* event)
{
    // The window never closes by itself: the reminder's Close ends the
    // program. It opens from the event loop, once the close has returned.
    event->ignore();
    // A close asked for again before the reminder opens does not queue a second reminder.
    if (reminderPending_)
        return;
    reminderPending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the reminder is shown, so a close asked for while it is open can queue
        // another.
        reminderPending_ = false;
        Guarded([this] { showBackupReminder(); });
    });
}

void TmainFrm::showBackupReminder()
{
    // The reminder's Close ends the program; its other choices return here and leave the window
    // open.
    TbackupFrm frm(dm_, this);
    frm.exec();
}

} // namespace penvora
