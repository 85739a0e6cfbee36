// One walk through the whole program as a new user takes it, on a fresh
// program folder, through the real windows. With PENVORA_WALK_SHOTS naming a
// folder, every window met on the way is saved there as a PNG and every
// printout as a PDF, to be looked at.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "checkview/CheckPicture.h"
#include "app/MainWindow.h"
#include "register/RegisterModel.h"
#include "design/LayoutDesignerDialog.h"
#include "platform/Report.h"
#include "platform/ReportPreview.h"
#include "print/BlankChecksDialog.h"
#include "accounts/BackupReminderDialog.h"
#include "report/CheckReportDialog.h"
#include "setup/CheckSetupDialog.h"
#include "csv/ExportDialog.h"
#include "csv/ImportDialog.h"
#include "support/ModalDriver.h"
#include "accounts/NewAccountDialog.h"
#include "entry/CheckEntryDialog.h"
#include "accounts/RestoreAccountDialog.h"
#include "accounts/SelectAccountDialog.h"
#include "store/AccountSession.h"
#include "support/FixedClock.h"
#include "support/KeyboardUser.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "widgets/DateEdit.h"

using namespace penvora;
using namespace penvora::test;

namespace {

// The answers a user gives on the walk. Reports go to the real preview, and
// "printers" are PDF files in the program folder.
class WalkPrompts : public ScriptedPrompts {
public:
    // Each printout's file name, added as printDialog hands it out. Callers compare the count
    // before and after an action to see that it printed once, and use last() for the newest file.
    QStringList pdfs;        // every printout, in order
    // Set by the Walk constructor to the temporary program folder, so every printout lands there.
    QString pdfFolder;
    // The texts of the last report shown, with where they stand on page 1.
    QList<std::pair<QString, QRect>> lastTexts;

