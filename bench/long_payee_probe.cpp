// The peak memory of showing and printing one check whose payee is many
// megabytes long, as a file from elsewhere can hold it:
//
//   long_payee_probe make <folder> <megabytes>   an account "Probe" there
//   long_payee_probe <step> <folder>
//
// Steps, each including the ones before it:
//   read     the check's row read and its face worked out
//   fit      its payee and amount in words fitted to the default layout
//   picture  the check picture laid out and showing it
//   print    its printout built into pages and written to a PDF file
//
// Prints "<step> peak <KiB> payee <KiB>": the process's peak resident memory
// and the payee's own size as the program holds it (two bytes a character).
// Run each step in a process of its own; the growth from one step to the
// next is what that step costs. The account is made beforehand, by a
// process of its own, so that making the payee counts in no step.

#include <sys/resource.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <memory>

#include "check/CheckFace.h"
#include "check/FaceFit.h"
#include "checkview/CheckPicture.h"
#include "platform/MicrFont.h"
#include "platform/Report.h"
#include "platform/SqliteDataset.h"
#include "platform/Units.h"
#include "print/CheckPrinting.h"
#include "store/AccountSession.h"
#include "store/DefaultRows.h"
#include "store/LayoutRows.h"

using namespace penvora;

namespace {

long peakKiB()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

int stepNumber(const char* step)
{
    const char* const steps[] = {"read", "fit", "picture", "print"};
    for (int i = 0; i < 4; ++i)
        if (std::strcmp(step, steps[i]) == 0)
            return i;
    return -1;
}

// The account "Probe" with the default rows and one check to "Jane Doe
// Jane Doe ..." of the given number of characters.
void makeAccount(const AccountSession& session, qsizetype characters)
{
    const QString path = session.currentAccountPath();
    createAccountTables(path);
    writeDefaultLayoutRows(path);
    writeDefaultSettingsRow(path);
    SqliteConnection conn(path, false);
    conn.exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount) values (1, 101, "
                             "substr(replace(hex(zeroblob(?1)), '00', 'Jane Doe '), 1, ?2), '20130607', 150)"),
              {(characters + 8) / 9, characters});
}

} // namespace

int main(int argc, char** argv)
{
    const bool make = argc == 4 && std::strcmp(argv[1], "make") == 0;
    if (!make && (argc != 3 || stepNumber(argv[1]) < 0)) {
        std::fprintf(stderr, "usage: long_payee_probe make <folder> <megabytes> | read|fit|picture|print <folder>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerMicrFont();
    AccountSession session(QString::fromLocal8Bit(argv[2]));
    session.useAccount(QStringLiteral("Probe"));
    if (make) {
        makeAccount(session, qsizetype(std::atof(argv[3]) * 1024 * 1024));
        return 0;
    }
    const int step = stepNumber(argv[1]);
    const QString path = session.currentAccountPath();
    const long before = peakKiB();

    long payeeKiB = 0;
    {
        SqliteDataset row(path);
        row.open(QStringLiteral("select *, +Amount as StoredAmount from T104"), {});
        row.first();
        CheckFaceValues stored;
        stored.checkNo = row.fieldByName(QStringLiteral("CheckNo")).asString();
        stored.payee = row.fieldByName(QStringLiteral("Payee")).asString();
        stored.checkDate = row.fieldByName(QStringLiteral("CheckDate")).asString();
        stored.amount = row.fieldByName(QStringLiteral("StoredAmount")).value();
        payeeKiB = long(stored.payee.size() * 2 / 1024);
        const CheckFace face = checkFace(stored, MicrValues());

        if (step >= 1) {
            CheckFace fitted = face;
            FaceFitter(readLayoutRows(path, true)).fit(fitted);
        }
        // The picture fits the check's own texts itself.
        if (step >= 2) {
            CheckPicture picture;
            picture.applyLayout(readLayoutRows(path, false), kScreenPixelsPerInch);
            picture.applyTexts(face);
            picture.resize(694, 303);
            picture.grab();
        }
        if (step >= 3) {
            Report report;
            buildCheckPages(session, {1}, QStringLiteral("CheckID asc"), report);
            renderReportPdf(report, session.programFolder() + QStringLiteral("/probe.pdf"), 300);
        }
    }
    std::printf("%s peak %ld KiB, payee %ld KiB, before reading %ld KiB\n", argv[1], peakKiB(), payeeKiB, before);
    return 0;
}
