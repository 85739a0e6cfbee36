#include "store/WriteGuard.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "store/AccountFileNames.h"
#include "store/AccountSession.h"
#include "store/ProgramLock.h"

namespace penvora {

namespace {

const char* const kJournalSuffixes[] = {"-journal", "-wal", "-shm"};
// Longer picture paths are no paths the setup window stores.
constexpr int kMaxPicturePathChars = 4096;

// Where a write to path lands: every link of the name followed, also to a
// file that is not there yet; the folder resolved through its own links.
struct Location {
    QString folder;
    QString name;
    bool operator==(const Location&) const = default;
};

QFileInfo followLinks(const QString& path)
{
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info;
}

QString resolvedFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

Location landingOf(const QString& path)
{
    const QFileInfo info = followLinks(path);
    return {resolvedFolder(info.absolutePath()), info.fileName()};
}

bool identity(const QString& path, struct stat& out)
{
    return ::stat(QFile::encodeName(path).constData(), &out) == 0;
}

// Whether a write to target lands on the file at kept: the same file where
// both are there, the same folder and name where one is not.
bool landsOn(const QString& target, const QString& kept)
{
    struct stat a {}, b {};
    if (identity(target, a) && identity(kept, b))
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    return landingOf(target) == landingOf(kept);
}

bool sameFolder(const QString& a, const QString& b)
{
    struct stat first {}, second {};
    if (identity(a, first) && identity(b, second))
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return resolvedFolder(a) == resolvedFolder(b);
}

bool isJournalName(const QString& name)
{
    for (const char* suffix : kJournalSuffixes)
        if (name.endsWith(kAccountFileExtension + QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    return false;
}

// A file the program never writes over, and what it is.
struct KeptFile {
    QString path;
    QString what;
};

QString refusal(const QString& target, const KeptFile& kept)
{
    const bool same = QDir::cleanPath(QFileInfo(target).absoluteFilePath())
                      == QDir::cleanPath(QFileInfo(kept.path).absoluteFilePath());
    // The file is named once; a second path only says where a link leads.
    const QString what = same ? QStringLiteral("is %1").arg(kept.what)
                              : QStringLiteral("leads to %1 \"%2\"").arg(kept.what, kept.path);
    return QStringLiteral("\"%1\" %2, which Penvora never writes over. Choose another file name.").arg(target, what);
}

// What the first bytes of the file at path show it to be: an SQLite
// database (every account file is one, wherever it lies) or the journal or
// write-ahead log of one; the empty text for anything else, for what is no
// regular file and for what cannot be read. Reads at most 16 bytes and never
// waits: a pipe or a device is not opened.
QString sqliteContentOf(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    if (::stat(name.constData(), &entry) != 0 || !S_ISREG(entry.st_mode))
        return {};
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat file {};
    char header[16] = {};
    ssize_t got = 0;
    if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode))
        got = ::pread(fd, header, sizeof header, 0);
    ::close(fd);
    const QByteArrayView start(header, got > 0 ? got : 0);
    if (start == QByteArrayView("SQLite format 3\0", 16))
        return QStringLiteral("an SQLite database (an account file or another program's data)");
    static const char rollbackJournal[] = {'\xd9', '\xd5', '\x05', '\xf9', '\x20', '\xa1', '\x63', '\xd7'};
    static const char writeAheadLog[] = {'\x37', '\x7f', '\x06'};
    if (start.startsWith(QByteArrayView(rollbackJournal, sizeof rollbackJournal))
        || (start.startsWith(QByteArrayView(writeAheadLog, sizeof writeAheadLog)) && start.size() >= 4
            && (start[3] == '\x82' || start[3] == '\x83')))
        return QStringLiteral("the journal of an SQLite database");
    return {};
}

// The logo and signature as the account's settings row names them; none
// when the file cannot be read.
QStringList accountPictures(const AccountSession& session)
{
    QStringList paths;
    try {
        SqliteConnection conn(session.currentAccountPath(), false);
        SqliteStatement row(conn.handle(), "select substr(Logo, 1, 4097), substr(Signature, 1, 4097) from T100");
        if (row.step())
            for (int column = 0; column < 2; ++column) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.stmt, column));
                const QString stored = text ? QString::fromUtf8(text, sqlite3_column_bytes(row.stmt, column)) : QString();
                if (!stored.isEmpty() && stored.size() <= kMaxPicturePathChars)
                    paths << session.picturePath(stored);
            }
    } catch (const AppError&) {
        // An account that cannot be read names no picture.
    }
    return paths;
}

