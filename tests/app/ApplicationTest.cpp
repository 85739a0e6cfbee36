#include <gtest/gtest.h>

#include <unistd.h>

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>
#include <latch>
#include <thread>

#include "accounts/AccountCopies.h"
#include "app/Application.h"
#include "platform/AppError.h"
#include "platform/ErrorBoundary.h"
#include "platform/SqliteDataset.h"
#include "store/AccountFiles.h"
#include "store/AccountSession.h"
#include "store/ProgramLock.h"
#include "support/AccountFixture.h"
#include "support/KeyboardUser.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "widgets/AccessibleInterfaces.h"
#include "widgets/FormMakers.h"
#include "widgets/ReturnPressesButtons.h"

using namespace penvora;
using penvora::test::fileBytes;

TEST(Application, TitleBarsShowEachWindowsOwnCaption)
{
    const QLocale before;
    const QString name = QCoreApplication::applicationName();
    configureApplication();
    // With no display name set, the platform adds nothing to a caption;
    // message boxes are still titled with the program's name.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Penvora"));
    QCoreApplication::setApplicationName(name);
    EXPECT_EQ(QLocale().toString(QDate(2014, 3, 7), QStringLiteral("MM/dd/yyyy")), QStringLiteral("03/07/2014"));
    QLocale::setDefault(before);
}

// From the start a focused button answers Return and a screen reader reads a
// combo box by its label: the program's set-up, not each window, does both.
TEST(Application, ReturnPressesButtonsAndLabelsNameCombosFromTheStart)
{
    const QLocale before;
    const QString name = QCoreApplication::applicationName();
    // The test run sets both up as the program does; undone here, the set-up
    // must bring them back.
    delete letReturnPressFocusedButtons();
    QAccessible::removeFactory(programAccessibleInterface);
    configureApplication();
    QCoreApplication::setApplicationName(name);
    QLocale::setDefault(before);

    QWidget window;
    QLabel* label = makeLabel(QStringLiteral("Label1"), QStringLiteral("Font &Size"), QRect(0, 0, 80, 24), &window);
    auto* sizes = makeControl<QComboBox>(QStringLiteral("cmbFontSize"), QRect(90, 0, 60, 24), &window);
    sizes->addItems({QStringLiteral("9"), QStringLiteral("10")});
    labelFor(label, sizes);
    QPushButton* save = makeButton(QStringLiteral("btnSave"), QStringLiteral("Save"), QRect(0, 40, 80, 28), &window);
    int saves = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++saves; });
    test::showActive(&window);
    ASSERT_TRUE(test::tabTo(&window, save));
    test::pressKey(Qt::Key_Return);
    EXPECT_EQ(saves, 1);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(sizes);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Font Size"));
    EXPECT_EQ(reader->text(QAccessible::Value), QStringLiteral("9"));
}

