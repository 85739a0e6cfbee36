#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPushButton>
#include <unistd.h>

#include "accounts/BackupReminderDialog.h"
#include "app/MainWindow.h"
#include "csv/ExportDialog.h"
#include "platform/ReportPreview.h"
#include "platform/SqliteDataset.h"
#include "print/BlankChecksDialog.h"
#include "register/RegisterModel.h"
#include "report/CheckReportDialog.h"
#include "setup/CheckSetupDialog.h"
#include "store/AccountCopy.h"
#include "store/AccountFiles.h"
#include "store/ProgramLock.h"
#include "support/AccountFixture.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompts.h"
#include "support/TestNames.h"

using namespace penvora;
using namespace penvora::test;

// Every route by which the program writes a file, through its real windows,
// meets the same guard: a file the program keeps (an account, a journal, the
// settings, the lock, a picture of the account, the program itself), also
// through a link, is never written, and neither is a folder another running
// copy holds.

namespace {

enum class Route { Export, PrintChecks, PrintReport, PrintAlignment, PrintBlankChecks, Backup, Duplicate, ReminderBackup };

const char* routeName(Route route)
{
    switch (route) {
    case Route::Export: return "Export";
    case Route::PrintChecks: return "PrintChecks";
    case Route::PrintReport: return "PrintReport";
    case Route::PrintAlignment: return "PrintAlignment";
    case Route::PrintBlankChecks: return "PrintBlankChecks";
    case Route::Backup: return "Backup";
    case Route::Duplicate: return "Duplicate";
    case Route::ReminderBackup: return "ReminderBackup";
    }
    return "";
}

bool writesAccountCopy(Route route)
{
    return route == Route::Backup || route == Route::Duplicate || route == Route::ReminderBackup;
}

// What the refusal starts with, route by route.
QString refusalStart(Route route)
{
    switch (route) {
    case Route::Export: return QStringLiteral("Nothing was exported: ");
    case Route::Backup: return QStringLiteral("Nothing was backed up: ");
    case Route::Duplicate: return QStringLiteral("Nothing was duplicated: ");
    case Route::ReminderBackup: return QStringLiteral("Backup finished fail!");
    default: return QStringLiteral("Nothing was printed: ");
    }
}

// A program folder with the running copy's lock, the supplied pictures, two
// accounts and a check; a folder elsewhere; and the folder of another copy.
class Files {
public:
    Files() : clock(QDateTime(QDate(2014, 3, 20), QTime(9, 30)))
    {
        scripted().reset();
        ownLock.take(folder());
        for (const char* picture : {"dog.gif", "signature.gif"})
            QFile::copy(QStringLiteral(PENVORA_RESOURCES "/") + QLatin1String(picture), file(QString::fromLatin1(picture)));
        createAccountFile(account.session.accountPath(QStringLiteral("Other")));
        account.addCheck(101, QStringLiteral("Acme"), 12.5, QStringLiteral("20140319"));
        otherCopyLock.take(otherCopy.path());
        mainWindow = std::make_unique<MainWindow>(account.session);
        mainWindow->reloadAccount();
        // Printouts go through the real preview and, for blank checks, the
        // real printing; the print dialog "prints to a file".
        scripted().onShowReport = [](Report& report) {
            ReportPreviewDialog preview(report);
            for (QPushButton* button : preview.findChildren<QPushButton*>())
                if (button->text() == QStringLiteral("Print"))
                    button->click();
        };
        scripted().onPrintReport = [](Report& report, QPrinter& printer) { printReportOn(report, printer, true); };
    }

    QString folder() const { return account.folder.path(); }
    QString file(const QString& name) const { return account.folder.file(name); }

