#include "store/CheckNumbers.h"

#include <sqlite3.h>

#include <QString>

#include "platform/AppError.h"
#include "platform/SqliteDataset.h"
#include "platform/TextExcerpt.h"
#include "store/AccountSettings.h"

namespace penvora {

namespace {

[[noreturn]] void raiseUnusable(const QString& stored)
{
    throw AppError(QStringLiteral("The current check number \"%1\" is not a whole number from 0 to %2, "
                                  "so no check number can be taken and nothing was saved. Set the current "
                                  "check number in Check Setup.")
                       .arg(textExcerpt(stored), QString::number(kMaxCheckNo)));
}

} // namespace

qint64 takeCheckNumber(sqlite3* db)
{
    CheckNumberTaker taker(db);
    const qint64 n = taker.take();
    taker.storeNumber();
    return n;
}

CheckNumberTaker::CheckNumberTaker(sqlite3* db) : db_(db)
{
    const QByteArray read =
        QByteArrayLiteral("select CurrentCheckNo, typeof(CurrentCheckNo) from T100 where ") + kSettingsRowCondition;
    if (sqlite3_prepare_v2(db, read.constData(), -1, &read_, nullptr) != SQLITE_OK)
        raiseSqliteError(db);
}

CheckNumberTaker::~CheckNumberTaker()
{
    // Gives the last step's result again, which take() looked at.
    sqlite3_finalize(read_);
}

qint64 CheckNumberTaker::take()
{
    if (!haveFirst_) {
        // Reset on every way out, so the statement holds no read. Its result
        // repeats the step's, which is looked at below.
        struct reset {
            sqlite3_stmt* s;
            ~reset() { sqlite3_reset(s); }
        } reset{read_};

        const int rc = sqlite3_step(read_);
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE)
                raiseSqliteError(db_);
            throw AppError(QStringLiteral("This account has no check settings, so no check number can be "
                                          "taken. Open Check Setup and save the account's settings first."));
        }
        // Only an integer as stored: a real, a text or NULL is no number a
        // check can carry, and reading it as one would wrap or truncate.
        const bool whole = sqlite3_column_type(read_, 0) == SQLITE_INTEGER;
        const qint64 n = whole ? sqlite3_column_int64(read_, 0) : -1;
        if (!whole || n < 0 || n > kMaxCheckNo) {
            const auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(read_, 0));
            raiseUnusable(raw ? QString::fromUtf8(raw) : QStringLiteral("(empty)"));
        }
        first_ = n;
        haveFirst_ = true;
    }
    // The numbers counted since stand for what would be stored by now.
    const qint64 n = first_ + taken_;
    if (n > kMaxCheckNo)
        raiseUnusable(QString::number(n));
    ++taken_;
    return n;
}

void CheckNumberTaker::rewind(qint64 taken)
{
    taken_ = qBound<qint64>(0, taken, taken_);
}

std::optional<qint64> CheckNumberTaker::storeNumber()
{
    if (taken_ == 0)
        return std::nullopt;
    const qint64 next = first_ + taken_;
    const QByteArray sql = QByteArrayLiteral("update T100 set CurrentCheckNo=?1 where ") + kSettingsRowCondition;
    SqliteStatement write(db_, sql.constData());
    write.bindInteger(1, next);
    write.step();
    return next;
}

} // namespace penvora
