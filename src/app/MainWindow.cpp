#include "app/MainWindow.h"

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

#include "check/CheckPicture.h"
#include "register/RegisterModel.h"
#include "widgets/Ruler.h"
#include "design/LayoutDesignerDialog.h"
#include "design/StubDesignerDialog.h"
#include "widgets/DateEdit.h"
#include "platform/ErrorBoundary.h"
#include "widgets/FormMakers.h"
#include "platform/Prompts.h"
#include "platform/Report.h"
#include "platform/Units.h"
#include "widgets/StaticText.h"
#include "print/CheckPrinting.h"
#include "print/BlankChecks.h"
#include "accounts/BackupReminderDialog.h"
#include "report/CheckReportDialog.h"
#include "setup/CheckSetupDialog.h"
#include "csv/ExportDialog.h"
#include "app/AboutDialog.h"
#include "csv/ImportDialog.h"
#include "accounts/NewAccountDialog.h"
#include "entry/CheckEntryDialog.h"
#include "accounts/RestoreAccountDialog.h"
#include "accounts/SelectAccountDialog.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "store/LayoutRows.h"
#include "store/WebAddresses.h"

namespace penvora {

namespace {

const char* const kSelectedCaption = "Current Selected Check:";

// The largest title font, no larger than the grid's own, in which every
// column title fits the column's width.
void fitTitles(QHeaderView* header)
{
    QFont font = header->font();
    for (int px = QFontInfo(font).pixelSize(); px >= 8; --px) {
        font.setPixelSize(px);
        header->setFont(font);
        bool fits = true;
        for (int c = 0; c < header->count() && fits; ++c)
            fits = header->sectionSizeHint(c) <= header->sectionSize(c);
        if (fits)
            return;
    }
}

} // namespace

MainWindow::MainWindow(AccountSession& session, QWidget* parent) : QMainWindow(parent), session_(session)
{
    buildForm();
    buildMenus();
    // The client area below the menu bar, so the size waits for the menus.
    resize(718, 623 + menuBar()->sizeHint().height());
    // FormCreate
    if (QLabel* date = picture_->label(8))
        date->setText(currentDate().toString(QStringLiteral("MM/dd/yyyy")));
}

MainWindow::~MainWindow() = default;

void MainWindow::buildForm()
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
    setFill(Panel1, QColor(240, 240, 240));
    picture_ = new CheckPicture(Panel1);
    picture_->setGeometry(25, 24, 694, 303);

    MekRuler1 = new Ruler(Panel1);
    MekRuler1->setObjectName(QStringLiteral("MekRuler1"));
    MekRuler1->setGeometry(25, -2, 694, 30);
    MekRuler1->setDirection(RulerDirection::Top);
    MekRuler1->setUnit(RulerUnit::Inch);
    MekRuler1->setCustomPixelsPerInch(kScreenPixelsPerInch);
    MekRuler2 = new Ruler(Panel1);
    MekRuler2->setObjectName(QStringLiteral("MekRuler2"));
    MekRuler2->setGeometry(0, 25, 27, 303);
    MekRuler2->setDirection(RulerDirection::Left);
    MekRuler2->setUnit(RulerUnit::Inch);
    MekRuler2->setCustomPixelsPerInch(kScreenPixelsPerInch);
    MekRulerCorner1 = new RulerCorner(Panel1);
    MekRulerCorner1->setObjectName(QStringLiteral("MekRulerCorner1"));
    MekRulerCorner1->setGeometry(0, 0, 27, 27);
    MekRulerCorner1->setPosition(CornerPosition::LeftTop);
    MekRulerCorner1->setUnit(RulerUnit::Inch);
    MekRulerCorner1->setCustomPixelsPerInch(kScreenPixelsPerInch);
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
    labelFor(Label1, DateEdit1);
    for (QWidget* part : DateEdit1->findChildren<QLineEdit*>())
        part->setAccessibleName(Label1->text());
    // Wider than the 87 pixels it was laid out with: our font needs it for a whole date.
    DateEdit1->setGeometry(80, 22, 100, 25);
    int x = 80 + 100 + 12;
    auto place = [&](QPushButton*& b, const char* name, const char* caption, int width) {
        b = makeButton(QString::fromLatin1(name), QString::fromLatin1(caption), QRect(x, 21, width, 27), GroupBox1);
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
    sp.setColor(QPalette::Window, sp.color(QPalette::Highlight));
    sp.setColor(QPalette::WindowText, Qt::black);
    STEdtIds->setPalette(sp);
    QFont cambria(QStringLiteral("Cambria"));
    cambria.setPixelSize(13);
    STEdtIds->setFont(cambria);
    p3->addWidget(STEdtIds);

    DBGrid1 = new QTableView(Panel3);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new RegisterModel(session_.registerRows, selection_, sort_, this);
    DBGrid1->setModel(model_);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->setAccessibleName(QStringLiteral("Register"));
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    // The current row does not turn the titles bold: they must stay readable.
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < RegisterModel::ColumnCount; ++c)
        if (RegisterModel::columnWidth(c) > 0)
            DBGrid1->setColumnWidth(c, RegisterModel::columnWidth(c));
    fitTitles(DBGrid1->horizontalHeader());
    p3->addWidget(DBGrid1);
    column->addWidget(Panel3, 1);