    void run(Route route, const QString& target)
    {
        scripted().printDialogAnswers = {true};
        scripted().printFileAnswers = {target};
        scripted().saveFileAnswers = {target};
        scripted().confirmAnswers = {true};   // yes, replace it
        switch (route) {
        case Route::Export: {
            ExportDialog window(account.session);
            window.exportButton()->click();
            break;
        }
        case Route::PrintChecks:
            mainWindow->clickRegisterCell(mainWindow->model()->index(0, RegisterModel::Select));
            mainWindow->findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
            break;
        case Route::PrintReport: {
            CheckReportDialog window(account.session, 96);
            window.show();
            window.printButton()->click();
            break;
        }
        case Route::PrintAlignment: {
            CheckSetupDialog window(account.session);
            window.show();
            window.alignmentButton()->click();
            break;
        }
        case Route::PrintBlankChecks: {
            BlankChecksDialog window(account.session);
            window.printButton()->click();
            break;
        }
        case Route::Backup:
        case Route::Duplicate:
            mainWindow->findChild<QAction*>(QString::fromLatin1(route == Route::Backup ? "MenuItem18" : "MenuItem19"))
                ->trigger();
            QApplication::processEvents();
            break;
        case Route::ReminderBackup: {
            BackupReminderDialog window(account.session);
            window.show();
            window.backupButton()->click();
            break;
        }
        }
    }

    // Every entry of the folders, with what it holds (through its links).
    QMap<QString, QByteArray> contents() const
    {
        QMap<QString, QByteArray> out;
        for (const QString& dir : {folder(), elsewhere.path(), otherCopy.path()})
            for (const QFileInfo& entry : QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                  | QDir::NoDotAndDotDot)) {
                QFile f(entry.absoluteFilePath());
                out[entry.absoluteFilePath()] = entry.symLinkTarget().toUtf8() + '|'
                                                + (entry.isFile() && f.open(QIODevice::ReadOnly) ? f.readAll() : "<>");
            }
        const QFileInfo program(QCoreApplication::applicationFilePath());
        out[program.filePath()] = QByteArray::number(program.size()) + '|'
                                  + program.lastModified().toString(Qt::ISODateWithMs).toUtf8();
        return out;
    }

    FixedClock clock;
    AccountFixture account;
    ProgramLock ownLock;
    TempFolder elsewhere;
    TempFolder otherCopy;
    // Another copy of the program running on its own folder: a second open
    // file description of that folder's lock file, as a second process has.
    ProgramLock otherCopyLock;
    std::unique_ptr<MainWindow> mainWindow;
};

struct KeptTarget {
    const char* name;
    // Makes what the case needs and returns the file name the user chooses.
    QString (*prepare)(Files& files);
    bool namesFolder;   // the refusal names the other copy's folder rather than the file
};

QString linkIn(const TempFolder& where, const QString& name, const QString& to)
{
    QFile::link(to, where.file(name));
    return where.file(name);
}

const KeptTarget kKeptTargets[] = {
    {"CurrentAccount", [](Files& f) { return f.file(QStringLiteral("Default.db")); }, false},
    {"AnotherAccount", [](Files& f) { return f.file(QStringLiteral("Other.db")); }, false},
    {"JournalOfTheAccount", [](Files& f) { return f.file(QStringLiteral("Default.db-journal")); }, false},
    {"SettingsFile", [](Files& f) { return f.file(QStringLiteral("settings.xml")); }, false},
    {"LockFile", [](Files& f) { return f.file(QStringLiteral(".penvora.lock")); }, false},
    {"LogoOfTheAccount", [](Files& f) { return f.file(QStringLiteral("dog.gif")); }, false},
    {"SignatureOfTheAccountElsewhere",
     [](Files& f) {
         const QString picture = f.elsewhere.file(QStringLiteral("sig.png"));
         QFile::copy(f.file(QStringLiteral("signature.gif")), picture);
         f.account.exec(QStringLiteral("update T100 set Signature='%1'").arg(picture));
         return picture;
     },
     false},
    {"LinkToTheAccount",
     [](Files& f) { return linkIn(f.elsewhere, QStringLiteral("printout.pdf"), f.file(QStringLiteral("Default.db"))); },
     false},
    {"HardLinkToTheSettings",
     [](Files& f) {
         const QString link = f.elsewhere.file(QStringLiteral("notes.csv"));
         ::link(QFile::encodeName(f.file(QStringLiteral("settings.xml"))).constData(), QFile::encodeName(link).constData());
         return link;
     },
     false},
    {"AccountThroughALinkedFolder",
     [](Files& f) { return linkIn(f.elsewhere, QStringLiteral("programs"), f.folder()) + QStringLiteral("/Other.db"); },
     false},
    {"ProgramFile", [](Files&) { return QCoreApplication::applicationFilePath(); }, false},
    {"LinkToTheProgramFile",
     [](Files& f) { return linkIn(f.elsewhere, QStringLiteral("program.out"), QCoreApplication::applicationFilePath()); },
     false},
    {"FolderOfAnotherRunningCopy", [](Files& f) { return f.otherCopy.file(QStringLiteral("written.db")); }, true},
    // Known by what it holds: a backup of an account in a folder no copy of
    // the program runs on.
    {"BackupElsewhere",
     [](Files& f) {
         const QString backup = f.elsewhere.file(QStringLiteral("Saved.db"));
         copyAccountFile(f.account.session, f.file(QStringLiteral("Other.db")), backup, false);
         return backup;
     },
     false},
};

