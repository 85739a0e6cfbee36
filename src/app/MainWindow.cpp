/*
 * Builds and drives the main window: a check picture between inch rulers, an action row with a
 * filter date and buttons, and the register table over the account's rows. The constructor stacks
 * three panels and builds the menus, but it shows no account data; reloadAccount fills the picture
 * from the account's settings, lays it out and requeries the register. requeryRegister reopens the
 * session's register rows in the current sort order, filtered by the date, empties the ticks,
 * reloads the model and redraws the current check; most actions end by calling it. Button, grid
 * and key handlers run wrapped in runGuarded, and menu choices are queued with runLater. The
 * window's selection and sort objects are handed to RegisterModel, and the window tells the model
 * of changes through selectionChanged and headerChanged.
 */
#include "app/MainWindow.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <iterator>

#include "accounts/BackupReminderDialog.h"
#include "accounts/NewAccountDialog.h"
#include "accounts/RestoreAccountDialog.h"
#include "accounts/SelectAccountDialog.h"
#include "app/AboutDialog.h"
#include "check/MicrLine.h"
#include "checkview/CheckPicture.h"
#include "csv/ExportDialog.h"
#include "csv/ImportDialog.h"
#include "design/LayoutDesignerDialog.h"
#include "design/StubDesignerDialog.h"
#include "entry/CheckEntryDialog.h"
#include "platform/ErrorBoundary.h"
#include "platform/Prompts.h"
#include "platform/Report.h"
#include "platform/TextFormats.h"
#include "platform/Units.h"
#include "print/BlankChecksDialog.h"
#include "print/CheckPrinting.h"
#include "register/RegisterModel.h"
#include "register/RegisterProblems.h"
#include "report/CheckReportDialog.h"
#include "setup/CheckSetupDialog.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "store/AccountSettings.h"
#include "store/LayoutRows.h"
#include "store/WebAddresses.h"
#include "widgets/DateEdit.h"
#include "widgets/FocusableHeaderView.h"
#include "widgets/FormMakers.h"
#include "widgets/Ruler.h"
#include "widgets/StaticText.h"