    auto guard = [](auto fn) { return [fn] { runGuarded(fn); }; };
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) { runGuarded([&] { DBGrid1CellClick(i); }); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { runGuarded([&] { DBGrid1TitleClick(c); }); });
    connect(btnNew, &QPushButton::clicked, this, guard([this] { btnNewClick(); }));
    connect(btnEdit, &QPushButton::clicked, this, guard([this] { btnEditClick(); }));
    connect(btnDuplicate, &QPushButton::clicked, this, guard([this] { btnDuplicateClick(); }));
    connect(btnDelete, &QPushButton::clicked, this, guard([this] { btnDeleteClick(); }));
    connect(btnSelectAll, &QPushButton::clicked, this, guard([this] { btnSelectAllClick(); }));
    connect(btnClear, &QPushButton::clicked, this, guard([this] { btnClearClick(); }));
    connect(btnPrint, &QPushButton::clicked, this, guard([this] { btnPrintClick(); }));
    connect(DateEdit1, &DateEdit::dateChanged, this, guard([this] { DateEdit1Change(); }));
    connect(DateEdit1, &DateEdit::dateAccepted, this,
            [this](const QDate& d) { runGuarded([&] { dateEdit1AcceptDate(d); }); });
}

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    // Each choice runs after the menu has closed, from the event loop, so a
    // modal window it opens never nests inside the menu's own handling.
    auto later = [this](void (MainWindow::*handler)()) {
        return [this, handler] { runLater(this, [this, handler] { (this->*handler)(); }); };
    };
    auto heading = [&](const char* name, const char* caption) {
        QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto item = [&](QMenu* menu, const char* name, const QString& caption, void (MainWindow::*handler)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, later(handler));
        return a;
    };
    auto text = [](const char* caption) { return QString::fromLatin1(caption); };

    QMenu* MenuFile = heading("MenuFile", "File");
    item(MenuFile, "MenuExit", text("Exit"), &MainWindow::MenuExitClick);

    QMenu* MenuSetting = heading("MenuSetting", "Settings");
    item(MenuSetting, "McheckSetup", text("Check Setup"), &MainWindow::McheckSetupClick);
    item(MenuSetting, "MLayoutSetup", text("Layout Setup"), &MainWindow::MLayoutSetupClick);
    item(MenuSetting, "MStuSetup", text("Stub Setup"), &MainWindow::MStuSetupClick)->setVisible(false);

    QMenu* MenuAccounts = heading("MenuAccounts", "Accounts");
    item(MenuAccounts, "MenuItem15", text("New Account..."), &MainWindow::MenuItem15Click);
    item(MenuAccounts, "MenuItem16", text("Select Account..."), &MainWindow::MenuItem16Click);
    item(MenuAccounts, "MenuItem17", text("Delete Account..."), &MainWindow::MenuItem17Click);
    item(MenuAccounts, "MenuItem18", text("Backup Current Account"), &MainWindow::MenuItem18Click);
    item(MenuAccounts, "MenuItem19", text("Duplicate Current Account"), &MainWindow::MenuItem19Click);
    item(MenuAccounts, "MenuItem20", text("Restore Account"), &MainWindow::MenuItem20Click);

    QMenu* MenuPrint = heading("MenuPrint", "Print Checks");
    item(MenuPrint, "MenuItem13", text("Print Blank Checks"), &MainWindow::MenuItem13Click);
    item(MenuPrint, "MenuItem14", text("Print Selected Check"), &MainWindow::MenuItem14Click);

    // A heading without items: choosing it is the action.
    QAction* MenuReport = bar->addAction(QStringLiteral("Report"));
    MenuReport->setObjectName(QStringLiteral("MenuReport"));
    connect(MenuReport, &QAction::triggered, this, later(&MainWindow::MenuReportClick));

    QMenu* MenuOrder = heading("MenuOrder", "Order Checks");
    item(MenuOrder, "MenuItem7", text("Order Checks"), &MainWindow::MenuItem7Click);
    item(MenuOrder, "MenuItem8", text("Special Orders"), &MainWindow::MenuItem8Click);
    item(MenuOrder, "MenuItem9", text(web::kProductPages[0].caption), &MainWindow::MenuItem9Click);
    item(MenuOrder, "MenuItem10", text(web::kProductPages[1].caption), &MainWindow::MenuItem10Click);
    item(MenuOrder, "MenuItem11", text(web::kProductPages[2].caption), &MainWindow::MenuItem11Click);
    item(MenuOrder, "MenuItem12", text(web::kProductPages[3].caption), &MainWindow::MenuItem12Click);

    QMenu* MenuImport = heading("MenuImport", "Import/Export");
    item(MenuImport, "MenuItem5", text("Import Checks"), &MainWindow::MenuItem5Click);
    item(MenuImport, "MenuItem6", text("Export to csv file"), &MainWindow::MenuItem6Click);

    QMenu* MenuHelp = heading("MenuHelp", "Help");
    item(MenuHelp, "MenuItem1", text("About Penvora ..."), &MainWindow::MenuItem1Click);
    item(MenuHelp, "MenuItem3", text("Penvora Help"), &MainWindow::MenuItem3Click);
}