    // Stands in for the print dialog: it logs "print dialog", sends the printer to a numbered PDF
    // and answers as if the user pressed OK. The number follows the count so far: with two
    // printouts made, the next goes to print-3.pdf.
    bool printDialog(QPrinter& printer) override
    {
        shown << QStringLiteral("print dialog");
        const QString file = pdfFolder + QStringLiteral("/print-%1.pdf").arg(pdfs.size() + 1);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        pdfs << file;
        return true;
    }
    // Records the report through the base class and keeps the texts of its first page for
    // printedAt. It then runs the real preview modally. Every action that shows a report must
    // therefore have an OnModal<ReportPreviewDialog> armed, or exec() would not return.
    void showReport(Report& report) override
    {
        ScriptedPrompts::showReport(report);
        // Cleared first, so a report with no pages leaves nothing behind from the report before
        // it.
        lastTexts.clear();
        // Only page 1 is read; a text that falls on a later page is not found by printedAt.
        if (report.pages.count() > 0)
            for (int v = 0; v < report.pages[0].count(); ++v)
                if (auto* memo = dynamic_cast<const ReportText*>(&report.pages[0].object(v)))
                    lastTexts << std::pair{memo->text(), memo->bounds()};
        // Parented to the active window, so the preview opens over whichever dialog asked for the
        // report.
        ReportPreviewDialog preview(report, QApplication::activeWindow());
        preview.exec();
    }
    // Logs the call through the base class, then renders the report onto the printer, which
    // printDialog has already pointed at a PDF file.
    void printReport(Report& report, QPrinter& printer) override
    {
        ScriptedPrompts::printReport(report, printer);
        printReportOn(report, printer, true);
    }
};

// The text of a PDF as pdftotext reads it; empty where that tool is missing.
QString pdfText(const QString& file)
{
    // Looked up on PATH; without it the caller skips its checks of the printed text.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess run;
    // The "-layout" option keeps the columns of the page, and "-" sends the text to standard
    // output instead of a file.
    run.start(tool, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // A run that takes longer than 60 seconds counts as no text at all, the same as a missing
    // tool.
    if (!run.waitForFinished(60000))
        return {};
    return QString::fromUtf8(run.readAllStandardOutput());
}

// Counts pages by scanning the raw PDF bytes for page objects and returns -1 when the file cannot
// be opened. The "[^s]" after "/Page" keeps the "/Type /Pages" tree node out of the count, so a
// one-page file gives 1, not 2.
int pdfPageCount(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    // Latin-1 turns each byte into one character, so binary PDF content reads without a decoding
    // failure.
    const QString text = QString::fromLatin1(f.readAll());
    int n = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

// Finds a button by its exact caption, such as the preview's "Print", and returns the first match
// or nullptr.
QPushButton* buttonCaptioned(QWidget* w, const QString& caption)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

class Walk : public ::testing::Test {
protected:
    // The fixed clock sets "today" for the walk. The keyboard test's calendar step moves it one
    // day, to 03/21/2026.
    Walk() : clock(QDateTime(QDate(2026, 3, 20), QTime(10, 15)))
    {
        // An empty value turns both shot() and keepPdf() into no-ops.
        shots = qEnvironmentVariable("PENVORA_WALK_SHOTS");
        if (!shots.isEmpty())
            QDir().mkpath(shots);
        // The prompts in force before the test are kept so the destructor can put them back. Until
        // then every prompt in the program goes to walk.
        saved = &prompts();
        walk.pdfFolder = folder.path();
        setPrompts(&walk);
    }
    // The main window is destroyed first, while walk is still installed, so any prompt it raises
    // on closing is still answered by the script.
    ~Walk() override
    {
        mainWindow.reset();
        setPrompts(saved);
    }

    // A window as the user sees it at this step.
    void shot(QWidget* w, const QString& name)
    {
        if (shots.isEmpty() || !w)
            return;
        // Shots are numbered in the order taken, padded to two digits, so the files sort in walk
        // order: the third is "03-name.png".
        w->grab().save(QStringLiteral("%1/%2-%3.png").arg(shots).arg(++shotNo, 2, 10, QLatin1Char('0')).arg(name));
    }
    // The last printout, kept beside the screenshots.
    void keepPdf(const QString& name)
    {
        // Copies only the newest printout, so call it right after the print it is meant to keep.
        if (!shots.isEmpty() && !walk.pdfs.isEmpty())
            QFile::copy(walk.pdfs.last(), QStringLiteral("%1/%2.pdf").arg(shots, name));
    }

    // Chooses a menu item; its work runs from the event loop.
    void choose(const char* item)
    {
        // Actions are found by object name. processEvents() lets the work the trigger queued run,
        // including any modal dialog it opens, before the caller checks results.
        QAction* a = mainWindow->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
        QApplication::processEvents();
    }
    // Finds a main-window button by object name, such as "btnNew".
    QPushButton* mainButton(const char* name) { return mainWindow->findChild<QPushButton*>(QString::fromLatin1(name)); }
    // Row count of the register model, used after each step to see how many checks the account
    // holds.
    int registerRows() const { return mainWindow->model()->rowCount(); }
    void tickRow(int row) { mainWindow->clickRegisterCell(mainWindow->model()->index(row, RegisterModel::Select)); }

    // Start-up on the folder: the settings file beside the program, the data
    // module, then the main window.
    void start()
    {
        // The settings file is given owner read and write after the copy, so the session can write
        // to it even if the source file is read-only.
        QFile::copy(QStringLiteral(PENVORA_RESOURCES "/settings.xml"), folder.file(QStringLiteral("settings.xml")));
        QFile::setPermissions(folder.file(QStringLiteral("settings.xml")), QFile::ReadOwner | QFile::WriteOwner);
        // The session is created on the temporary folder and must outlive mainWindow, which is
        // built on it.
        session = std::make_unique<AccountSession>(folder.path());
        // An empty string means openLastAccount had no message for the user.
        EXPECT_EQ(session->openLastAccount(), QString());   // nothing to say about a new account
        mainWindow = std::make_unique<MainWindow>(*session);
        mainWindow->show();
        mainWindow->reloadAccount();
        // After reloadAccount the new folder holds the Default account's database.
        ASSERT_TRUE(QFile::exists(folder.file(QStringLiteral("Default.db"))));
        // The title names both the account and the folder, which later steps use to see an account
        // switch.
        EXPECT_EQ(mainWindow->windowTitle(),
                  QStringLiteral("Penvora, Current account:Default, Database Directory:") + folder.path());
        EXPECT_EQ(registerRows(), 0);
        shot(mainWindow.get(), QStringLiteral("start"));
    }

    void writeCheck(const QString& payee, const QString& amount, const QString& memo)
    {
        // OnModal arms a handler for the next CheckEntryDialog shown modally and counts in seen
        // how often it ran. It must be created before the click that opens the dialog.
        OnModal<CheckEntryDialog> entry([&](CheckEntryDialog* f) {
            f->payeeBox()->setEditText(payee);
            f->amountEdit()->setText(amount);
            f->memoEdit()->setText(memo);
            shot(f, QStringLiteral("new-check"));
            f->saveButton()->click();
        });
        // The click opens the entry dialog modally, and the handler above fills it in and saves
        // while the click is still running.
        mainButton("btnNew")->click();
        EXPECT_EQ(entry.seen, 1);
    }

    void writeThreeChecks()
    {
        writeCheck(QStringLiteral("City Water"), QStringLiteral("45.10"), QStringLiteral("March"));
        writeCheck(QStringLiteral("Green Grocers"), QStringLiteral("1234.56"), QStringLiteral("Catering"));
        writeCheck(QStringLiteral("Dr. Alvarez"), QStringLiteral("80"), QStringLiteral("Visit"));
        ASSERT_EQ(registerRows(), 3);
        // Messages pile up over the whole test. Three is the total only because no earlier step
        // saved a check.
        EXPECT_EQ(scripted().messages.count(QStringLiteral("The database is saved!")), 3);
        shot(mainWindow.get(), QStringLiteral("three-checks"));
    }

    // Ticks every check and prints them through the preview to a PDF.
    void printChecks(const QString& name)
    {
        // Ticks every register row, so the printout holds all the checks written so far.
        mainButton("btnSelectAll")->click();
        const int before = walk.pdfs.size();
        OnModal<ReportPreviewDialog> preview([&](ReportPreviewDialog* p) {
            shot(p, QStringLiteral("preview"));
            // Print inside the preview calls printDialog, adding one PDF. reject() then closes the
            // preview so exec() returns.
            buttonCaptioned(p, QStringLiteral("Print"))->click();
            p->reject();
        });
        mainButton("btnPrint")->click();
        EXPECT_EQ(preview.seen, 1);
        ASSERT_EQ(walk.pdfs.size(), before + 1);
        EXPECT_EQ(pdfPageCount(walk.pdfs.last()), 1);   // three checks to a page
        keepPdf(name);
    }

    void printBlankChecks()
    {
        const QString numberBefore = session->currentCheckNo();
        // The copy count is set to 1, and the PDF is then expected to have one page.
        OnModal<BlankChecksDialog> bulk([&](BlankChecksDialog* f) {
            f->copiesSpin()->setValue(1);
            shot(f, QStringLiteral("blank-checks"));
            f->printButton()->click();
            f->reject();
        });
        // Opens the blank-check printing dialog; the handler prints from it and closes it.
        choose("MenuItem13");
        EXPECT_EQ(bulk.seen, 1);
        ASSERT_FALSE(walk.pdfs.isEmpty());
        EXPECT_EQ(pdfPageCount(walk.pdfs.last()), 1);
        keepPdf(QStringLiteral("blank-checks"));
    }

    // Gives the bounds of the first text on page 1 of the last shown report that equals the given
    // text exactly, or an invalid QRect if none does.
    QRect printedAt(const QString& text) const
    {
        for (const auto& [t, r] : walk.lastTexts)
            if (t == text)
                return r;
        return {};
    }

    // Drags the payee 0.4 inch right and 0.1 inch up in the layout
    // designer, saves, and sees it move on the check picture and on paper.
    void movePayeeInTheLayout()
    {
        // Reads the position from the report last shown by printChecks, so this step must run
        // after the checks were printed with Dr. Alvarez among them.
        const QRect printedBefore = printedAt(QStringLiteral("Dr. Alvarez"));
        ASSERT_TRUE(printedBefore.isValid());
        // The designer's item 19 and the check picture's control 19 are both treated here as the
        // payee, as the comment above says.
        const QPoint shownBefore = mainWindow->checkPicture()->control(19)->pos();
        OnModal<LayoutDesignerDialog> designer([&](LayoutDesignerDialog* f) {
            QWidget* payee = f->itemControl(19);
            // The drag starts 3 pixels in and 1 down inside the payee control. It then moves 44
            // pixels right and 11 up, the 0.4 and 0.1 inch of the comment at 110 pixels to the
            // inch.
            const QPoint grab(3, 1);
            QTest::mousePress(payee, Qt::LeftButton, {}, grab);
            QTest::mouseMove(payee, grab + QPoint(44, -11));
            QTest::mouseRelease(payee, Qt::LeftButton, {}, grab);
            shot(f, QStringLiteral("layout-designer"));
            // Save stores the new place and Close leaves the designer, so the check picture is
            // redrawn from the saved layout.
            f->saveButton()->click();
            f->closeButton()->click();
        });
        choose("MLayoutSetup");
        EXPECT_EQ(designer.seen, 1);
        // Stored in inches and placed again, truncated: within a pixel.
        const QPoint moved = mainWindow->checkPicture()->control(19)->pos() - shownBefore;
        // Going through inches and back truncates, so 44 may come back as 43; the tolerance of 1
        // allows that.
        EXPECT_NEAR(moved.x(), 44, 1);
        EXPECT_NEAR(moved.y(), -11, 1);
        shot(mainWindow.get(), QStringLiteral("payee-moved"));

        // Printing again refreshes lastTexts, so printedAt now reads the moved position.
        printChecks(QStringLiteral("checks-payee-moved"));
        const QRect printedAfter = printedAt(QStringLiteral("Dr. Alvarez"));
        // The same inches in report units (96 per inch, scaled).
        EXPECT_NEAR(printedAfter.left() - printedBefore.left(), 0.4 * 96 * 0.945, 1.5);
        EXPECT_NEAR(printedAfter.top() - printedBefore.top(), -0.1 * 96 * 0.9559, 1.5);
    }

    // The user's own bank, account and address in Settings > Check Setup.
    void fillInCheckSetup()
    {
        OnModal<CheckSetupDialog> setup([&](CheckSetupDialog* f) {
            f->bankNameEdit()->setText(QStringLiteral("Riverside Credit Union"));
            f->bankInfoEdit(1)->setText(QStringLiteral("18 Harbor Street"));
            f->bankInfoEdit(2)->setText(QStringLiteral("Portland, ME 04101"));
            // The third bank line is cleared, so the dialog's saved value for that line is set to
            // empty instead of being left as it was.
            f->bankInfoEdit(3)->setText(QString());
            f->transitCodeEdit()->setText(QStringLiteral("52-7213/2112"));
            f->routingNumberEdit()->setText(QStringLiteral("211274450"));
            f->bankAccountEdit()->setText(QStringLiteral("C004512345678C"));
            // The next check number is set to 1001; the check written after this step should take
            // it.
            f->checkNumberEdit()->setText(QStringLiteral("1001"));
            f->personalInfoEdit(1)->setText(QStringLiteral("Maria Lopez"));
            f->personalInfoEdit(2)->setText(QStringLiteral("42 Elm Street"));
            f->personalInfoEdit(3)->setText(QStringLiteral("Portland, ME 04102"));
            f->personalInfoEdit(4)->setText(QStringLiteral("(207) 555-0142"));
            shot(f, QStringLiteral("check-setup"));
            f->updateButton()->click();
        });
        choose("McheckSetup");
        EXPECT_EQ(setup.seen, 1);
        EXPECT_TRUE(scripted().messages.contains(QStringLiteral("Database updated.")));
        // The check picture is refreshed from the saved setup: label 3 begins with the bank name
        // and label 7 holds the owner's name.
        EXPECT_TRUE(mainWindow->checkPicture()->label(3)->text().startsWith(QStringLiteral("Riverside Credit Union")));
        EXPECT_EQ(mainWindow->checkPicture()->label(7)->text(), QStringLiteral("Maria Lopez"));
        EXPECT_EQ(session->currentCheckNo(), QStringLiteral("1001"));
        shot(mainWindow.get(), QStringLiteral("after-setup"));
    }

    // The report of this month's checks, shown and printed to a PDF.
    void runTheReport()
    {
        // Starts at -1, so if the handler never ran the count check fails instead of passing on
        // zero.
        int listed = -1;
        OnModal<CheckReportDialog> report([&](CheckReportDialog* f) {
            f->displayButton()->click();
            listed = int(f->rows().size());
            shot(f, QStringLiteral("report"));
            f->printButton()->click();
            f->reject();
        });
        // A second handler is armed for the preview that the report dialog's Print opens. Both
        // must be in place before the menu item is chosen.
        OnModal<ReportPreviewDialog> preview([&](ReportPreviewDialog* p) {
            shot(p, QStringLiteral("report-preview"));
            buttonCaptioned(p, QStringLiteral("Print"))->click();
            p->reject();
        });
        const int before = walk.pdfs.size();
        choose("MenuReport");
        EXPECT_EQ(report.seen, 1);
        EXPECT_EQ(preview.seen, 1);
        // With three checks written, Display lists four rows: the three checks and the grand
        // total.
        EXPECT_EQ(listed, 4);   // three checks and the grand total
        ASSERT_EQ(walk.pdfs.size(), before + 1);
        EXPECT_EQ(pdfPageCount(walk.pdfs.last()), 1);
        // The preview's report went through showReport, so its page-1 texts are the ones printedAt
        // now searches.
        EXPECT_TRUE(printedAt(QStringLiteral("Green Grocers")).isValid());
        keepPdf(QStringLiteral("report"));
    }

    // Import/Export > Export to csv file, into the program folder.
    void exportTheChecks()
    {
        // The answer given to the save dialog has no extension; the test expects the written file
        // to be this name plus ".csv".
        exported = folder.file(QStringLiteral("walk-export"));
        // The queued answer is used by the next save-file prompt, which the export dialog raises.
        walk.saveFileAnswers.push_back(exported);
        OnModal<ExportDialog> exportWindow([&](ExportDialog* f) {
            shot(f, QStringLiteral("export"));
            f->exportButton()->click();
            f->closeButton()->click();
        });
        choose("MenuItem6");
        EXPECT_EQ(exportWindow.seen, 1);
        exported += QStringLiteral(".csv");
        EXPECT_TRUE(scripted().messages.contains(QStringLiteral("Successfully export data to:") + exported));
        QFile f(exported);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        EXPECT_EQ(lines.value(0), "CheckNo,CheckDate,Payee,Amount,Memo,Note1,AddDate");
        // Splitting on '\n' leaves an empty piece after the final newline: the header, three
        // checks and that piece make 5.
        EXPECT_EQ(lines.size(), 5);   // header, three checks, the empty end
    }

    // Accounts > New Account..., set up in the check setup that follows, then
    // Import/Export > Import Checks of the export into it.
    void importIntoASecondAccount()
    {
        OnModal<NewAccountDialog> add([&](NewAccountDialog* f) {
            f->accountNameEdit()->setText(QStringLiteral("Savings"));
            shot(f, QStringLiteral("new-account"));
            f->addButton()->click();
        });
        // Armed together with the new-account handler, because adding the account opens the check
        // setup for it during the same menu action.
        OnModal<CheckSetupDialog> setup([&](CheckSetupDialog* f) {
            // By the time the setup opens, the session has already switched to the new account.
            EXPECT_EQ(session->currentAccount(), QStringLiteral("Savings"));
            f->bankNameEdit()->setText(QStringLiteral("Harbor Savings Bank"));
            f->bankAccountEdit()->setText(QStringLiteral("C009988776655C"));
            f->checkNumberEdit()->setText(QStringLiteral("5001"));
            f->updateButton()->click();
        });
        choose("MenuItem15");
        EXPECT_EQ(add.seen, 1);
        EXPECT_EQ(setup.seen, 1);
        EXPECT_TRUE(mainWindow->windowTitle().contains(QStringLiteral("Current account:Savings")));
        EXPECT_EQ(registerRows(), 0);

        // The queued answer is taken by the import dialog's open-file button, which reads the file
        // exported above.
        walk.openFileAnswers.push_back(exported);
        QString result;
        OnModal<ImportDialog> import([&](ImportDialog* f) {
            f->openFileButton()->click();   // the file
            f->payeeColumnCombo()->setCurrentText(QStringLiteral("Payee"));
            f->amountColumnCombo()->setCurrentText(QStringLiteral("Amount"));
            f->checkNoColumnCombo()->setCurrentText(QStringLiteral("CheckNo"));
            f->checkDateColumnCombo()->setCurrentText(QStringLiteral("CheckDate"));
            f->memoColumnCombo()->setCurrentText(QStringLiteral("Memo"));
            f->noteColumnCombo()->setCurrentText(QStringLiteral("Note1"));
            // Test runs before Import; the result checked below is taken from Import alone.
            f->testButton()->click();   // try it first
            shot(f, QStringLiteral("import"));
            f->importButton()->click();
            // The last message is read before Close so it is the import's own report of rows.
            result = walk.messages.isEmpty() ? QString() : walk.messages.last();
            f->closeButton()->click();
        });
        choose("MenuItem5");
        EXPECT_EQ(import.seen, 1);
        EXPECT_TRUE(result.contains(QStringLiteral("Successful row count:3"))) << result.toStdString();
        EXPECT_TRUE(result.contains(QStringLiteral("Failed row count:0"))) << result.toStdString();
        // The imported account shows the three exported checks with the bank name set for Savings.
        ASSERT_EQ(registerRows(), 3);
        EXPECT_TRUE(mainWindow->checkPicture()->label(3)->text().startsWith(QStringLiteral("Harbor Savings Bank")));
        shot(mainWindow.get(), QStringLiteral("imported"));
    }

    // Accounts > Backup Current Account, onto a stick.
    void backUp()
    {
        // The backup goes to a second temporary folder, kept apart from the program folder.
        backup = stick.file(QStringLiteral("SavingsBackup.db"));
        walk.saveFileAnswers.push_back(backup);
        choose("MenuItem18");
        // No dialog is armed here: the backup takes the queued save answer and ends in a message.
        EXPECT_EQ(walk.messages.last(), QStringLiteral("Backup success!"));
        EXPECT_TRUE(QFile::exists(backup));
    }

    // Accounts > Restore Account: the backup becomes an account of its own.
    void restore()
    {
        // The queued answer is taken by the restore dialog's select-backup button.
        walk.openFileAnswers.push_back(backup);
        OnModal<RestoreAccountDialog> window([&](RestoreAccountDialog* f) {
            shot(f, QStringLiteral("restore"));
            f->selectBackupButton()->click();
            f->closeButton()->click();
        });
        choose("MenuItem20");
        EXPECT_EQ(window.seen, 1);
        EXPECT_EQ(walk.messages.last(),
                  QStringLiteral("The database SavingsBackup.db has been successfully restored."));
        // The restored account is a copy of the backup, under the same file name, in the program
        // folder.
        EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("SavingsBackup.db"))));
    }