// Every file named to be kept, the ones compared by identity and location
// alike, in the order a message should name the first that matches.
std::vector<KeptFile> keptFiles(const AccountSession& session, WrittenFile kind)
{
    std::vector<KeptFile> kept;
    const QString current = session.currentAccountPath();
    kept.push_back({current, QStringLiteral("the current account's own file")});
    for (const char* suffix : kJournalSuffixes)
        kept.push_back({current + QLatin1String(suffix), QStringLiteral("the journal of the current account")});
    kept.push_back({session.settingsPath(), QStringLiteral("the program's settings file")});
    kept.push_back({session.programFolder() + QLatin1Char('/') + ProgramLock::fileName(),
                    QStringLiteral("the program folder's lock file")});
    const QStringList pictures = accountPictures(session);
    for (const QString& picture : pictures)
        kept.push_back({picture, QStringLiteral("a picture the current account uses")});
    if (QCoreApplication::instance())
        kept.push_back({QCoreApplication::applicationFilePath(), QStringLiteral("the program file")});

    // The journals of the program folder's accounts, and for an export or a
    // printout the accounts too, whatever they are called: a hard link or a
    // linked folder leads there under another name. A copy of an account
    // may replace another account once the user said so.
    QDir folder(session.programFolder());
    QStringList patterns;
    for (const char* suffix : kJournalSuffixes)
        patterns << accountFileMask() + QLatin1String(suffix);
    if (kind == WrittenFile::Other)
        patterns << accountFileMask();
    const QFileInfoList entries =
        folder.entryInfoList(patterns, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries)
        kept.push_back({entry.absoluteFilePath(), isJournalName(entry.fileName())
                                                      ? QStringLiteral("the journal of an account file")
                                                      : QStringLiteral("the account file")});
    return kept;
}

// The folders a write to target may land in: the one its name is in (a
// copy is renamed into place there) and the one its links lead to.
QStringList writtenFolders(const QString& target)
{
    const QString named = resolvedFolder(QFileInfo(target).absolutePath());
    const QString landing = landingOf(target).folder;
    return named == landing ? QStringList{named} : QStringList{named, landing};
}

} // namespace

QString writeTargetProblem(const AccountSession& session, const QString& target, WrittenFile kind)
{
    for (const KeptFile& kept : keptFiles(session, kind))
        if (landsOn(target, kept.path))
            return refusal(target, kept);

    // A name of the program folder that the account list would take for an
    // account, or SQLite for an account's journal, through its own name or
    // a link. A copy of an account may add an account or, asked first,
    // replace one.
    const QString programFolder = session.programFolder();
    const Location landing = landingOf(target);
    const QFileInfo named(QDir::cleanPath(QFileInfo(target).absoluteFilePath()));
    const std::pair<QString, QString> places[] = {{named.absolutePath(), named.fileName()},
                                                  {landing.folder, landing.name}};
    for (const auto& [folder, name] : places) {
        if (!sameFolder(folder, programFolder))
            continue;
        const QString path = programFolder + QLatin1Char('/') + name;
        if (isJournalName(name))
            return refusal(target, {path, QStringLiteral("the journal of an account file")});
        if (mayBeAccountFileName(name) && kind == WrittenFile::Other)
            return refusal(target, {path, QStringLiteral("the account file")});
    }

    // An account file elsewhere is known by what it holds, not by its name.
    if (kind == WrittenFile::Other)
        if (const QString what = sqliteContentOf(target); !what.isEmpty())
            return refusal(target, {followLinks(target).absoluteFilePath(), what});

    try {
        WriteFolderLock probe(session, target);
    } catch (const AppError& e) {
        return e.message();
    }
    return {};
}

WriteFolderLock::WriteFolderLock(const AccountSession& session, const QString& target)
{
    for (const QString& folder : writtenFolders(target)) {
        // Our own folder's lock is ours already; a second take would only
        // meet our own.
        if (sameFolder(folder, session.programFolder()))
            continue;
        auto lock = std::make_unique<ProgramLock>();
        if (lock->takeExisting(folder))
            locks_.push_back(std::move(lock));
    }
}

WriteFolderLock::~WriteFolderLock() = default;

std::function<QString(const QString& path)> printFileCheckFor(const AccountSession& session)
{
    return [&session](const QString& path) { return writeTargetProblem(session, path); };
}

} // namespace penvora