namespace penvora {

namespace {

// The selection line always reads this caption followed directly by the ticked check numbers, as
// showSelection builds it.
const char* const kSelectedCaption = "Current Selected Check:";

// The object names of the Order Checks menu's product pages, in the order
// of the maker's list.
const char* const kProductItemNames[] = {"MenuItem9", "MenuItem10", "MenuItem11", "MenuItem12"};
// Checked at compile time, so the loop in buildMenus gives each product page exactly one object
// name and never indexes past either array.
static_assert(std::size(kProductItemNames) == std::size(web::kProductPages));

// The largest title font, no larger than the grid's own, in which every
// column title fits the column's width.
void fitTitles(QHeaderView* header)
{
    // Starts at the header's current pixel size and steps down one pixel at a time, trying every
    // column at each size; the first size at which all titles fit is kept. If none fits down to 8
    // pixels, the header is left at 8.
    QFont font = header->font();
    for (int pixels = QFontInfo(font).pixelSize(); pixels >= 8; --pixels) {
        font.setPixelSize(pixels);
        header->setFont(font);
        bool fits = true;
        for (int column = 0; column < header->count() && fits; ++column)
            fits = header->sectionSizeHint(column) <= header->sectionSize(column);
        if (fits)
            return;
    }
}

void openAddress(const char* address)
{
    // The address is read as Latin-1 text and handed to the prompts layer to open.
    prompts().openUrl(QUrl(QString::fromLatin1(address)));
}

} // namespace

// Only the picture's date label gets a value here; the account's texts, pictures, layout and rows
// come from reloadAccount.
MainWindow::MainWindow(AccountSession& session, QWidget* parent)
    : QMainWindow(parent), session_(session)
{
    // The program's earlier name, as this caption has always read until the
    // first load puts the account's name in its place.
    setWindowTitle(QStringLiteral("Scrivora"));
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The picture and action panels get stretch 0 and fixed heights, so the register panel, with
    // stretch 1, takes all the height the window gains.
    auto addPanel = [&](const char* name, int stretch) {
        auto* panel = new QWidget(central);
        panel->setObjectName(QString::fromLatin1(name));
        column->addWidget(panel, stretch);
        return panel;
    };
    // Each panel is filled before the next is made: the tab order follows.
    buildPicturePanel(addPanel("Panel1", 0));
    buildActionPanel(addPanel("Panel2", 0));
    buildRegisterPanel(addPanel("Panel3", 1));
    buildMenus();
    // The client area below the menu bar, so the size waits for the menus.
    resize(718, 623 + menuBar()->sizeHint().height());
    // The label lookup may return null, hence the check; the label shows today's date in the
    // shown-date format.
    if (QLabel* date = checkPicture_->label(LayoutItem::Date))
        date->setText(shownDate(currentDate()));
}

MainWindow::~MainWindow() = default;

// The check picture between its inch rulers.
void MainWindow::buildPicturePanel(QWidget* panel)
{
    // 328 pixels holds the picture, which starts 24 pixels down and is 303 tall, so its bottom
    // edge is at 327.
    panel->setFixedHeight(328);
    setFill(panel, QColor(240, 240, 240));
    checkPicture_ = new CheckPicture(panel);
    // The picture sits 25 pixels right and 24 down, so the 27-pixel-wide left ruler and the top
    // ruler overlap its edges by a few pixels.
    checkPicture_->setGeometry(25, 24, 694, 303);

    topRuler_ = new Ruler(panel);
    topRuler_->setObjectName(QStringLiteral("MekRuler1"));
    topRuler_->setGeometry(25, -2, 694, 30);
    topRuler_->setDirection(RulerDirection::Top);
    topRuler_->setUnit(RulerUnit::Inch);
    // The rulers use a fixed scale rather than the screen's; pixelsPerInch() reads it back from
    // this ruler, so the layout, the designer and the report all convert inches with the same
    // number.
    topRuler_->setCustomPixelsPerInch(kScreenPixelsPerInch);
    auto* leftRuler = new Ruler(panel);
    leftRuler->setObjectName(QStringLiteral("MekRuler2"));
    leftRuler->setGeometry(0, 25, 27, 303);
    leftRuler->setDirection(RulerDirection::Left);
    leftRuler->setUnit(RulerUnit::Inch);
    leftRuler->setCustomPixelsPerInch(kScreenPixelsPerInch);
    auto* corner = new RulerCorner(panel);
    corner->setObjectName(QStringLiteral("MekRulerCorner1"));
    // The corner fills the square where the two rulers meet, as wide as the left ruler.
    corner->setGeometry(0, 0, 27, 27);
    corner->setPosition(CornerPosition::LeftTop);
    corner->setUnit(RulerUnit::Inch);
    corner->setCustomPixelsPerInch(kScreenPixelsPerInch);
}

// The row of check actions: the "Check After" filter date and the buttons.
void MainWindow::buildActionPanel(QWidget* panel)
{
    // 74 pixels holds the 57-pixel group box with a gap below it before the selection line.
    panel->setFixedHeight(74);
    auto* actions = new QGroupBox(QStringLiteral("Check Actions"), panel);
    actions->setObjectName(QStringLiteral("GroupBox1"));
    actions->setGeometry(0, 0, 718, 57);
    auto* caption = new QLabel(QStringLiteral("Check After"), actions);
    caption->setObjectName(QStringLiteral("Label1"));
    caption->setGeometry(8, 24, 70, 20);
    checkAfterDate_ = new DateEdit(actions);
    checkAfterDate_->setObjectName(QStringLiteral("DateEdit1"));
    labelForWithParts(caption, checkAfterDate_);
    // Wider than the 87 pixels it was laid out with: our font needs it for a whole date.
    checkAfterDate_->setGeometry(80, 22, 100, 25);
    // An edited date requeries through filterByDate; a date accepted from the calendar requeries
    // through acceptFilterDate, and filterByDate stands aside while accepting so the register is
    // requeried once.
    connect(checkAfterDate_, &DateEdit::dateChanged, this, [this] { runGuarded([this] { filterByDate(); }); });
    connect(checkAfterDate_, &DateEdit::dateAccepted, this,
            [this](const QDate& date) { runGuarded([&] { acceptFilterDate(date); }); });

    // The first button starts 12 pixels past the date edit's right edge: 80 + 100 + 12 = 192.
    int x = 80 + 100 + 12;
    // Each button is placed at x, then x moves on by its width plus a 6-pixel gap. Traced: New at
    // 192, Delete at 246, Edit at 317, Duplicate at 371, Select All at 442, Clear at 513, Print at
    // 576, ending at 632 inside the 718-pixel box.
    auto place = [&](const char* name, const char* buttonCaption, int width, void (MainWindow::*action)()) {
        QPushButton* button = makeButton(QString::fromLatin1(name), QString::fromLatin1(buttonCaption),
                                         QRect(x, 21, width, 27), actions);
        // The member pointer is called on this window inside runGuarded, so every button shares
        // one wrapper.
        connect(button, &QPushButton::clicked, this, [this, action] { runGuarded([this, action] { (this->*action)(); }); });
        x += width + 6;
        return button;
    };
    place("btnNew", "New", 48, &MainWindow::newCheck);
    place("btnDelete", "Delete", 65, &MainWindow::deleteSelectedChecks);
    place("btnEdit", "Edit", 48, &MainWindow::editCheck);
    place("btnDuplicate", "Duplicate", 65, &MainWindow::duplicateCheck);
    place("btnSelectAll", "Select All", 65, &MainWindow::selectAllChecks);
    place("btnClear", "Clear", 57, &MainWindow::clearSelection);
    // The Print button is kept for the tab order below and for the menu's Print Selected Check,
    // which clicks it.
    printButton_ = place("btnPrint", "Print", 56, &MainWindow::previewTickedChecks);
}

// The selection line over the register.
void MainWindow::buildRegisterPanel(QWidget* panel)
{
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // Clips its text, so no number of ticked checks widens the window.
    selectionLine_ = new StaticText(QString::fromLatin1(kSelectedCaption), panel);
    selectionLine_->setObjectName(QStringLiteral("STEdtIds"));
    selectionLine_->setAccessibleDescription(QStringLiteral("The check numbers ticked in the register"));
    selectionLine_->setFixedHeight(27);
    selectionLine_->setAutoFillBackground(true);
    // The line's background takes the palette's highlight colour, with black text over it.
    QPalette highlighted = selectionLine_->palette();
    highlighted.setColor(QPalette::Window, highlighted.color(QPalette::Highlight));
    highlighted.setColor(QPalette::WindowText, Qt::black);
    selectionLine_->setPalette(highlighted);
    QFont cambria(QStringLiteral("Cambria"));
    cambria.setPixelSize(13);
    selectionLine_->setFont(cambria);
    rows->addWidget(selectionLine_);

    registerView_ = new QTableView(panel);
    registerView_->setObjectName(QStringLiteral("DBGrid1"));
    // The titles sort from the keyboard too; Tab reaches them before the rows.
    auto* titles = new FocusableHeaderView(Qt::Horizontal, registerView_);
    titles->setAccessibleName(QStringLiteral("Register titles"));
    registerView_->setHorizontalHeader(titles);
    // The model reads the session's register rows and the window's selection and sort; it repaints
    // when told through selectionChanged and headerChanged.
    model_ = new RegisterModel(session_.registerRows(), selection_, sort_, this);
    registerView_->setModel(model_);
    // Rows are never edited in the grid; checks change through the entry dialog and ticks through
    // the Select column or Space.
    registerView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    registerView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid's own selection only marks the current row; the ticked checks are kept in
    // selection_.
    registerView_->setSelectionMode(QAbstractItemView::SingleSelection);
    registerView_->verticalHeader()->setDefaultSectionSize(20);
    registerView_->verticalHeader()->setVisible(false);
    registerView_->setAccessibleName(QStringLiteral("Register"));
    // Tab leaves the register for the next control; the arrows move between rows.
    registerView_->setTabKeyNavigation(false);
    // The window filters the register's keys so that Space ticks the current row (see
    // eventFilter).
    registerView_->installEventFilter(this);
    registerView_->horizontalHeader()->setSectionsClickable(true);
    // The current row does not turn the titles bold: they must stay readable.
    registerView_->horizontalHeader()->setHighlightSections(false);
    // Columns whose width is zero or less keep the view's default width.
    for (int column = 0; column < RegisterModel::ColumnCount; ++column)
        if (RegisterModel::columnWidth(column) > 0)
            registerView_->setColumnWidth(column, RegisterModel::columnWidth(column));
    // Run after the widths are set, so the titles are fitted to the final column widths.
    fitTitles(registerView_->horizontalHeader());
    rows->addWidget(registerView_);

    connect(registerView_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { runGuarded([&] { clickRegisterCell(index); }); });
    connect(registerView_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { runGuarded([&] { sortByColumn(column); }); });
    // Tab goes from Print to the titles and then to the rows.
    setTabOrder(printButton_, titles);
    setTabOrder(titles, registerView_);
}

void MainWindow::buildMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    // The captions are Latin-1 text.
    auto text = [](const char* caption) { return QString::fromLatin1(caption); };

