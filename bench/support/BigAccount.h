#pragma once

// A program folder as installed (the supplied settings file, logo and
// signature) with a "Default" account holding many checks, all dated within
// the register's first filter (the last month), for the benchmarks that
// open the register or the program.

#include <sqlite3.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>

#include "store/AccountSession.h"

namespace penvora::bench {

inline QString resourcePath(const char* name)
{
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../../resources/")
           + QLatin1String(name);
}

// Adds checks 1..rows (serials and numbers follow each other; 5,000 payees;
// dates over the last twenty days) in one transaction.
inline void fillChecks(const QString& path, int rows)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into T104 (CheckID,CheckNo,Payee,CheckDate,Amount,Memo,Note1,AddDate,ExField2,"
                       "checked) values (?,?,?,?,?,'Monthly bill','','2014-03-07 10:00:00','0','0')",
                       -1, &st, nullptr);
    const QDate today = QDate::currentDate();
    std::string dates[20];
    for (int d = 0; d < 20; ++d)
        dates[d] = today.addDays(-d).toString(QStringLiteral("yyyyMMdd")).toStdString();
    for (int i = 1; i <= rows; ++i) {
        const std::string payee = "Payee " + std::to_string((i * 7919) % 5000);
        sqlite3_bind_int64(st, 1, i);
        sqlite3_bind_int64(st, 2, 1000 + i);
        sqlite3_bind_text(st, 3, payee.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, dates[i % 20].c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 5, (i % 10000) * 1.25);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The first filter of the register: a month before today.
inline QString firstFilterText()
{
    return QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyyMMdd"));
}

struct BigAccount {
    QTemporaryDir dir;
    QString folder;
    QString path;   // the account file

    explicit BigAccount(int rows)
    {
        folder = dir.path();
        QFile::copy(resourcePath("settings.xml"), dir.filePath(QStringLiteral("settings.xml")));
        QFile::setPermissions(dir.filePath(QStringLiteral("settings.xml")), QFile::ReadOwner | QFile::WriteOwner);
        // The sample logo and signature a new account shows, as installed.
        QFile::copy(resourcePath("dog.gif"), dir.filePath(QStringLiteral("dog.gif")));
        QFile::copy(resourcePath("signature.gif"), dir.filePath(QStringLiteral("signature.gif")));
        AccountSession session(folder);
        session.openLastAccount();
        path = session.currentAccountPath();
        fillChecks(path, rows);
    }
};

} // namespace penvora::bench
