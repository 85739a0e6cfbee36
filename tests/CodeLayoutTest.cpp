#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "support/TempFolder.h"
#include "support/TestNames.h"

using namespace penvora;

// The README's "Code layout" keeps the folders of src/ in layers: a folder uses
// its own files and those of a lower rank, never one higher. The build keeps
// most of it: each folder is a library that finds the headers of the folders
// it links and no others (cmake/Layers.cmake). This test reads the sources for
// what the build cannot say: that the links keep the README's order (a link
// added the wrong way would let its includes through), that every folder of
// src/ is in the layout, that no include climbs out with "..", which finds a
// file beside the including one whatever its library links, and that the
// files built with QtCore alone name no other Qt module: <QtWidgets/QWidget>
// is found through Qt's include root, which QtCore brings.
namespace {

const int windowRank = 5;

const std::map<QString, int>& layerRanks()
{
    static const std::map<QString, int> ranks = {
        {QStringLiteral("platform"), 0},
        {QStringLiteral("widgets"), 1},
        {QStringLiteral("store"), 2},
        {QStringLiteral("check"), 3},
        {QStringLiteral("checkview"), 4},
        {QStringLiteral("register"), windowRank},
        {QStringLiteral("entry"), windowRank},
        {QStringLiteral("setup"), windowRank},
        {QStringLiteral("report"), windowRank},
        {QStringLiteral("csv"), windowRank},
        {QStringLiteral("accounts"), windowRank},
        {QStringLiteral("print"), windowRank},
        {QStringLiteral("design"), windowRank},
        {QStringLiteral("app"), 6},
    };
    return ranks;
}

// Window folders stay apart but for these: a new account opens the check
// setup window, and the report lists the categories.
bool isAllowedNeighbour(const QString& folder, const QString& used)
{
    static const std::set<std::pair<QString, QString>> neighbours = {
        {QStringLiteral("accounts"), QStringLiteral("setup")},
        {QStringLiteral("report"), QStringLiteral("entry")},
    };
    return neighbours.count({folder, used}) > 0;
}

bool mayUse(const QString& folder, const QString& used)
{
    const auto& ranks = layerRanks();
    const auto from = ranks.find(folder);
    const auto to = ranks.find(used);
    if (from == ranks.end() || to == ranks.end())
        return false;
    if (folder == used || to->second < from->second)
        return true;
    return from->second == windowRank && to->second == windowRank && isAllowedNeighbour(folder, used);
}

// The folder a line of a file in `folder` includes but may not use, or nothing
// when the line keeps the layers (or includes nothing of ours). A path that
// climbs out with ".." is judged as the folder "..": it may land anywhere.
std::optional<QString> forbiddenInclude(const QString& folder, const QString& line)
{
    static const QRegularExpression includeLine(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^">]*)[">])"));
    const QRegularExpressionMatch match = includeLine.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    const bool quoted = match.captured(1) == QLatin1String("\"");
    const QString path = match.captured(2).trimmed();
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    if (parts.contains(QLatin1String("..")))
        return quoted ? std::optional<QString>(QStringLiteral("..")) : std::nullopt;
    // "Name.h" is found beside the including file first.
    if (parts.size() < 2)
        return std::nullopt;
    const QString used = parts.first();
    // <QtCore/QString> and the like; <store/X.h> is still ours.
    if (!quoted && layerRanks().count(used) == 0)
        return std::nullopt;
    if (mayUse(folder, used))
        return std::nullopt;
    return used;
}

// The platform's files the build gives the GUI; its others, like the store's,
// are built with QtCore alone.
QStringList guiPlatformFiles()
{
    return QStringLiteral(PENVORA_PLATFORM_GUI_FILES).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool builtWithQtCoreAlone(const QString& folder, const QString& baseName, const QStringList& guiPlatform)
{
    return folder == QLatin1String("store") || (folder == QLatin1String("platform") && !guiPlatform.contains(baseName));
}

// The Qt module other than QtCore whose header a line includes by its module
// path (<QtWidgets/QWidget>), or nothing.
std::optional<QString> qtModuleBeyondCore(const QString& line)
{
    static const QRegularExpression moduleInclude(QStringLiteral(R"(^\s*#\s*include\s*[<"]\s*(Qt[A-Za-z0-9]+)/)"));
    const QRegularExpressionMatch match = moduleInclude.match(line);
    if (!match.hasMatch() || match.captured(1) == QLatin1String("QtCore"))
        return std::nullopt;
    return match.captured(1);
}

// Every breach under a source root, as "folder/File.cpp:line: why".
QStringList layerBreaches(const QString& sourceRoot, const QStringList& guiPlatform = guiPlatformFiles())
{
    QStringList breaches;
    const QDir root(sourceRoot);
    QDirIterator files(sourceRoot, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString relative = root.relativeFilePath(files.next());
        const qsizetype slash = relative.indexOf(QLatin1Char('/'));
        if (slash < 0) {
            breaches << QStringLiteral("%1: lies in no folder of the code layout").arg(relative);
            continue;
        }
        const QString folder = relative.left(slash);
        if (layerRanks().count(folder) == 0) {
            breaches << QStringLiteral("%1: the folder %2 is not in the code layout").arg(relative, folder);
            continue;
        }
        QFile file(files.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            breaches << QStringLiteral("%1: cannot be read").arg(relative);
            continue;
        }
        const bool coreAlone = builtWithQtCoreAlone(folder, QFileInfo(relative).baseName(), guiPlatform);
        QTextStream in(&file);
        int lineNumber = 0;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            ++lineNumber;
            if (const auto used = forbiddenInclude(folder, line)) {
                const QString why = layerRanks().count(*used)
                                        ? QStringLiteral("%1 may not use %2").arg(folder, *used)
                                        : QStringLiteral("%1 is not in the code layout").arg(*used);
                breaches << QStringLiteral("%1:%2: %3").arg(relative, QString::number(lineNumber), why);
            }
            if (const auto module = coreAlone ? qtModuleBeyondCore(line) : std::nullopt)
                breaches << QStringLiteral("%1:%2: built with QtCore alone, it may not use %3")
                                .arg(relative, QString::number(lineNumber), *module);
        }
    }
    breaches.sort();
    return breaches;
}