    QMenu* file = addMenu("MenuFile", "File");
    addMenuItem(file, "MenuExit", text("Exit"), [this] { exitProgram(); });

    QMenu* settings = addMenu("MenuSetting", "Settings");
    addMenuItem(settings, "McheckSetup", text("Check Setup"), [this] { openCheckSetup(); });
    addMenuItem(settings, "MLayoutSetup", text("Layout Setup"), [this] { openLayoutSetup(); });
    // The Stub Setup item is built and wired but hidden, so no menu choice reaches the stub
    // designer.
    addMenuItem(settings, "MStuSetup", text("Stub Setup"), [this] { openStubSetup(); })->setVisible(false);

    QMenu* accounts = addMenu("MenuAccounts", "Accounts");
    addMenuItem(accounts, "MenuItem15", text("New Account..."), [this] { newAccount(); });
    addMenuItem(accounts, "MenuItem16", text("Select Account..."), [this] { selectAccount(); });
    addMenuItem(accounts, "MenuItem17", text("Delete Account..."), [this] { deleteAccount(); });
    addMenuItem(accounts, "MenuItem18", text("Backup Current Account"), [this] { backUpAccount(); });
    addMenuItem(accounts, "MenuItem19", text("Duplicate Current Account"), [this] { duplicateAccount(); });
    addMenuItem(accounts, "MenuItem20", text("Restore Account"), [this] { restoreAccount(); });