    // Accounts > Select Account...: the restored account, with its checks.
    void switchToTheRestoredAccount()
    {
        OnModal<SelectAccountDialog> pick([&](SelectAccountDialog* f) {
            QStringList listed;
            for (int i = 0; i < f->accountList()->count(); ++i)
                listed << f->accountList()->item(i)->text();
            // The expected list is exactly Default and SavingsBackup, in that order.
            EXPECT_EQ(listed, (QStringList{QStringLiteral("Default"), QStringLiteral("SavingsBackup")}));
            f->accountList()->setCurrentRow(int(listed.indexOf(QStringLiteral("SavingsBackup"))));
            shot(f, QStringLiteral("select-account"));
            f->okButton()->click();
        });
        choose("MenuItem16");
        EXPECT_EQ(pick.seen, 1);
        EXPECT_EQ(session->currentAccount(), QStringLiteral("SavingsBackup"));
        EXPECT_TRUE(mainWindow->windowTitle().contains(QStringLiteral("current account:SavingsBackup")));
        ASSERT_EQ(registerRows(), 3);
        EXPECT_TRUE(mainWindow->checkPicture()->label(3)->text().startsWith(QStringLiteral("Harbor Savings Bank")));
        shot(mainWindow.get(), QStringLiteral("restored-account"));
    }