TEST(RunLater, ReturnsAtOnceAndRunsTheActionFromTheEventLoopInsideTheBoundary)
{
    test::scripted().reset();
    QObject context;
    int runs = 0;
    runLater(&context, [&] { ++runs; });
    runLater(&context, [] { throw AppError(QStringLiteral("no such table: T100")); });
    EXPECT_EQ(runs, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(test::scripted().errors, QStringList{QStringLiteral("no such table: T100")});
    // Nothing runs once its context is gone.
    {
        QObject gone;
        runLater(&gone, [&] { ++runs; });
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

namespace {

// A program folder as the program is installed into: the supplied settings
// file, no account yet.
struct ProgramFolderFixture {
    ProgramFolderFixture()
    {
        QFile::copy(QStringLiteral(PENVORA_RESOURCES "/settings.xml"), dir.file(QStringLiteral("settings.xml")));
        QFile::setPermissions(dir.file(QStringLiteral("settings.xml")), QFile::ReadOwner | QFile::WriteOwner);
    }
    QString path() const { return dir.path(); }
    // Every entry of the folder, hidden ones too, joined by blanks.
    std::string entries() const
    {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)
            .join(QLatin1Char(' '))
            .toStdString();
    }
    test::TempFolder dir;
};

QString refusalFor(const QString& folder)
{
    return QStringLiteral("Penvora is already running on the program folder \"%1\". Only one copy of the program "
                          "may use the accounts of a folder at a time, so this copy ends without opening an "
                          "account; use the copy that is running.")
        .arg(folder);
}

qint64 rowsOf(const QString& account, const char* table)
{
    SqliteDataset dataset(account);
    dataset.open(QStringLiteral("select count(*) from ") + QLatin1String(table), {});
    return dataset.value(0, 0).toLongLong();
}

} // namespace

TEST(StartAccount, ASecondCopyIsRefusedNamingTheFolderBeforeItOpensOrCreatesAnAccount)
{
    test::scripted().reset();
    ProgramFolderFixture folder;
    AccountSession first(folder.path());
    ProgramLock firstLock;
    EXPECT_EQ(startAccount(first, firstLock), QString());
    EXPECT_EQ(first.currentAccount(), QStringLiteral("Default"));
    // The running copy switches to an account that has no file yet.
    first.settingsFile().setLastAccount(QStringLiteral("Other"));
    const std::string before = folder.entries();

    // The second copy, as main starts it.
    AccountSession second(folder.path());
    ProgramLock secondLock;
    EXPECT_FALSE(runGuarded([&] { startAccount(second, secondLock); }));
    EXPECT_EQ(test::scripted().errors.join(QLatin1Char('|')).toStdString(), refusalFor(folder.path()).toStdString());
    EXPECT_FALSE(secondLock.held());
    EXPECT_EQ(second.currentAccount(), QString());
    EXPECT_EQ(second.registerRows().fileName(), QString());
    EXPECT_EQ(folder.entries(), before);   // no Other.db made under the first copy's hands

    // Another folder is another program.
    ProgramFolderFixture elsewhere;
    AccountSession third(elsewhere.path());
    ProgramLock thirdLock;
    EXPECT_NO_THROW(startAccount(third, thirdLock));

    // Once the first copy has ended, the next start goes ahead.
    firstLock.release();
    EXPECT_EQ(startAccount(second, secondLock), QString());
    EXPECT_EQ(second.currentAccount(), QStringLiteral("Other"));
    EXPECT_EQ(rowsOf(folder.dir.file(QStringLiteral("Other.db")), "T200"), 30);
}

TEST(StartAccount, TwoFirstStartsAtOnceMakeOneWholeAccountAndOneRefusal)
{
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        ProgramFolderFixture folder;
        struct Copy {
            explicit Copy(const QString& folder) : session(folder) {}
            AccountSession session;
            ProgramLock lock;
            bool started = false;
            QString refusal;
        };
        Copy a(folder.path()), b(folder.path());
        std::latch go(2);
        auto start = [&go](Copy& c) {
            go.arrive_and_wait();
            try {
                startAccount(c.session, c.lock);
                c.started = true;
            } catch (const AppError& e) {
                c.refusal = e.message();
            }
        };
        std::thread ta(start, std::ref(a)), tb(start, std::ref(b));
        ta.join();
        tb.join();
        ASSERT_NE(a.started, b.started);
        EXPECT_EQ((a.started ? b : a).refusal.toStdString(), refusalFor(folder.path()).toStdString());
        EXPECT_EQ(folder.entries(), ".penvora.lock Default.db settings.xml");
        const QString account = folder.dir.file(QStringLiteral("Default.db"));
        EXPECT_EQ(inspectAccountFile(account).kind, AccountFileState::Kind::Sound);
        EXPECT_EQ(rowsOf(account, "T100"), 1);
        EXPECT_EQ(rowsOf(account, "T200"), 30);
    }
}

TEST(StartAccount, RemovesWhatAKilledCopyLeftOnlyWhileItHoldsTheLock)
{
    ProgramFolderFixture folder;
    const QString staged = folder.dir.write(QStringLiteral(".penvora-QwErTy.tmp"), QByteArray(4096, 'x'));
    const QString journal = folder.dir.write(QStringLiteral(".penvora-QwErTy.tmp-journal"), "j");
    const QString mine = folder.dir.write(QStringLiteral("penvora-notes.tmp"), "the user's");

    // A copy is running: the staged file may be its own, so it stays.
    ProgramLock running;
    running.take(folder.path());
    AccountSession second(folder.path());
    ProgramLock secondLock;
    EXPECT_THROW(startAccount(second, secondLock), AppError);
    EXPECT_TRUE(QFileInfo::exists(staged));
    EXPECT_TRUE(QFileInfo::exists(journal));

    running.release();
    EXPECT_NO_THROW(startAccount(second, secondLock));
    EXPECT_FALSE(QFileInfo::exists(staged));
    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_TRUE(QFileInfo::exists(mine));
}

struct SettingsLineCase {
    const char* name;
    QByteArray file;
    const char* account;   // nullptr: refused
};

class StartAccountSettingsLine : public ::testing::TestWithParam<SettingsLineCase> {};

// The account named between the quotes opens, however the line is spaced; a
// name the settings file cannot hold stops the start with one message, and no
// account file is made for it.
TEST_P(StartAccountSettingsLine, OpensTheQuotedAccountOrRefusesItMakingNoFile)
{
    const SettingsLineCase& c = GetParam();
    test::scripted().reset();
    ProgramFolderFixture folder;
    folder.dir.write(QStringLiteral("settings.xml"), c.file);
    AccountSession session(folder.path());
    ProgramLock lock;
    if (c.account) {
        EXPECT_TRUE(runGuarded([&] { EXPECT_EQ(startAccount(session, lock), QString()); }));
        EXPECT_EQ(session.currentAccount().toStdString(), c.account);
        EXPECT_EQ(folder.entries(), ".penvora.lock " + std::string(c.account) + ".db settings.xml");
        EXPECT_TRUE(test::scripted().errors.isEmpty()) << test::scripted().errors.join(QLatin1Char('|')).toStdString();
        return;
    }
    EXPECT_FALSE(runGuarded([&] { startAccount(session, lock); }));
    ASSERT_EQ(test::scripted().errors.size(), 1);
    const QString message = test::scripted().errors.first();
    EXPECT_TRUE(message.startsWith(QStringLiteral("The account name")) ||
                message.startsWith(QStringLiteral("The settings file")))
        << message.toStdString();
    EXPECT_EQ(folder.entries(), ".penvora.lock settings.xml");
    EXPECT_EQ(session.registerRows().fileName(), QString());
}

const QByteArray kSettingsHead = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<configuration>\n  <appSettings>\n";
const QByteArray kSettingsTail = "  </appSettings>\n</configuration>\n";

SettingsLineCase settingsLine(const char* name, const QByteArray& line, const char* account)
{
    return {name, kSettingsHead + line + kSettingsTail, account};
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StartAccountSettingsLine,
    ::testing::Values(
        settingsLine("AsSupplied", "    <add key=\"lastAccounts\" value=\"Shop\" />\n", "Shop"),
        settingsLine("BlankAfterTheEnd", "    <add key=\"lastAccounts\" value=\"Shop\" /> \n", "Shop"),
        settingsLine("BlanksAfterTheEnd", "    <add key=\"lastAccounts\" value=\"Shop\" />   \n", "Shop"),
        settingsLine("Tabs", "\t<add\tkey=\"lastAccounts\"\tvalue=\"Shop\"\t/>\t\n", "Shop"),
        settingsLine("NoBlankBeforeTheEnd", "    <add key=\"lastAccounts\" value=\"Shop\"/>\n", "Shop"),
        settingsLine("CrLf", "    <add key=\"lastAccounts\" value=\"Shop\" />\r\n", "Shop"),
        settingsLine("CrLfAfterABlank", "    <add key=\"lastAccounts\" value=\"Shop\" /> \r\n", "Shop"),
        settingsLine("ValueBeforeKey", "    <add value=\"Shop\" key=\"lastAccounts\" />\n", "Shop"),
        settingsLine("BlanksInTheName", "    <add key=\"lastAccounts\" value=\"My Shop\" />\n", "My Shop"),
        settingsLine("QuoteInTheName", "    <add key=\"lastAccounts\" value=\"Sh\"op\" />\n", nullptr),
        settingsLine("QuoteAfterTheName", "    <add key=\"lastAccounts\" value=\"Shop\"\" />\n", nullptr),
        // The name raw between the quotes, as the line is written: nothing
        // in it is decoded.
        settingsLine("Ampersand", "    <add key=\"lastAccounts\" value=\"Smith & Sons\" />\n", "Smith & Sons"),
        settingsLine("Entity", "    <add key=\"lastAccounts\" value=\"Smith &amp; Sons\" />\n", "Smith &amp; Sons"),
        settingsLine("LessThan", "    <add key=\"lastAccounts\" value=\"a<b\" />\n", "a<b"),
        settingsLine("GreaterThan", "    <add key=\"lastAccounts\" value=\"a>b\"/>\n", "a>b"),
        settingsLine("AngleBracketsBeforeTheEnd", "    <add key=\"lastAccounts\" value=\"<b>\" />\n", "<b>"),
        settingsLine("Backslash", "    <add key=\"lastAccounts\" value=\"a\\b\" />\n", nullptr),
        settingsLine("NoClosingQuote", "    <add key=\"lastAccounts\" value=\"Shop />\n", nullptr)),
    [](const auto& testCase) { return std::string(testCase.param.name); });

namespace {

// The program as the build made it, linked into a program folder of its own
// (beside the build, so a hard link does; else a copy).
QString installProgram(const QString& folder)
{
    const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/../penvora");
    const QString target = folder + QStringLiteral("/penvora");
    if (::link(QFile::encodeName(built).constData(), QFile::encodeName(target).constData()) != 0
        && !QFile::copy(built, target))
        return {};
    return target;
}

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// The real program started from a folder of its own, as a user starts it,
// and left running once it has made its account (the account's path). The
// supplied settings file names the account `name`.
void startProgramInFolder(const QTemporaryDir& dir, QProcess& copy, QString& account,
                          const QString& name = QStringLiteral("Default"))
{
    ASSERT_TRUE(dir.isValid());
    const QString program = installProgram(dir.path());
    ASSERT_FALSE(program.isEmpty()) << "the program is not built beside the tests";
    QFile::copy(QStringLiteral(PENVORA_RESOURCES "/settings.xml"), dir.filePath(QStringLiteral("settings.xml")));
    QFile::setPermissions(dir.filePath(QStringLiteral("settings.xml")), QFile::ReadOwner | QFile::WriteOwner);
    AccountSession(dir.path()).settingsFile().setLastAccount(name);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    copy.setProcessEnvironment(env);
    copy.setProgram(program);
    copy.start();
    ASSERT_TRUE(copy.waitForStarted(30000));
    // The copy takes the lock before it makes its account.
    account = dir.filePath(name + QStringLiteral(".db"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(account) || copy.state() == QProcess::NotRunning; }, 60000));
    ASSERT_EQ(copy.state(), QProcess::Running) << copy.readAllStandardError().toStdString();
}

} // namespace