    QMenu* print = addMenu("MenuPrint", "Print Checks");
    addMenuItem(print, "MenuItem13", text("Print Blank Checks"), [this] { printBlankChecks(); });
    addMenuItem(print, "MenuItem14", text("Print Selected Check"), [this] { pressPrintButton(); });

    // A heading without items: choosing it is the action.
    QAction* report = menuBar()->addAction(QStringLiteral("Report"));
    report->setObjectName(QStringLiteral("MenuReport"));
    // Queued with runLater, as the items added through addMenuItem are.
    connect(report, &QAction::triggered, this, [this] { runLater(this, [this] { openReport(); }); });

    QMenu* order = addMenu("MenuOrder", "Order Checks");
    addMenuItem(order, "MenuItem7", text("Order Checks"), [this] { orderChecks(); });
    addMenuItem(order, "MenuItem8", text("Special Orders"), [this] { openSpecialOrders(); });
    // Each product page gets its own item; the lambda captures the index, which openProductPage
    // uses against web::kProductPages.
    for (int page = 0; page < int(std::size(kProductItemNames)); ++page)
        addMenuItem(order, kProductItemNames[page], text(web::kProductPages[page].caption),
                    [this, page] { openProductPage(page); });

    QMenu* transfer = addMenu("MenuImport", "Import/Export");
    addMenuItem(transfer, "MenuItem5", text("Import Checks"), [this] { importChecks(); });
    addMenuItem(transfer, "MenuItem6", text("Export to csv file"), [this] { exportChecks(); });

    QMenu* help = addMenu("MenuHelp", "Help");
    addMenuItem(help, "MenuItem1", text("About Penvora ..."), [this] { showAbout(); });
    addMenuItem(help, "MenuItem3", text("Penvora Help"), [this] { openHelpPage(); });
}

QMenu* MainWindow::addMenu(const char* name, const char* caption)
{
    // Both the menu and its action in the menu bar get the object name, so either can be found by
    // that name.
    QMenu* menu = menuBar()->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* MainWindow::addMenuItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> action)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    // Each choice runs after the menu has closed, from the event loop, so a
    // modal window it opens never nests inside the menu's own handling.
    connect(item, &QAction::triggered, this, [this, action = std::move(action)] { runLater(this, action); });
    return item;
}

// Loading