// File

void MainWindow::MenuExitClick()
{
    close();
}

// Settings

void MainWindow::McheckSetupClick()
{
    {
        CheckSetupDialog form(session_, this);
        form.exec();
    }
    // Saved or closed, the account's settings may have changed: reload all.
    reloadAccount();
}

void MainWindow::MLayoutSetupClick()
{
    {
        LayoutDesignerDialog form(session_, pixelsPerInch(), this);
        form.exec();
    }
    // Only the picture's layout changed: the register keeps its rows and ticks.
    layOutCheckPicture();
}

void MainWindow::MStuSetupClick()
{
    StubDesignerDialog form(session_, pixelsPerInch(), this);
    form.exec();
}

// Accounts

void MainWindow::MenuItem15Click()
{
    NewAccountDialog frm(session_, this);
    if (frm.exec() == QDialog::Accepted)
        reloadAccount();
}

void MainWindow::MenuItem16Click()
{
    SelectAccountDialog frm(session_, this);
    frm.selectMode = 1;
    if (frm.exec() != QDialog::Accepted || frm.selectedName().isEmpty())
        return;
    const QString name = frm.selectedName();
    const QString problem = switchAccount(session_, name);
    reloadAccount();
    setWindowTitle(QStringLiteral("Penvora,current account:") + name + QStringLiteral(", Database Directory:")
                   + session_.programFolder());
    if (!problem.isEmpty())
        prompts().showMessage(problem);
}