// Another account file, which a backup or a duplicate replaces once the user
// said Yes to the replace question.
bool replacedByACopy(Route route, const KeptTarget& target)
{
    const std::string name = target.name;
    return (route == Route::Backup || route == Route::Duplicate)
           && (name == "AnotherAccount" || name == "AccountThroughALinkedFolder" || name == "BackupElsewhere");
}

using RefusalCase = std::tuple<Route, KeptTarget>;

std::vector<RefusalCase> refusalCases()
{
    std::vector<RefusalCase> cases;
    for (Route route : {Route::Export, Route::PrintChecks, Route::PrintReport, Route::PrintAlignment,
                        Route::PrintBlankChecks, Route::Backup, Route::Duplicate, Route::ReminderBackup})
        for (const KeptTarget& target : kKeptTargets)
            // The export and the account copies add an extension to a name
            // without one, as the program file's is: that is another file.
            if (!(std::string(target.name) == "ProgramFile"
                  && (route == Route::Export || route == Route::Backup || route == Route::Duplicate))
                && !replacedByACopy(route, target))
                cases.emplace_back(route, target);
    return cases;
}

class WriteRefused : public ::testing::TestWithParam<RefusalCase> {};

} // namespace

TEST_P(WriteRefused, WithAMessageNamingTheFileAndNothingWritten)
{
    const auto& [route, kept] = GetParam();
    Files files;
    const QString target = kept.prepare(files);
    const auto before = files.contents();

    files.run(route, target);

    EXPECT_TRUE(scripted().errors.isEmpty()) << scripted().errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(scripted().messages.size(), 1) << scripted().shown.join(QLatin1Char('\n')).toStdString();
    const QString& said = scripted().messages[0];
    EXPECT_TRUE(said.startsWith(refusalStart(route))) << said.toStdString();
    const QString named = kept.namesFolder ? QStringLiteral("\"%1\"").arg(files.otherCopy.path())
                                           : QStringLiteral("\"%1\"").arg(target);
    EXPECT_TRUE(said.contains(named)) << said.toStdString();
    // Asked before any question of the program's own: nothing to replace.
    EXPECT_TRUE(scripted().shown.filter(QStringLiteral("confirm:")).isEmpty());
    EXPECT_EQ(files.contents(), before);
}

INSTANTIATE_TEST_SUITE_P(Routes, WriteRefused, ::testing::ValuesIn(refusalCases()), [](const auto& testCase) {
    return std::string(routeName(std::get<0>(testCase.param))) + "_" + std::get<1>(testCase.param).name;
});

namespace {

using AllowedCase = std::tuple<Route, bool>;   // the route; into the folder of a copy that has ended

class WriteAllowed : public ::testing::TestWithParam<AllowedCase> {};

QString successText(Route route, const QString& target)
{
    switch (route) {
    case Route::Export: return QStringLiteral("Successfully export data to:") + target;
    case Route::Backup: return QStringLiteral("Backup success!");
    case Route::Duplicate: return QStringLiteral("Duplicate success!");
    case Route::ReminderBackup: return QStringLiteral("Backup finished successfully!");
    default: return {};
    }
}

} // namespace

