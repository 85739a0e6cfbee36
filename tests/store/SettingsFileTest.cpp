/*
 * Tests how SettingsFile reads and rewrites the lastAccounts value of a settings file, working
 * line by line on raw bytes rather than parsing XML, and how AccountSession reports a settings
 * file that names no account. Each case writes its bytes into a fresh TempFolder and builds a
 * SettingsFile on that path. It then compares the value read, the exact bytes after a write, or
 * the AppError message. The writer cases assume the reader's rule for finding the key line and the
 * quotes, so a write changes exactly the bytes the reader would return. A refused write must leave
 * the file byte for byte and add no entry to the folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/AppError.h"
#include "store/AccountSession.h"
#include "store/SettingsFile.h"
#include "support/TempFolder.h"

using namespace penvora;
using penvora::test::fileBytes;
using penvora::test::folderEntries;
using penvora::test::TempFolder;

// One read case: name becomes the test instance's suffix, file holds the raw bytes written to
// settings.xml, and value is the text lastAccount() must return.
struct ReadCase {
    const char* name;
    const char* file;
    const char* value;
};

class ReadSettingTest : public ::testing::TestWithParam<ReadCase> {};

// The expected value is compared as std::string, so a failing case prints readable text rather
// than QString internals.
TEST_P(ReadSettingTest, ReadsTheValueOfTheFirstLineHoldingTheKey)
{
    TempFolder dir;
    const SettingsFile settings(dir.write(QStringLiteral("settings.xml"), GetParam().file));
    EXPECT_EQ(settings.lastAccount().toStdString(), GetParam().value);
}

// Taken together, these cases expect a closing quote to be one followed by a blank, a tab, a
// slash, a '>' or the end of the line. In quoteInside, the quote after Sh is followed by 'o', so
// it stays in the value. Lines may end in \n, \r or \r\n, or have no end at all. The lambda names
// each instance after its name field, for example
// Cases/ReadSettingTest.ReadsTheValueOfTheFirstLineHoldingTheKey/quoteInside.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadSettingTest,
    ::testing::Values(
        ReadCase{"supplied", "<a>\n  <add key=\"lastAccounts\" value=\"Default\" />\n</a>\n", "Default"},
        // The value between the quotes, however the line goes on after them.
        ReadCase{"noBlankBeforeEnd", "<add key=\"lastAccounts\" value=\"Default\"/>\n", "Default"},
        ReadCase{"blankAfterEnd", "<add key=\"lastAccounts\" value=\"Default\" /> \n", "Default"},
        ReadCase{"tabsAround", "\t<add\tkey=\"lastAccounts\"\tvalue=\"Default\"\t/>\t\n", "Default"},
        ReadCase{"blanksInside", "<add key=\"lastAccounts\" value=\"My Home \"   />\n", "My Home "},
        ReadCase{"openEnd", "<add key=\"lastAccounts\" value=\"Default\"></add>\n", "Default"},
        ReadCase{"lineEndsAtQuote", "<add key=\"lastAccounts\" value=\"Default\"\n/>\n", "Default"},
        ReadCase{"valueBeforeKey", "<add value=\"Default\" key=\"lastAccounts\" />\n", "Default"},
        // A quote that cannot end the attribute belongs to the value.
        ReadCase{"quoteInside", "<add key=\"lastAccounts\" value=\"Sh\"op\" />\n", "Sh\"op"},
        // The first line holding the key is the one read; a line without a
        // value gives none.
        ReadCase{"keyInsideAnotherLine",
                 "<!-- lastAccounts is below --->\n<add key=\"lastAccounts\" value=\"Home\" />\n", ""},
        ReadCase{"keyInsideAnotherKey",
                 "<add key=\"lastAccountsBefore\" value=\"Old\" />\n<add key=\"lastAccounts\" value=\"Home\" />\n",
                 "Old"},
        ReadCase{"crLineEnds", "<a>\r<add key=\"lastAccounts\" value=\"Home\" />\r</a>\r", "Home"},
        ReadCase{"crLfLineEnds", "<a>\r\n<add key=\"lastAccounts\" value=\"Home\" />\r\n", "Home"},
        ReadCase{"missingKey", "<add key=\"other\" value=\"x\" />\n", ""},
        ReadCase{"lastLineWithoutEnd", "<add key=\"lastAccounts\" value=\"Shop\" />", "Shop"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// before and after are QByteArray so that bytes which are not valid UTF-8, such as \xff, can be
// written and compared exactly, while value is the QString handed to setLastAccount.
struct WriteCase {
    const char* name;
    QByteArray before;
    QString value;
    QByteArray after;
};

class WriteSettingTest : public ::testing::TestWithParam<WriteCase> {};

// Only the value the reader reads changes; every other byte stays, and the
// reader then reads the new value whole.
TEST_P(WriteSettingTest, ChangesOnlyTheValueTheReaderReads)
{
    TempFolder dir;
    // The settings file holds the case's before bytes exactly, with no newline added or converted.
    const QString path = dir.write(QStringLiteral("settings.xml"), GetParam().before);
    const SettingsFile settings(path);
    // Called on a const object, with the file compared right after, so the new bytes must be in
    // the file when the call returns.
    settings.setLastAccount(GetParam().value);
    // An exact byte comparison: a changed line ending, trimmed blank, re-encoded byte or escaped
    // character fails the case.
    EXPECT_EQ(fileBytes(path), GetParam().after);
    // Reading back shows the reader finds the new value whole, for example "Home Office" with its
    // blank, or "Smith & Jones <2>" left unescaped.
    EXPECT_EQ(settings.lastAccount(), GetParam().value);
}

// keyInsideAnotherKey writes to the lastAccountsBefore line because that is the line the reader
// reads first. In notAscii the \xff byte in the comment must survive untouched, and the new value
// is written as UTF-8. The literal is split after \x9c because a \x escape takes every following
// hex digit, and 'b' and 'e' are hex digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteSettingTest,
    ::testing::Values(
        WriteCase{"supplied", "<a>\n  <add key=\"lastAccounts\" value=\"Default\" />\n</a>\n", QStringLiteral("Shop"),
                  "<a>\n  <add key=\"lastAccounts\" value=\"Shop\" />\n</a>\n"},
        // Other lines holding the same value are another key's.
        WriteCase{"sameValueElsewhere",
                  "<add key=\"x\" value=\"Home\" />\n<add key=\"lastAccounts\" value=\"Home\" />\n"
                  "<add key=\"y\" value=\"Home\" />\n",
                  QStringLiteral("Shop"),
                  "<add key=\"x\" value=\"Home\" />\n<add key=\"lastAccounts\" value=\"Shop\" />\n"
                  "<add key=\"y\" value=\"Home\" />\n"},
        WriteCase{"emptyValueAmongEmptyOnes",
                  "<add key=\"a\" value=\"\" />\n<add key=\"lastAccounts\" value=\"\" />\n"
                  "<add key=\"b\" value=\"\" />\n",
                  QStringLiteral("New"),
                  "<add key=\"a\" value=\"\" />\n<add key=\"lastAccounts\" value=\"New\" />\n"
                  "<add key=\"b\" value=\"\" />\n"},
        // Line ends of every kind, blanks and a last line without an end stay.
        WriteCase{"mixedLineEnds",
                  "<a>\r\n\t<add key=\"lastAccounts\" value=\"Home\"   />  \r<b/>\n<c/>",
                  QStringLiteral("Home Office"),
                  "<a>\r\n\t<add key=\"lastAccounts\" value=\"Home Office\"   />  \r<b/>\n<c/>"},
        // The first line holding the key is the one the reader reads.
        WriteCase{"keyInsideAnotherKey",
                  "<add key=\"lastAccountsBefore\" value=\"Old\" />\n<add key=\"lastAccounts\" value=\"Home\" />\n",
                  QStringLiteral("Shop"),
                  "<add key=\"lastAccountsBefore\" value=\"Shop\" />\n<add key=\"lastAccounts\" value=\"Home\" />\n"},
        // The whole of what was read goes, a quote inside it included.
        WriteCase{"quoteInsideTheOldValue", "<add key=\"lastAccounts\" value=\"Sh\"op\" />\n", QStringLiteral("Shop"),
                  "<add key=\"lastAccounts\" value=\"Shop\" />\n"},
        // Written raw, as the reader reads it.
        WriteCase{"ampersandAndAngles", "<add key=\"lastAccounts\" value=\"Default\" />\n",
                  QStringLiteral("Smith & Jones <2>"), "<add key=\"lastAccounts\" value=\"Smith & Jones <2>\" />\n"},
        WriteCase{"notAscii", "<!-- caf\xc3\xa9 \xff -->\n<add key=\"lastAccounts\" value=\"Default\" />\n",
                  QStringLiteral("\u00dcberweisung"),
                  "<!-- caf\xc3\xa9 \xff -->\n<add key=\"lastAccounts\" value=\"\xc3\x9c" "berweisung\" />\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// saying is a fragment the refusal's message must contain, next to the file's path.
struct UnwritableCase {
    const char* name;
    QByteArray file;
    QString value;
    const char* saying;
};

class WriteSettingRefusal : public ::testing::TestWithParam<UnwritableCase> {};

// Nothing to change, or a value the line cannot hold: the switch is told,
// and the file stays as it was.
TEST_P(WriteSettingRefusal, RaisesAndLeavesTheFileUnchanged)
{
    TempFolder dir;
    const QString path = dir.write(QStringLiteral("settings.xml"), GetParam().file);
    try {
        // A temporary SettingsFile is enough here, because the call must throw before anything
        // could be written.
        SettingsFile(path).setLastAccount(GetParam().value);
        FAIL() << "the value was written";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().saying))) << e.message().toStdString();
    }
    // A refused write leaves the file exactly as it was, byte for byte.
    EXPECT_EQ(fileBytes(path), GetParam().file);
    // The folder must hold only settings.xml afterwards, so a refused write leaves no staged or
    // backup file behind.
    EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("settings.xml")});
}

// noValueOnTheLine is refused even though a later line holds a value, because the comment is the
// first line holding the key, as for the reader. A new value holding a double quote or a line
// break is refused. A lone \r counts as a line break, as crLineEnds shows for reading.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteSettingRefusal,
    ::testing::Values(
        UnwritableCase{"noLine", "<add key=\"other\" value=\"Home\" />\n", QStringLiteral("Shop"),
                       "no lastAccounts value"},
        UnwritableCase{"noValueOnTheLine", "<!-- lastAccounts -->\n<add key=\"lastAccounts\" value=\"Home\" />\n",
                       QStringLiteral("Shop"), "no lastAccounts value"},
        UnwritableCase{"noClosingQuote", "<add key=\"lastAccounts\" value=\"Home />\n", QStringLiteral("Shop"),
                       "no closing quote"},
        UnwritableCase{"quoteInTheValue", "<add key=\"lastAccounts\" value=\"Home\" />\n", QStringLiteral("Sh\"op"),
                       "double quote"},
        UnwritableCase{"lineBreakInTheValue", "<add key=\"lastAccounts\" value=\"Home\" />\n",
                       QStringLiteral("Sh\rop"), "line break"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// With no settings file, reading and writing both throw, and the write must not create the file.
TEST(WriteSetting, AMissingSettingsFileIsAnErrorAndIsNotCreated)
{
    TempFolder dir;
    // dir.file only builds the path; nothing is created in the folder.
    const SettingsFile settings(dir.file(QStringLiteral("settings.xml")));
    EXPECT_THROW(settings.setLastAccount(QStringLiteral("b")), AppError);
    EXPECT_THROW(settings.lastAccount(), AppError);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("settings.xml"))));
}

TEST(WriteSetting, RoundTripsWithReadSetting)
{
    TempFolder dir;
    // The resource folder's path is joined to the file name by literal concatenation of the macro
    // and the string.
    QFile::copy(QStringLiteral(PENVORA_RESOURCES "/settings.xml"), dir.file(QStringLiteral("settings.xml")));
    // Permissions are reset to owner read and write so the copy can be written whatever
    // permissions the resource file carries.
    QFile::setPermissions(dir.file(QStringLiteral("settings.xml")), QFile::ReadOwner | QFile::WriteOwner);
    // The session's settingsFile() works on the settings.xml in this folder, which the copied
    // resource names Default.
    AccountSession session(dir.path());
    EXPECT_EQ(session.settingsFile().lastAccount(), QStringLiteral("Default"));
    // The apostrophe and blank must survive a write and read back unchanged.
    session.settingsFile().setLastAccount(QStringLiteral("O'Neil Family"));
    EXPECT_EQ(session.settingsFile().lastAccount(), QStringLiteral("O'Neil Family"));
}

struct DamagedSettingsCase {
    const char* name;
    const char* file;
};

class DamagedSettings : public ::testing::TestWithParam<DamagedSettingsCase> {};

// A settings file that names no account stops the start with a message that
// names the file and what it lacks; no account file is made.
TEST_P(DamagedSettings, NamingNoAccountIsReportedByTheFilesName)
{
    TempFolder dir;
    const QString path = dir.write(QStringLiteral("settings.xml"), GetParam().file);
    // Only the settings file is in the folder; opening the last account is what must fail.
    AccountSession session(dir.path());
    try {
        session.openLastAccount();
        FAIL() << "started without an account name";
    } catch (const AppError& e) {
        // The message must carry both the settings file's path and the key it lacks.
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("lastAccounts"))) << e.message().toStdString();
    }
    // No *.db file may appear, so a failed start never creates an account file.
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.db")}, QDir::Files).isEmpty());
}

// EmptyValue counts as naming no account, just like a missing line. CutInsideTheValue has no
// closing quote because the file ends inside the value. In QuoteThatEndsNothing, the quote after
// Def is followed by a letter, so it cannot end the value and none is found.
INSTANTIATE_TEST_SUITE_P(
    Settings, DamagedSettings,
    ::testing::Values(DamagedSettingsCase{"CutBeforeTheAccountLine",
                                          "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<configuration>\n  <appSett"},
                      DamagedSettingsCase{"EmptyFile", ""},
                      DamagedSettingsCase{"EmptyValue", "<add key=\"lastAccounts\" value=\"\" />\n"},
                      DamagedSettingsCase{"NoValueOnTheLine", "<!-- lastAccounts -->\n"},
                      DamagedSettingsCase{"NoClosingQuote", "<add key=\"lastAccounts\" value=\"Default />\n"},
                      DamagedSettingsCase{"CutInsideTheValue", "<add key=\"lastAccounts\" value=\"Defa"},
                      DamagedSettingsCase{"QuoteThatEndsNothing", "<add key=\"lastAccounts\" value=\"Def\"ault/>\n"}),
    [](const ::testing::TestParamInfo<DamagedSettingsCase>& i) { return std::string(i.param.name); });