void MainWindow::reloadAccount()
{
    // A lost settings row is written again; the session's numbers follow.
    const AccountSettings settings = session_.readOrRestoreSettings();
    {
        // Setting the date would otherwise emit dateChanged and requery early; the one requery
        // comes at the end, after the layout. On every reload the filter goes back to one month
        // before today.
        QSignalBlocker block(checkAfterDate_);
        checkAfterDate_->setDate(currentDateTime().date().addMonths(-1));
    }
    showBankAndOwner(settings);
    // Unreadable picture files are collected and named together in a single message.
    const QStringList unreadable = showLogoAndSignature(settings);
    setPictureText(LayoutItem::CheckNumber, session_.currentCheckNo());
    // The MICR line is built from the session's numbers, or blanked when hidden.
    showMicrLine(settings.showMicrLine());
    if (!unreadable.isEmpty())
        prompts().showMessage(QStringLiteral("These pictures could not be read and are not shown:\n")
                              + unreadable.join(QLatin1Char('\n')));

    // The layout first: the current check's payee is fitted to its line, and
    // one message names what does not fit with the check's other values.
    layOutCheckPicture();
    // Reopens the rows for this account, empties the ticks and draws the first check.
    requeryRegister();
    // The title names the account and the program folder after each reload.
    setWindowTitle(QStringLiteral("Penvora, Current account:") + session_.currentAccount()
                   + QStringLiteral(", Database Directory:") + session_.programFolder());
}

void MainWindow::showBankAndOwner(const AccountSettings& settings)
{
    // Each setting goes to its own item on the check picture; items with no label are skipped by
    // setPictureText.
    setPictureText(LayoutItem::BankInformation, settings.bankBlock());
    setPictureText(LayoutItem::BankTransitCode, settings.transitCode());
    setPictureText(LayoutItem::PersonName, settings.personalInfo1());
    setPictureText(LayoutItem::HomeAddr, settings.ownerAddress());
}

// Returns the picture files that are there but do not decode.
QStringList MainWindow::showLogoAndSignature(const AccountSettings& settings)
{
    QStringList unreadable;
    auto show = [&](LayoutItem item, const QString& stored) {
        // The session turns the stored value into a file path; a picture the control cannot set
        // adds its path to the list.
        const QString path = session_.picturePath(stored);
        if (!checkPicture_->setPicture(item, path))
            unreadable << path;
    };
    show(LayoutItem::Signature, settings.signature());
    show(LayoutItem::Logo, settings.logo());
    return unreadable;
}

void MainWindow::showMicrLine(bool shown)
{
    // Hiding the control and blanking its text go together, so no old MICR text stays behind.
    checkPicture_->control(LayoutItem::Micr)->setVisible(shown);
    setPictureText(LayoutItem::Micr,
                   shown ? micrLine(session_.routingNumber(), session_.accountNumber(), session_.checkNumberPrefix(),
                                    session_.currentCheckNo(), session_.checkNumberSuffix())
                         : QString());
}

void MainWindow::setPictureText(LayoutItem item, const QString& text)
{
    // Items the picture has no label for are skipped; adjustSize lets the label grow or shrink to
    // its new text.
    if (QLabel* label = checkPicture_->label(item)) {
        label->setText(text);
        label->adjustSize();
    }
}

void MainWindow::requeryRegister()
{
    SqliteDataset& rows = session_.registerRows();
    // Closed and pointed at the current account's file before reopening, since the account may
    // have changed since the last query.
    rows.close();
    rows.setFileName(session_.currentAccountPath());
    // The ticks are emptied before the query, as their row ids belong to the rows being replaced.
    selection_.clear();
    try {
        // The order comes from sort_ and the filter date is passed as the query's one parameter.
        rows.openInOrder(registerOrderSql(sort_), registerRowsSql(), {filterDateText(checkAfterDate_->date())});
    } catch (...) {
        // On a failed open the model and selection line are still refreshed, so the grid matches
        // the dataset's state, and the error goes on to the caller.
        model_->reload();
        showSelection();
        throw;
    }
    model_->reload();
    showSelection();
    // The first row, at its check number column, becomes current when there is one.
    if (model_->rowCount() > 0)
        registerView_->setCurrentIndex(model_->index(0, RegisterModel::CheckNum));
    // Every check whose stored values cannot be shown is named now, once;
    // its picture then leaves them out without a word.
    namedThisLoad_.clear();
    // The load's stored-value problems are passed in so they share one message with the current
    // check's own.
    showCurrentCheck(storedValueProblems(rows).message());
}