TEST(StartAccount, ALockLeftByAKilledCopyIsTakenOver)
{
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/program-XXXXXX"));
    QProcess copy;
    QString account;
    ASSERT_NO_FATAL_FAILURE(startProgramInFolder(dir, copy, account));

    // What a copy killed while it built a file would have left.
    QFile leftover(dir.filePath(QStringLiteral(".penvora-Ab12Cd.tmp")));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    AccountSession second(dir.path());
    ProgramLock secondLock;
    try {
        startAccount(second, secondLock);
        ADD_FAILURE() << "a second copy started beside a running one";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message().toStdString(), refusalFor(dir.path()).toStdString());
    }
    EXPECT_TRUE(leftover.exists());

    copy.kill();
    ASSERT_TRUE(copy.waitForFinished(30000));

    AccountSession next(dir.path());
    ProgramLock nextLock;
    EXPECT_EQ(startAccount(next, nextLock), QString());
    EXPECT_TRUE(nextLock.held());
    EXPECT_EQ(next.currentAccount(), QStringLiteral("Default"));
    EXPECT_FALSE(leftover.exists());
    EXPECT_EQ(inspectAccountFile(account).kind, AccountFileState::Kind::Sound);
}

// The program itself starts on an account whose name holds "&", "<" and ">",
// read raw from between the settings line's quotes, and makes its file.
TEST(StartAccount, TheProgramStartsOnANameWithAmpersandAndAngleBrackets)
{
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/program-XXXXXX"));
    QProcess copy;
    QString account;
    ASSERT_NO_FATAL_FAILURE(startProgramInFolder(dir, copy, account, QStringLiteral("Smith & Jones <Home>")));
    EXPECT_EQ(account, dir.filePath(QStringLiteral("Smith & Jones <Home>.db")));
    EXPECT_TRUE(fileBytes(dir.filePath(QStringLiteral("settings.xml")))
                    .contains("<add key=\"lastAccounts\" value=\"Smith & Jones <Home>\" />"));
    copy.kill();
    ASSERT_TRUE(copy.waitForFinished(30000));
    EXPECT_EQ(inspectAccountFile(account).kind, AccountFileState::Kind::Sound);
}

