#include "store/ProgramLock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AppError.h"

namespace penvora {

namespace {

AppError lockFileProblem(const QString& folder, const QString& file, const QString& cause)
{
    return AppError(QStringLiteral("Unable to lock the program folder \"%1\" against a second copy of the program: "
                                   "the lock file \"%2\" %3. No account was opened.")
                        .arg(folder, file, cause));
}

// Close-on-exec: a program this one starts (a web browser) must not keep
// the lock after this copy has ended. No link is followed and a pipe does
// not block.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

int lockWithoutWaiting(int fd)
{
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    return rc;
}

bool isPlainFile(int fd)
{
    struct stat opened {};
    return ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
}

} // namespace

QString ProgramLock::fileName()
{
    return QStringLiteral(".penvora.lock");
}

ProgramLock::~ProgramLock()
{
    release();
}

void ProgramLock::release()
{
    // Closing the only descriptor of the open file drops the lock.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void ProgramLock::take(const QString& folder)
{
    release();
    const QString file = folder + QLatin1Char('/') + fileName();
    const QByteArray path = QFile::encodeName(file);
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | kOpenFlags, 0644);
    int err = fd < 0 ? errno : 0;
    const int createError = err;
    if (fd < 0 && (err == EACCES || err == EROFS)) {
        fd = ::open(path.constData(), O_RDONLY | kOpenFlags);   // a lock needs no write access
        err = fd < 0 ? errno : 0;
    }
    if (fd < 0) {
        // No file to open read-only: what stopped us is what kept it from
        // being made (a read-only file system, no permission), not its absence.
        const bool notMade = err == ENOENT && createError != ENOENT;
        if (notMade)
            err = createError;
        const QString cause = err == ELOOP     ? QStringLiteral("is a symbolic link")
                              : err == EISDIR ? QStringLiteral("is not a plain file")
                              : notMade       ? QStringLiteral("cannot be made (%1)").arg(systemErrorText(err))
                                              : QStringLiteral("cannot be opened (%1)").arg(systemErrorText(err));
        throw lockFileProblem(folder, file, cause);
    }
    if (!isPlainFile(fd)) {
        ::close(fd);
        throw lockFileProblem(folder, file, QStringLiteral("is not a plain file"));
    }
    if (lockWithoutWaiting(fd) != 0) {
        const int lockError = errno;
        ::close(fd);
        if (lockError == EWOULDBLOCK)
            throw AppError(QStringLiteral("Penvora is already running on the program folder \"%1\". Only one copy "
                                          "of the program may use the accounts of a folder at a time, so this copy "
                                          "ends without opening an account; use the copy that is running.")
                               .arg(folder));
        throw lockFileProblem(folder, file, QStringLiteral("cannot be locked (%1)").arg(systemErrorText(lockError)));
    }
    fd_ = fd;
}

bool ProgramLock::takeExisting(const QString& folder)
{
    release();
    const QString file = folder + QLatin1Char('/') + fileName();
    // Read-only and never created: a lock needs no write access, and a folder
    // no copy has run on gets no lock file from us.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | kOpenFlags);
    if (fd < 0) {
        const int err = errno;
        // No copy can run on a folder whose lock file is missing, a link or
        // a folder: take() refuses those.
        if (err == ENOENT || err == ENOTDIR || err == ELOOP || err == EISDIR)
            return false;
        throw AppError(QStringLiteral("\"%1\" may be the program folder of another copy of Penvora, but its lock file "
                                      "\"%2\" cannot be opened (%3), so nothing is written into it. Choose another "
                                      "folder.")
                           .arg(folder, file, systemErrorText(err)));
    }
    if (!isPlainFile(fd)) {
        ::close(fd);
        return false;
    }
    if (lockWithoutWaiting(fd) != 0) {
        const int lockError = errno;
        ::close(fd);
        if (lockError == EWOULDBLOCK)
            throw AppError(QStringLiteral("\"%1\" is the program folder of another copy of Penvora, which is running "
                                          "now, and nothing is written into it while that copy runs. Choose another "
                                          "folder, or end that copy first.")
                               .arg(folder));
        throw AppError(QStringLiteral("\"%1\" may be the program folder of another copy of Penvora, but its lock file "
                                      "\"%2\" cannot be locked (%3), so nothing is written into it. Choose another "
                                      "folder.")
                           .arg(folder, file, systemErrorText(lockError)));
    }
    fd_ = fd;
    return true;
}

} // namespace penvora