void MainWindow::showCurrentCheck(const QString& namedAtLoad)
{
    SqliteDataset& rows = session_.registerRows();
    CheckFace face;
    QStringList namedByTheLoad;
    // With no open, non-empty dataset or no current record, the picture is drawn with no check and
    // today's date.
    if (!rows.active() || rows.isEmpty() || rows.eof()) {
        face = pictureFace(nullptr, session_, currentDate());
    } else {
        const CheckFaceValues check = registerCheck(rows, rows.recNo());
        face = pictureFace(&check, session_, currentDate());
        // Problems the check's values raise on their own are kept aside, and the loop below leaves
        // them out of the message.
        namedByTheLoad = checkFace(check, MicrValues{}).problems();
    }
    // applyTexts returns the face back, and its problems are what the loop below reports.
    face = checkPicture_->applyTexts(face);
    // The rest of the picture stays usable; one message says what is
    // missing, and names a fault once until the register is loaded again.
    QStringList lines;
    if (!namedAtLoad.isEmpty())
        lines << namedAtLoad;
    for (const QString& problem : face.problems()) {
        // A problem already in namedThisLoad_ is skipped, so clicking through rows names each
        // fault once until requeryRegister clears the set.
        if (namedByTheLoad.contains(problem) || namedThisLoad_.contains(problem))
            continue;
        namedThisLoad_.insert(problem);
        lines << problem;
    }
    if (!lines.isEmpty())
        prompts().showMessage(lines.join(QLatin1Char('\n')));
}

void MainWindow::layOutCheckPicture()
{
    // The layout is applied at the rulers' scale; rows that cannot be read are listed and those
    // items keep their designed places.
    const QStringList problems =
        checkPicture_->applyLayout(readLayoutRows(session_.currentAccountPath(), false), pixelsPerInch());
    if (!problems.isEmpty())
        prompts().showMessage(QStringLiteral("Some items of the check layout could not be read and stand where the "
                                             "design puts them:\n")
                              + problems.join(QLatin1Char('\n')));
}

int MainWindow::pixelsPerInch() const
{
    // The top ruler's scale, the one set from kScreenPixelsPerInch in buildPicturePanel.
    return topRuler_->pixelsPerInch();
}

QString MainWindow::selectionLineText() const
{
    return selectionLine_->text();
}

void MainWindow::showSelection()
{
    // Called after every change to the ticks so the line and the Select column agree.
    selectionLine_->setText(QString::fromLatin1(kSelectedCaption) + selection_.tickedCheckNumbers());
    model_->selectionChanged();
}