// An ordinary file elsewhere, or in the folder of another copy once that
// copy has ended: each route writes it and says so as before, and leaves no
// lock file of its own behind.
TEST_P(WriteAllowed, AnOrdinaryFileIsWrittenAsBefore)
{
    const auto& [route, endedCopy] = GetParam();
    Files files;
    files.otherCopyLock.release();
    const TempFolder& dir = endedCopy ? files.otherCopy : files.elsewhere;
    const QString target = dir.file(route == Route::Export       ? QStringLiteral("out.csv")
                                    : writesAccountCopy(route) ? QStringLiteral("copy.db")
                                                               : QStringLiteral("out.pdf"));
    files.run(route, target);

    EXPECT_TRUE(scripted().errors.isEmpty()) << scripted().errors.join(QLatin1Char('\n')).toStdString();
    const QString success = successText(route, target);
    EXPECT_EQ(scripted().messages, success.isEmpty() ? QStringList() : QStringList{success});
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray start = written.read(16);
    if (route == Route::Export)
        EXPECT_TRUE(start.startsWith("CheckNo,")) << start.constData();
    else if (writesAccountCopy(route))
        EXPECT_TRUE(start.startsWith("SQLite format 3")) << start.constData();
    else
        EXPECT_TRUE(start.startsWith("%PDF-")) << start.constData();
    const QStringList lockFiles = QDir(dir.path()).entryList({ProgramLock::fileName()}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(lockFiles.size(), endedCopy ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Routes, WriteAllowed,
                         ::testing::Combine(::testing::Values(Route::Export, Route::PrintChecks, Route::PrintReport,
                                                              Route::PrintAlignment, Route::PrintBlankChecks,
                                                              Route::Backup, Route::Duplicate, Route::ReminderBackup),
                                            ::testing::Bool()),
                         [](const auto& testCase) {
                             return std::string(routeName(std::get<0>(testCase.param)))
                                    + (std::get<1>(testCase.param) ? "_IntoTheFolderOfAnEndedCopy" : "_Elsewhere");
                         });

namespace {

std::vector<RefusalCase> replaceCases()
{
    std::vector<RefusalCase> cases;
    for (Route route : {Route::Backup, Route::Duplicate})
        for (const KeptTarget& target : kKeptTargets)
            if (replacedByACopy(route, target))
                cases.emplace_back(route, target);
    return cases;
}

// Every check of an account file, as stored.
QStringList checksOf(const QString& path)
{
    SqliteDataset checks(path);
    checks.open(QStringLiteral("select quote(CheckID)||quote(CheckNo)||quote(Payee)||quote(Amount) from T104 "
                               "order by rowid"),
                {});
    QStringList out;
    for (int row = 0; row < checks.recordCount(); ++row)
        out << checks.value(row, 0).toString();
    return out;
}

class WriteReplaced : public ::testing::TestWithParam<RefusalCase> {};

} // namespace

// Another account file, in the program folder or elsewhere, is replaced by a
// backup or a duplicate after the replace question; nothing else changes.
TEST_P(WriteReplaced, AfterTheReplaceQuestionByACopyOfTheAccount)
{
    const auto& [route, kept] = GetParam();
    Files files;
    const QString target = kept.prepare(files);
    const QString replaced = QFileInfo(target).canonicalFilePath();
    ASSERT_NE(checksOf(replaced), checksOf(files.account.path()));   // the other account has no checks
    auto before = files.contents();

    files.run(route, target);

    EXPECT_TRUE(scripted().errors.isEmpty()) << scripted().errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scripted().shown.filter(QStringLiteral("confirm:")),
              QStringList{QStringLiteral("confirm: Confirmation save | The file already exist, are you sure replace?")});
    EXPECT_EQ(scripted().messages, QStringList{successText(route, target)});
    EXPECT_EQ(checksOf(replaced), checksOf(files.account.path()));
    EXPECT_EQ(inspectAccountFile(replaced).kind, AccountFileState::Kind::Sound);
    auto after = files.contents();
    before.remove(replaced);
    after.remove(replaced);
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Routes, WriteReplaced, ::testing::ValuesIn(replaceCases()), [](const auto& testCase) {
    return std::string(routeName(std::get<0>(testCase.param))) + "_" + std::get<1>(testCase.param).name;
});