    // File > Exit: the backup reminder, whose Close ends the program.
    void endThroughTheReminder()
    {
        int ended = 0;
        // The handler replaces the program's real end, so the test process keeps running and can
        // count how often the end was asked for. It is cleared again below.
        setEndProgramHandler([&] { ++ended; });
        OnModal<BackupReminderDialog> reminder([&](BackupReminderDialog* f) {
            shot(f, QStringLiteral("backup-reminder"));
            f->closeButton()->click();
        });
        choose("MenuExit");
        // One more pass of the event loop lets any end request queued by the reminder's Close run
        // before the count is checked.
        QApplication::processEvents();
        setEndProgramHandler({});
        EXPECT_EQ(reminder.seen, 1);
        EXPECT_EQ(ended, 1);
        // The next start opens the account used last.
        AccountSession next(folder.path());
        next.openLastAccount();
        EXPECT_EQ(next.currentAccount(), QStringLiteral("SavingsBackup"));
    }

    // New (reached by Tab), payee and amount typed, the date moved a day in
    // the calendar, Save; the check ticked with Space in the register, Print,
    // and in the preview Print: all by keys.
    void writeTickAndPrintByKeys()
    {
        // The main window is made active so the keys sent go to it. tabTo then moves focus by Tab
        // until it lands on the given widget.
        showActive(mainWindow.get());
        ASSERT_TRUE(tabTo(mainWindow.get(), mainButton("btnNew")));
        OnModal<CheckEntryDialog> entry([&](CheckEntryDialog* f) {
            // The dialog becomes the active window, so the keys below reach it and not the main
            // window.
            QApplication::setActiveWindow(f);
            ASSERT_TRUE(tabTo(f, f->payeeBox()));
            QTest::keyClicks(focused(), QStringLiteral("Harbor Books"));
            pressKey(Qt::Key_Tab);
            ASSERT_TRUE(hasFocus(f->amountEdit()));
            QTest::keyClicks(focused(), QStringLiteral("42.5"));
            ASSERT_TRUE(tabTo(f, f->dateEdit(), true));
            // F4 opens the date edit's calendar, Right moves from the clock's 03/20/2026 to the
            // next day, and Return takes that date and closes the calendar.
            pressKey(Qt::Key_F4);
            ASSERT_TRUE(f->dateEdit()->calendarVisible());
            pressKey(Qt::Key_Right);
            pressKey(Qt::Key_Return);
            EXPECT_FALSE(f->dateEdit()->calendarVisible());
            EXPECT_EQ(f->dateEdit()->text(), QStringLiteral("03/21/2026"));
            // "42.5" as typed is shown as "42.50" once focus has left the amount field.
            EXPECT_EQ(f->amountEdit()->text(), QStringLiteral("42.50"));
            shot(f, QStringLiteral("keys-new-check"));
            ASSERT_TRUE(tabTo(f, f->saveButton()));
            pressKey(Qt::Key_Space);
        });
        // Space on the focused New button opens the entry dialog. The handler above then runs all
        // its keys while this press is still being handled.
        pressKey(Qt::Key_Space);
        EXPECT_EQ(entry.seen, 1);
        // The desktop gives the keys back to the main window once the dialog is gone.
        showActive(mainWindow.get());
        ASSERT_EQ(registerRows(), 1);
        EXPECT_EQ(mainWindow->model()->index(0, RegisterModel::Payee).data().toString(), QStringLiteral("Harbor Books"));

        ASSERT_TRUE(tabTo(mainWindow.get(), mainWindow->registerView()));
        // Space on the register ticks the current row. In a new account with no setup the check
        // took number 101, which the selection line shows.
        pressKey(Qt::Key_Space);
        EXPECT_EQ(mainWindow->selectionLineText(), QStringLiteral("Current Selected Check:101"));
        shot(mainWindow.get(), QStringLiteral("keys-ticked"));

        const int before = walk.pdfs.size();
        OnModal<ReportPreviewDialog> preview([&](ReportPreviewDialog* p) {
            QApplication::setActiveWindow(p);
            shot(p, QStringLiteral("keys-preview"));
            ASSERT_TRUE(tabTo(p, buttonCaptioned(p, QStringLiteral("Print"))));
            // Space presses the focused Print, making one PDF, and Escape closes the preview.
            pressKey(Qt::Key_Space);
            pressKey(Qt::Key_Escape);
        });
        ASSERT_TRUE(tabTo(mainWindow.get(), mainButton("btnPrint")));
        pressKey(Qt::Key_Space);
        EXPECT_EQ(preview.seen, 1);
        ASSERT_EQ(walk.pdfs.size(), before + 1);
        EXPECT_EQ(pdfPageCount(walk.pdfs.last()), 1);
        // The preview prints the report it shows: the check's payee, date and amount.
        EXPECT_TRUE(printedAt(QStringLiteral("Harbor Books")).isValid());
        EXPECT_TRUE(printedAt(QStringLiteral("03/21/2026")).isValid());
        // On paper as well, where a PDF reader is at hand.
        const QString onPaper = pdfText(walk.pdfs.last());
        // Skipped where pdftotext is missing or gave no text; the report texts checked above still
        // cover what was printed.
        if (!onPaper.isEmpty()) {
            EXPECT_TRUE(onPaper.contains(QStringLiteral("Harbor Books"))) << onPaper.toStdString();
            EXPECT_TRUE(onPaper.contains(QStringLiteral("42.50"))) << onPaper.toStdString();
        }
        keepPdf(QStringLiteral("keys-check"));
    }