void MainWindow::MenuItem17Click()
{
    SelectAccountDialog frm(session_, this);
    frm.selectMode = 2;
    frm.exec();
}

void MainWindow::MenuItem18Click()
{
    saveCurrentAccountCopy(session_, SaveDialog1, AccountCopyKind::Backup);
}

void MainWindow::MenuItem19Click()
{
    saveCurrentAccountCopy(session_, SaveDialog1, AccountCopyKind::Duplicate);
}

void MainWindow::MenuItem20Click()
{
    RestoreAccountDialog frm(session_, this);
    frm.exec();
}

// Print Checks

void MainWindow::MenuItem13Click()
{
    BlankChecksDialog form(session_, this);
    form.exec();
}

void MainWindow::MenuItem14Click()
{
    btnPrint->click();
}

// Report

void MainWindow::MenuReportClick()
{
    CheckReportDialog form(session_, pixelsPerInch(), this);
    form.exec();
}

// Order Checks: the maker's pages.

void MainWindow::MenuItem7Click()
{
    prompts().openUrl(QUrl(QString::fromLatin1(web::kOrderCheckPaper)));
}

void MainWindow::MenuItem8Click()
{
    prompts().openUrl(QUrl(QString::fromLatin1(web::kSpecialOrders)));
}

void MainWindow::MenuItem9Click()
{
    prompts().openUrl(QUrl(QString::fromLatin1(web::kProductPages[0].url)));
}

void MainWindow::MenuItem10Click()
{
    prompts().openUrl(QUrl(QString::fromLatin1(web::kProductPages[1].url)));
}

void MainWindow::MenuItem11Click()
{
    prompts().openUrl(QUrl(QString::fromLatin1(web::kProductPages[2].url)));
}

void MainWindow::MenuItem12Click()
{
    prompts().openUrl(QUrl(QString::fromLatin1(web::kProductPages[3].url)));
}

// Import/Export

void MainWindow::MenuItem5Click()
{
    {
        ImportDialog form(session_, this);
        form.exec();
    }
    requeryRegister();
}

void MainWindow::MenuItem6Click()
{
    ExportDialog form(session_, this);
    form.exec();
}

// Help

void MainWindow::MenuItem1Click()
{
    AboutDialog frm(this);
    frm.exec();
}

void MainWindow::MenuItem3Click()
{
    prompts().openUrl(QUrl(QString::fromLatin1(web::kHelp)));
}

void MainWindow::MenuItem2Click()
{
    const QString path = session_.programFolder() + QStringLiteral("/Penvora.pdf");
    if (QFileInfo::exists(path))
        prompts().openUrl(QUrl::fromLocalFile(path));
    else
        prompts().showMessage(QStringLiteral("The help file is not exists."));
}

int MainWindow::pixelsPerInch() const
{
    return MekRuler1->getPixelsPerInch();
}

QString MainWindow::selectedText() const
{
    return STEdtIds->text();
}

void MainWindow::showSelection()
{
    STEdtIds->setText(QString::fromLatin1(kSelectedCaption) + selection_.tickedCheckNumbers());
    model_->selectionChanged();
}