struct IncludeCase {
    const char* folder;
    const char* line;
    const char* forbidden; // nullptr: allowed
};

void PrintTo(const IncludeCase& c, std::ostream* os)
{
    *os << "in " << c.folder << ": " << c.line;
}

class IncludeRuleTest : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(IncludeRuleTest, JudgesTheIncludeLine)
{
    const auto used = forbiddenInclude(QString::fromLatin1(GetParam().folder), QString::fromLatin1(GetParam().line));
    EXPECT_EQ(used ? "forbidden " + used->toStdString() : std::string("allowed"),
              GetParam().forbidden ? "forbidden " + std::string(GetParam().forbidden) : std::string("allowed"));
}

INSTANTIATE_TEST_SUITE_P(CodeLayout, IncludeRuleTest,
                         ::testing::Values(
                             // Down the list, and within the folder itself.
                             IncludeCase{"app", "#include \"register/Register.h\"", nullptr},
                             IncludeCase{"app", "#include \"app/MainWindow.h\"", nullptr},
                             IncludeCase{"design", "#include \"widgets/Ruler.h\"", nullptr},
                             IncludeCase{"check", "#include \"store/AccountSession.h\"", nullptr},
                             IncludeCase{"checkview", "#include \"check/FaceFit.h\"", nullptr},
                             IncludeCase{"design", "#include \"checkview/CheckPicture.h\"", nullptr},
                             IncludeCase{"store", "#include \"platform/SqliteDataset.h\"", nullptr},
                             IncludeCase{"widgets", "#include \"platform/Units.h\"", nullptr},
                             IncludeCase{"platform", "#include \"platform/Units.h\"", nullptr},
                             // The two neighbours a window folder may use.
                             IncludeCase{"accounts", "#include \"setup/CheckSetupDialog.h\"", nullptr},
                             IncludeCase{"report", "#include \"entry/Categories.h\"", nullptr},
                             // Not ours, or beside the including file.
                             IncludeCase{"platform", "#include <QString>", nullptr},
                             IncludeCase{"platform", "#include <QtCore/QString>", nullptr},
                             IncludeCase{"store", "#include <sqlite3.h>", nullptr},
                             IncludeCase{"store", "#include \"RowIds.h\"", nullptr},
                             IncludeCase{"store", "// #include is how a file uses another", nullptr},
                             // Up the list.
                             IncludeCase{"platform", "#include \"widgets/DateEdit.h\"", "widgets"},
                             IncludeCase{"widgets", "#include \"store/AccountSession.h\"", "store"},
                             IncludeCase{"store", "#include \"check/Amount.h\"", "check"},
                             IncludeCase{"check", "#include \"entry/Categories.h\"", "entry"},
                             IncludeCase{"check", "#include \"checkview/CheckPicture.h\"", "checkview"},
                             IncludeCase{"checkview", "#include \"design/LayoutDesign.h\"", "design"},
                             IncludeCase{"print", "#include \"app/MainWindow.h\"", "app"},
                             IncludeCase{"platform", "  #  include \"app/Application.h\"  // spaced", "app"},
                             IncludeCase{"store", "#include <app/Application.h>", "app"},
                             // Window folders beside each other, the neighbours the other way round.
                             IncludeCase{"setup", "#include \"accounts/NewAccountDialog.h\"", "accounts"},
                             IncludeCase{"entry", "#include \"report/CheckReport.h\"", "report"},
                             IncludeCase{"register", "#include \"entry/CheckEntryDialog.h\"", "entry"},
                             IncludeCase{"csv", "#include \"print/CheckPrinting.h\"", "print"},
                             IncludeCase{"accounts", "#include \"entry/Categories.h\"", "entry"},
                             // A folder outside the layout, or a path around it.
                             IncludeCase{"app", "#include \"extras/Helper.h\"", "extras"},
                             IncludeCase{"extras", "#include \"platform/Units.h\"", "platform"},
                             IncludeCase{"store", "#include \"../app/MainWindow.h\"", ".."},
                             IncludeCase{"store", "#include \"./../print/PagePlacement.h\"", ".."}),
                         [](const auto& testCase) {
                             return test::caseName(std::string(testCase.param.folder) + " " + testCase.param.line);
                         });