// Copy A runs on a folder of its own; this copy, on another folder, backs up
// or duplicates onto A's live account. Both are refused naming A's folder,
// and A's account stays as it was; once A has ended, the backup goes ahead.
TEST(OtherRunningCopy, KeepsItsAccountFromABackupOrDuplicateOfThisCopy)
{
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/program-XXXXXX"));
    QProcess copyA;
    QString liveAccount;
    ASSERT_NO_FATAL_FAILURE(startProgramInFolder(dir, copyA, liveAccount));
    QFile live(liveAccount);
    ASSERT_TRUE(live.open(QIODevice::ReadOnly));
    const QByteArray liveBytes = live.readAll();
    live.close();

    test::AccountFixture copyB;
    copyB.addCheck(101, QStringLiteral("Only in B"), 1);
    auto& prompts = test::scripted();
    prompts.reset();
    AccountCopyFileName offered;
    for (AccountCopyKind kind : {AccountCopyKind::Backup, AccountCopyKind::Duplicate}) {
        prompts.saveFileAnswers = {liveAccount};
        prompts.confirmAnswers = {true};
        EXPECT_FALSE(saveCurrentAccountCopy(copyB.session, offered, kind));
    }
    ASSERT_EQ(prompts.messages.size(), 2);
    for (const QString& said : prompts.messages)
        EXPECT_TRUE(said.contains(QStringLiteral("\"%1\" is the program folder of another copy of Penvora")
                                      .arg(dir.path())))
            << said.toStdString();
    EXPECT_TRUE(prompts.errors.isEmpty());
    ASSERT_TRUE(live.open(QIODevice::ReadOnly));
    EXPECT_EQ(live.readAll(), liveBytes);
    live.close();

    copyA.kill();
    ASSERT_TRUE(copyA.waitForFinished(30000));
    prompts.reset();
    prompts.saveFileAnswers = {liveAccount};
    prompts.confirmAnswers = {true};
    EXPECT_TRUE(saveCurrentAccountCopy(copyB.session, offered, AccountCopyKind::Backup));
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("Backup success!")});
    SqliteDataset copied(liveAccount);
    copied.open(QStringLiteral("select Payee from T104"), {});
    EXPECT_EQ(copied.value(0, 0).toString(), QStringLiteral("Only in B"));
}