void MainWindow::reloadAccount()
{
    const QString path = session_.currentAccountPath();
    SqliteDataset ds(path);
    ds.setSql(QStringLiteral("select * from T100"));
    ds.open();
    if (ds.isEmpty()) {
        session_.writeDefaultSettingsRow(path);
        ds.open();
    }
    {
        QSignalBlocker block(DateEdit1);
        DateEdit1->setDate(currentDateTime().date().addMonths(-1));
    }
    ds.first();
    auto field = [&](const char* name) { return ds.isEmpty() ? QString() : ds.fieldByName(QString::fromLatin1(name)).asString(); };
    const QString crlf = QStringLiteral("\r\n");
    auto setLabel = [this](int item, const QString& text) {
        if (QLabel* l = picture_->label(item)) {
            l->setText(text);
            l->adjustSize();
        }
    };
    setLabel(3, QStringList{field("BankName"), field("BankInfo1"), field("BankInfo2"), field("BankInfo3")}.join(crlf));
    setLabel(4, field("TransitCode"));
    setLabel(7, field("Company1"));
    setLabel(38, QStringList{field("Company2"), field("Company3"), field("Company4")}.join(crlf));
    QStringList unreadable;
    for (const auto& [item, column] : {std::pair{20, "Signature"}, std::pair{11, "Logo"}}) {
        const QString path = session_.picturePath(field(column));
        if (!picture_->setPicture(item, path))
            unreadable << path;
    }

    session_.currentCheckNo = field("CurrentCheckNo");
    session_.routingNumber = field("BankRouteNo");
    session_.accountNumber = field("BankAccountNo");
    session_.checkNumberPrefix = field("CheckNoPrefix");
    session_.checkNumberSuffix = field("CheckNoSuffix");
    setLabel(5, session_.currentCheckNo);

    QWidget* micr = picture_->control(37);
    if (field("nodisplaymicr") == QLatin1String("Y")) {
        micr->setVisible(true);
        setLabel(37, micrLine(session_.routingNumber, session_.accountNumber, session_.checkNumberPrefix, session_.currentCheckNo,
                              session_.checkNumberSuffix));
    } else {
        micr->setVisible(false);
        setLabel(37, QString());
    }

    if (!unreadable.isEmpty())
        prompts().showMessage(QStringLiteral("These pictures could not be read and are not shown:\n")
                              + unreadable.join(QLatin1Char('\n')));

    requeryRegister();
    setWindowTitle(QStringLiteral("Penvora, Current account:") + session_.currentAccount + QStringLiteral(", Database Directory:")
                   + session_.programFolder());
    layOutCheckPicture();
}

void MainWindow::requeryRegister()
{
    SqliteDataset& ds = session_.registerRows;
    ds.close();
    ds.setFileName(session_.currentAccountPath());
    selection_.clear();
    try {
        ds.open(registerSql(sort_), {filterDateText(DateEdit1->date())});
    } catch (...) {
        model_->reload();
        showSelection();
        throw;
    }
    model_->reload();
    showSelection();
    if (model_->rowCount() > 0)
        DBGrid1->setCurrentIndex(model_->index(0, RegisterModel::CheckNum));
    showCurrentCheck();
}

void MainWindow::setCurrentRow(int row)
{
    session_.registerRows.setRecNo(row);
    const int column = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : RegisterModel::CheckNum;
    if (DBGrid1->currentIndex().row() != row)
        DBGrid1->setCurrentIndex(model_->index(row, column));
}

void MainWindow::showCurrentCheck()
{
    SqliteDataset& ds = session_.registerRows;
    CheckTexts texts;
    if (!ds.active() || ds.isEmpty() || ds.eof()) {
        texts = computeCheckTexts(nullptr, session_, currentDate());
    } else {
        CheckRowValues row;
        row.checkDate = ds.fieldByName(QStringLiteral("CheckDate")).asString();
        row.payee = ds.fieldByName(QStringLiteral("Payee")).asString();
        row.memo = ds.fieldByName(QStringLiteral("Memo")).asString();
        row.checkNo = ds.fieldByName(QStringLiteral("CheckNo")).asString();
        row.amount = ds.fieldByName(QStringLiteral("StoredAmount")).value();
        texts = computeCheckTexts(&row, session_, currentDate());
    }
    picture_->applyTexts(texts);
    // The rest of the picture stays usable; one message says what is missing.
    if (!texts.problems.isEmpty())
        prompts().showMessage(texts.problems.join(QLatin1Char('\n')));
}