    // The export's full file name, ".csv" included, is set by exportTheChecks and read by
    // importIntoASecondAccount.
    QString exported;
    // Set by backUp and read by restore.
    QString backup;
    TempFolder stick;
    FixedClock clock;
    TempFolder folder;
    WalkPrompts walk;
    // The prompts in force before the test; the destructor puts them back.
    Prompts* saved = nullptr;
    QString shots;
    int shotNo = 0;
    std::unique_ptr<AccountSession> session;
    // Declared after session, so it is destroyed before the session it was built on.
    std::unique_ptr<MainWindow> mainWindow;
};

} // namespace

// The steps must run in this order. Each uses what an earlier one left: the printed checks, the
// export file, the backup file and the restored account.
TEST_F(Walk, ANewUserTakesThePenvoraTour)
{
    start();
    fillInCheckSetup();
    writeThreeChecks();
    printChecks(QStringLiteral("checks"));
    printBlankChecks();
    movePayeeInTheLayout();
    runTheReport();
    exportTheChecks();
    importIntoASecondAccount();
    backUp();
    restore();
    switchToTheRestoredAccount();
    endThroughTheReminder();
}

// Starts from a new account without the check setup, so the one check written takes number 101.
TEST_F(Walk, ACheckIsWrittenTickedAndPrintedByKeysAlone)
{
    start();
    writeTickAndPrintByKeys();
}