struct ModuleCase {
    const char* line;
    const char* module; // nullptr: QtCore or no module path
};

void PrintTo(const ModuleCase& c, std::ostream* os)
{
    *os << c.line;
}

class QtModuleRuleTest : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(QtModuleRuleTest, NamesTheModuleBeyondQtCore)
{
    const auto module = qtModuleBeyondCore(QString::fromLatin1(GetParam().line));
    EXPECT_EQ(module ? module->toStdString() : std::string("none"),
              GetParam().module ? std::string(GetParam().module) : std::string("none"));
}

INSTANTIATE_TEST_SUITE_P(CodeLayout, QtModuleRuleTest,
                         ::testing::Values(ModuleCase{"#include <QtWidgets/QWidget>", "QtWidgets"},
                                           ModuleCase{"#include <QtGui/qimage.h>", "QtGui"},
                                           ModuleCase{"  #  include \"QtPrintSupport/QPrinter\"", "QtPrintSupport"},
                                           ModuleCase{"#include <QtCore/QString>", nullptr},
                                           ModuleCase{"#include <QString>", nullptr},
                                           ModuleCase{"#include <QtGlobal>", nullptr},
                                           ModuleCase{"#include \"store/QtWidgets/X.h\"", nullptr},
                                           ModuleCase{"// #include <QtWidgets/QWidget> in a comment", nullptr}),
                         [](const auto& testCase) { return test::caseName(testCase.param.line); });

TEST(CodeLayout, NamesFileLineAndFolderOfEveryBreach)
{
    test::TempFolder tree;
    for (const char* folder : {"store", "report", "extras", "platform"})
        ASSERT_TRUE(QDir(tree.path()).mkpath(QString::fromLatin1(folder)));
    tree.write(QStringLiteral("store/Bad.cpp"), "#include \"store/Bad.h\"\n\n#include \"platform/Units.h\"\n#include "
                                                "\"app/MainWindow.h\"\n#include <QtCore/QString>\n#include <QtWidgets/QWidget>\n");
    tree.write(QStringLiteral("report/Fine.cpp"), "#include \"entry/Categories.h\"\n#include <QtWidgets/QDialog>\n");
    tree.write(QStringLiteral("report/Bad.h"), "#pragma once\n#include \"csv/CsvReader.h\"\n");
    tree.write(QStringLiteral("extras/Helper.h"), "#pragma once\n");
    tree.write(QStringLiteral("Loose.h"), "#pragma once\n");
    // The platform's files given the GUI may use it; its others may not.
    tree.write(QStringLiteral("platform/Drawing.h"), "#pragma once\n#include <QtGui/QImage>\n");
    tree.write(QStringLiteral("platform/Plain.h"), "#pragma once\n#include <QtCore/QString>\n#include <QtGui/QImage>\n");

    EXPECT_EQ(layerBreaches(tree.path(), {QStringLiteral("Drawing")}).join(QLatin1Char('\n')).toStdString(),
              "Loose.h: lies in no folder of the code layout\n"
              "extras/Helper.h: the folder extras is not in the code layout\n"
              "platform/Plain.h:3: built with QtCore alone, it may not use QtGui\n"
              "report/Bad.h:2: report may not use csv\n"
              "store/Bad.cpp:4: store may not use app\n"
              "store/Bad.cpp:6: built with QtCore alone, it may not use QtWidgets");
}

TEST(CodeLayout, EveryFolderOfTheSourceTreeIsInTheLayout)
{
    const QDir sources(QStringLiteral(PENVORA_SOURCE_TREE));
    ASSERT_TRUE(sources.exists()) << PENVORA_SOURCE_TREE;
    QStringList folders = sources.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    folders.sort();
    QStringList known;
    for (const auto& [folder, rank] : layerRanks())
        known << folder;
    known.sort();
    EXPECT_EQ(folders.join(QLatin1Char(' ')).toStdString(), known.join(QLatin1Char(' ')).toStdString());
}

TEST(CodeLayout, NoSourceIncludesAFolderItMayNotUse)
{
    // A wrong path would find nothing and pass: there are well over a hundred.
    QDirIterator files(QStringLiteral(PENVORA_SOURCE_TREE), QDir::Files, QDirIterator::Subdirectories);
    int count = 0;
    while (files.hasNext()) {
        files.next();
        ++count;
    }
    ASSERT_GT(count, 100);

    const QStringList breaches = layerBreaches(QStringLiteral(PENVORA_SOURCE_TREE));
    EXPECT_TRUE(breaches.isEmpty()) << breaches.join(QLatin1Char('\n')).toStdString();
}

} // namespace