void MainWindow::setCurrentRow(int row)
{
    // The dataset's record moves first, so showCurrentCheck reads the new row.
    session_.registerRows().setRecNo(row);
    const QModelIndex current = registerView_->currentIndex();
    // The current column is kept when there is one, else the check number column; the index
    // changes only when the row differs.
    const int column = current.isValid() ? current.column() : RegisterModel::CheckNum;
    if (current.row() != row)
        registerView_->setCurrentIndex(model_->index(row, column));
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

// The row of check actions

void MainWindow::filterByDate()
{
    // A date accepted in the calendar requeries once, in acceptFilterDate.
    if (checkAfterDate_->accepting())
        return;
    // Every edited date requeries, which also empties the ticks.
    requeryRegister();
}

void MainWindow::acceptFilterDate(const QDate& date)
{
    // The same date accepted again still requeries and empties the selection.
    checkAfterDate_->setDate(date);
    requeryRegister();
}

void MainWindow::newCheck()
{
    openCheckEntry(CheckEntryDialog::Mode::NewCheck);
}

void MainWindow::deleteSelectedChecks()
{
    if (selection_.isEmpty()) {
        // Delete needs at least one ticked check.
        prompts().showMessage(QStringLiteral("Please Selected the Checks to DELETE."));
        return;
    }
    if (!prompts().confirm(QStringLiteral("Delete check"), QStringLiteral("Are you sure to delete the selected check?")))
        return;
    const DeleteOutcome done =
        deleteTickedChecks(session_.currentAccountPath(), session_.registerRows(), selection_.ids());
    requeryRegister();
    if (!done.message.isEmpty())
        prompts().showMessage(done.message);
}

void MainWindow::editCheck()
{
    // Exactly one tick is needed: none or two or more are refused.
    if (selection_.count() != 1) {
        prompts().showMessage(QStringLiteral("Please Selected just ONE Check to edit."));
        return;
    }
    openCheckEntry(CheckEntryDialog::Mode::Edit);
}

void MainWindow::duplicateCheck()
{
    // Duplicate refuses in the same cases, with the same message as Edit.
    if (selection_.count() != 1) {
        prompts().showMessage(QStringLiteral("Please Selected just ONE Check to edit."));
        return;
    }
    openCheckEntry(CheckEntryDialog::Mode::Duplicate);
}

// An edit or a duplicate works on the one ticked check.
void MainWindow::openCheckEntry(CheckEntryDialog::Mode mode)
{
    CheckEntryDialog entry(session_, this);
    entry.setMode(mode);
    // The only ticked id, as editCheck and duplicateCheck ensure; a new check gets no row id.
    if (mode != CheckEntryDialog::Mode::NewCheck)
        entry.setCheckRowId(selection_.ids().first());
    entry.exec();
    // The register is requeried whether the dialog saved or not, so the ticks are emptied after
    // each entry.
    requeryRegister();
}

void MainWindow::selectAllChecks()
{
    selection_.clear();
    // Only the rows loaded are ticked, those after the filter date.
    for (int row = 0; row < model_->rowCount(); ++row)
        selection_.tick(model_->rowId(row), model_->checkNo(row));
    if (model_->rowCount() > 0)
        setCurrentRow(model_->rowCount() - 1);
    showSelection();
}

void MainWindow::clearSelection()
{
    selection_.clear();
    if (model_->rowCount() > 0)
        setCurrentRow(model_->rowCount() - 1);
    showSelection();
}

void MainWindow::previewTickedChecks()
{
    // The ticked checks are previewed in the register's sort order, and the pages are kept in
    // lastPrintout_.
    previewChecks(session_, selection_.ids(), checkOrderClause(sort_.field, sort_.order), lastPrintout_);
}

// The register

void MainWindow::clickRegisterCell(const QModelIndex& index)
{
    // Clicks outside the loaded rows do nothing.
    if (!index.isValid() || index.row() >= model_->rowCount())
        return;
    setCurrentRow(index.row());
    // Only the Select column toggles a tick; any other column just moves the current row and
    // redraws the picture.
    if (index.column() == RegisterModel::Select) {
        selection_.toggle(model_->rowId(index.row()), model_->checkNo(index.row()));
        showSelection();
    }
    showCurrentCheck();
}

// Space on the register ticks or unticks the current row, as a click on its
// Select cell does.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == registerView_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Space counts only alone or with the keypad flag; with Shift or Ctrl it goes to the view.
        if (key->key() == Qt::Key_Space && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // A held key does not flicker the tick on and off.
            if (!key->isAutoRepeat())
                runGuarded([this] { tickCurrentRow(); });
            // Repeats are swallowed too, so a held Space never reaches the view.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::tickCurrentRow()
{
    const QModelIndex current = registerView_->currentIndex();
    // Goes through clickRegisterCell with the current row's Select cell, so a key tick and a mouse
    // tick take the same path.
    if (current.isValid())
        clickRegisterCell(model_->index(current.row(), RegisterModel::Select));
}

void MainWindow::sortByColumn(int column)
{
    const QString field = RegisterModel::fieldName(column);
    // Columns with no field name do not sort.
    if (field.isEmpty())
        return;
    sort_.sortBy(field);
    // The titles are repainted for the new sort, and the requery reorders the rows and empties the
    // ticks.
    model_->headerChanged();
    requeryRegister();
}

// File

void MainWindow::exitProgram()
{
    // close() reaches closeEvent, which turns it into the backup reminder.
    close();
}

// Settings

void MainWindow::openCheckSetup()
{
    {
        // The inner scope ends the dialog before the reload.
        CheckSetupDialog setup(session_, this);
        setup.exec();
    }
    // Saved or closed, the account's settings may have changed: reload all.
    reloadAccount();
}

void MainWindow::openLayoutSetup()
{
    {
        // The designer gets the rulers' scale so its inches match the picture's.
        LayoutDesignerDialog designer(session_, pixelsPerInch(), this);
        designer.exec();
    }
    // Only the picture's layout changed: the register keeps its rows and ticks.
    layOutCheckPicture();
}

void MainWindow::openStubSetup()
{
    StubDesignerDialog designer(session_, pixelsPerInch(), this);
    designer.exec();
}

// Accounts

void MainWindow::newAccount()
{
    NewAccountDialog dialog(session_, this);
    // Only an accepted dialog reloads.
    if (dialog.exec() == QDialog::Accepted)
        reloadAccount();
}

void MainWindow::selectAccount()
{
    SelectAccountDialog dialog(session_, this);
    dialog.setPurpose(SelectAccountDialog::Purpose::SelectAccount);
    // Cancel or an empty name leaves the current account as it is.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedName().isEmpty())
        return;
    const QString name = dialog.selectedName();
    // The account is reloaded even when switchAccount reports a problem; the message comes last.
    const QString problem = switchAccount(session_, name);
    reloadAccount();
    // The title is set again after the reload, with the name from the dialog.
    setWindowTitle(QStringLiteral("Penvora,current account:") + name + QStringLiteral(", Database Directory:")
                   + session_.programFolder());
    if (!problem.isEmpty())
        prompts().showMessage(problem);
}

void MainWindow::deleteAccount()
{
    SelectAccountDialog dialog(session_, this);
    dialog.setPurpose(SelectAccountDialog::Purpose::DeleteAccounts);
    // No reload follows the deletion.
    dialog.exec();
}

void MainWindow::backUpAccount()
{
    // Backup and duplicate pass the same file name member to saveCurrentAccountCopy.
    saveCurrentAccountCopy(session_, accountCopyFileName_, AccountCopyKind::Backup);
}

void MainWindow::duplicateAccount()
{
    saveCurrentAccountCopy(session_, accountCopyFileName_, AccountCopyKind::Duplicate);
}

void MainWindow::restoreAccount()
{
    RestoreAccountDialog dialog(session_, this);
    dialog.exec();
}

// Print Checks

void MainWindow::printBlankChecks()
{
    BlankChecksDialog dialog(session_, this);
    dialog.exec();
}

void MainWindow::pressPrintButton()
{
    // click() emits clicked, so the menu item runs the same guarded preview as the button.
    printButton_->click();
}

// Report

void MainWindow::openReport()
{
    CheckReportDialog report(session_, pixelsPerInch(), this);
    report.exec();
}

// Order Checks: the maker's pages.

void MainWindow::orderChecks()
{
    openAddress(web::kOrderCheckPaper);
}

void MainWindow::openSpecialOrders()
{
    openAddress(web::kSpecialOrders);
}

void MainWindow::openProductPage(int page)
{
    // page comes from the loop in buildMenus, which the static_assert keeps inside kProductPages.
    openAddress(web::kProductPages[page].url);
}

// Import/Export

void MainWindow::importChecks()
{
    {
        ImportDialog import(session_, this);
        import.exec();
    }
    // The requery shows the imported rows and empties the ticks.
    requeryRegister();
}

void MainWindow::exportChecks()
{
    ExportDialog dialog(session_, this);
    dialog.exec();
}

// Help

void MainWindow::showAbout()
{
    AboutDialog about(this);
    about.exec();
}

void MainWindow::openHelpPage()
{
    openAddress(web::kHelp);
}

void openHelpDocument(const QString& programFolder)
{
    // The help document is looked for in the program folder; when it is missing a message says so.
    const QString path = programFolder + QStringLiteral("/Penvora.pdf");
    if (QFileInfo::exists(path))
        prompts().openUrl(QUrl::fromLocalFile(path));
    else
        prompts().showMessage(QStringLiteral("The help file is not exists."));
}

// Closing

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The window never closes by itself: the reminder's Close ends the
    // program. It opens from the event loop, once the close has returned.
    event->ignore();
    // Further close requests while the reminder is queued are dropped.
    if (reminderPending_)
        return;
    reminderPending_ = true;
    // A zero timer runs the reminder from the event loop after closeEvent returns; the flag is
    // cleared first so a later close can queue it again.
    QTimer::singleShot(0, this, [this] {
        reminderPending_ = false;
        runGuarded([this] { showBackupReminder(); });
    });
}

void MainWindow::showBackupReminder()
{
    // The reminder's own Close ends the program; closing it otherwise leaves the window open.
    BackupReminderDialog reminder(session_, this);
    reminder.exec();
}

} // namespace penvora