void MainWindow::layOutCheckPicture()
{
    const QStringList problems = picture_->applyLayout(readLayoutRows(session_.currentAccountPath(), false), pixelsPerInch());
    if (!problems.isEmpty())
        prompts().showMessage(QStringLiteral("Some items of the check layout could not be read and stand where the "
                                             "design puts them:\n")
                              + problems.join(QLatin1Char('\n')));
}

void MainWindow::DBGrid1CellClick(const QModelIndex& index)
{
    if (!index.isValid() || index.row() >= model_->rowCount())
        return;
    setCurrentRow(index.row());
    if (index.column() == RegisterModel::Select) {
        selection_.toggle(model_->rowId(index.row()), model_->checkNo(index.row()));
        showSelection();
    }
    showCurrentCheck();
}

void MainWindow::DBGrid1TitleClick(int column)
{
    const QString field = RegisterModel::fieldName(column);
    if (field.isEmpty())
        return;
    sort_.sortBy(field);
    model_->headerChanged();
    requeryRegister();
}

void MainWindow::DateEdit1Change()
{
    // A date accepted in the calendar requeries once, in DateEdit1AcceptDate.
    if (DateEdit1->accepting())
        return;
    requeryRegister();
}

void MainWindow::dateEdit1AcceptDate(const QDate& date)
{
    // The same date accepted again still requeries and empties the selection.
    DateEdit1->setDate(date);
    requeryRegister();
}

void MainWindow::btnSelectAllClick()
{
    selection_.clear();
    for (int r = 0; r < model_->rowCount(); ++r)
        selection_.tick(model_->rowId(r), model_->checkNo(r));
    if (model_->rowCount() > 0)
        setCurrentRow(model_->rowCount() - 1);
    showSelection();
}

void MainWindow::btnClearClick()
{
    selection_.clear();
    if (model_->rowCount() > 0)
        setCurrentRow(model_->rowCount() - 1);
    showSelection();
}

void MainWindow::btnDeleteClick()
{
    if (selection_.isEmpty()) {
        prompts().showMessage(QStringLiteral("Please Selected the Checks to DELETE."));
        return;
    }
    if (!prompts().confirm(QStringLiteral("Delete check"), QStringLiteral("Are you sure to delete the selected check?")))
        return;
    const DeleteOutcome done = deleteTickedChecks(session_.currentAccountPath(), session_.registerRows, selection_.ids());
    requeryRegister();
    if (!done.message.isEmpty())
        prompts().showMessage(done.message);
}

void MainWindow::openEntry(int mode)
{
    CheckEntryDialog form(session_, this);
    form.EditMode = mode;
    if (mode != 0)
        form.EditRowID = selection_.ids().first();
    form.exec();
    requeryRegister();
}

void MainWindow::btnNewClick()
{
    openEntry(0);
}

void MainWindow::btnEditClick()
{
    if (selection_.count() != 1) {
        prompts().showMessage(QStringLiteral("Please Selected just ONE Check to edit."));
        return;
    }
    openEntry(1);
}

void MainWindow::btnDuplicateClick()
{
    if (selection_.count() != 1) {
        prompts().showMessage(QStringLiteral("Please Selected just ONE Check to edit."));
        return;
    }
    openEntry(2);
}

void MainWindow::btnPrintClick()
{
    printData(session_, selection_.ids(), sort_.field, sort_.order, frReport1);
}

void MainWindow::showEvent(QShowEvent* event)
{
    // Centred once its frame is known, the first time it shows.
    if (!event->spontaneous() && !centred_) {
        centred_ = true;
        centreOnScreen(this);
    }
    QMainWindow::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The window never closes by itself: the reminder's Close ends the
    // program. It opens from the event loop, once the close has returned.
    event->ignore();
    if (reminderPending_)
        return;
    reminderPending_ = true;
    QTimer::singleShot(0, this, [this] {
        reminderPending_ = false;
        runGuarded([this] { showBackupReminder(); });
    });
}

void MainWindow::showBackupReminder()
{
    BackupReminderDialog frm(session_, this);
    frm.exec();
}

} // namespace penvora
