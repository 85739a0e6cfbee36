// Printing 1,000 checks on blank stock:
// - to PDF: the check pages built and written through the report engine,
//   against the same page build drawn straight with QPainter (the same
//   items, fonts set only when they change) into the same PDF writer;
// - the page build alone (reading the checks, laying out the items).

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <memory>

#include "platform/MicrFont.h"
#include "platform/Report.h"
#include "platform/SqliteDataset.h"
#include "print/CheckPrinting.h"
#include "store/AccountSession.h"
#include "store/DefaultRows.h"
#include "support/BigAccount.h"
#include "support/PairBench.h"

using namespace penvora;
using namespace penvora::bench;

namespace {

// Each bench check has a CheckID from 1 to this number, and the same ids are passed to the page
// build.
constexpr int kChecks = 1000;

// Members are destroyed in reverse order, so the session goes before the temporary folder that
// holds its account is removed.
struct Account {
    QTemporaryDir dir;
    std::unique_ptr<AccountSession> session;
    QList<qint64> ids;
};

Account& account()
{
    // The lambda runs once, on the first call. BM_PrintToPdf makes that call before either timed
    // run, so building the account is never measured there.
    static Account a = [] {
        Account acc;
        acc.session = std::make_unique<AccountSession>(acc.dir.path());
        acc.session->useAccount(QStringLiteral("Bench"));
        const QString path = acc.session->currentAccountPath();
        createAccountTables(path);
        writeDefaultLayoutRows(path);
        writeDefaultSettingsRow(path);
        // The two pictures are copied into the program folder, beside the account.
        QFile::copy(resourcePath("dog.gif"), acc.dir.filePath(QStringLiteral("dog.gif")));
        QFile::copy(resourcePath("signature.gif"), acc.dir.filePath(QStringLiteral("signature.gif")));
        SqliteConnection conn(path, false);
        // One transaction around the whole loop, so the 1,000 inserts commit together rather than
        // one at a time.
        conn.exec(QStringLiteral("BEGIN;"));
        for (int i = 1; i <= kChecks; ++i) {
            // Check i gets number 1000 + i and amount i * 13.37. For example, check 3 gets CheckNo
            // 1003 and amount 40.11.
            conn.exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, Memo, "
                                     "PayeeAddress1) values (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                      {i, 1000 + i, QStringLiteral("Payee number %1").arg(i), QStringLiteral("20130607"),
                       i * 13.37, QStringLiteral("Invoice %1").arg(i), QStringLiteral("1 Main St")});
            acc.ids << i;
        }
        conn.exec(QStringLiteral("COMMIT;"));
        return acc;
    }();
    return a;
}

void build(Report& report)
{
    Account& a = account();
    // Every bench check is built, in CheckID order.
    buildCheckPages(*a.session, a.ids, QStringLiteral("CheckID asc"), report);
}

// The pages drawn with nothing in between: each view straight onto the
// PDF's painter, a font made only when the next text's font differs.
bool drawStraight(const Report& report, const QString& out)
{
    QPdfWriter writer(out);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Penvora"));
    // The whole PDF takes the first page's layout, so the report must have at least one page.
    writer.setPageLayout(report.pages[0].pageLayout());
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setPen(Qt::black);
    // Converts report units to the writer's device units. Every view's rectangle below is
    // multiplied by it.
    const double scale = writer.logicalDpiY() / kReportUnitsPerInch;
    // Font sizes are passed through unscaled.
    const double pointScale = 1.0;
    // The last font set on the painter. A new QFont is made only when the next text differs in
    // size, bold, italic or name; haveFont forces this for the first text.
    ReportFont last;
    bool haveFont = false;
    for (int p = 0; p < report.pages.count(); ++p) {
        const ReportPage& page = report.pages[p];
        // The writer already starts on a page, so a new one is opened only before the second page
        // and after.
        if (p > 0)
            writer.newPage();
        for (int i = 0; i < page.count(); ++i) {
            const ReportView& v = page.object(i);
            const QRectF r(v.left * scale, v.top * scale, v.width * scale, v.height * scale);
            if (v.kind() == ReportView::Kind::Memo) {
                const auto& m = static_cast<const ReportText&>(v);
                if (!haveFont || m.font.size != last.size || m.font.bold != last.bold || m.font.italic != last.italic
                    || m.font.name != last.name) {
                    QFont font(m.font.name);
                    font.setPointSizeF(m.font.size * pointScale);
                    font.setBold(m.font.bold);
                    font.setItalic(m.font.italic);
                    painter.setFont(font);
                    last = m.font;
                    haveFont = true;
                }
                // A single memo line is drawn as stored; otherwise the view's own joined text is
                // drawn.
                QString text = m.memo.size() == 1 ? m.memo.front() : m.text();
                // CRLF becomes LF so each break is drawn as one line break.
                text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                painter.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
            } else if (v.kind() == ReportView::Kind::Line) {
                const auto& l = static_cast<const ReportLine&>(v);
                // A line is drawn as a filled bar frameWidth high, whatever the view's height.
                painter.fillRect(QRectF(l.left * scale, l.top * scale, l.width * scale, l.frameWidth * scale),
                                 Qt::black);
            } else {
                // Any kind that is neither text nor line is drawn as a picture.
                painter.drawImage(r, static_cast<const ReportPicture&>(v).picture);
            }
        }
    }
    // False when the PDF could not be finished; the caller then skips the run with an error.
    return painter.end();
}

void BM_PrintToPdf(benchmark::State& state)
{
    const QString ours = account().dir.filePath(QStringLiteral("engine.pdf"));
    const QString straight = account().dir.filePath(QStringLiteral("straight.pdf"));
    // The wall time goal is at most 1.1 times the straight drawing; CPU time has no goal.
    BenchmarkSettings settings{"print 1000 checks to PDF", 7, {{Measure::Wall, 1.1}, {Measure::Cpu, 0}}};
    runPair(
        state, settings,
        [&] {
            // Both sides build their own report inside the timing, so the difference between them
            // is the rendering alone.
            return timed([&] {
                Report report;
                build(report);
                if (!renderReportPdf(report, ours))
                    state.SkipWithError("PDF not written");
            });
        },
        [&] {
            return timed([&] {
                Report report;
                build(report);
                if (!drawStraight(report, straight))
                    state.SkipWithError("PDF not written");
            });
        });
}

void BM_BuildPages(benchmark::State& state)
{
    // Times only the page build; DoNotOptimize keeps the built pages from being optimised away.
    runSingle(state, "build pages 1000 checks", 9, [] {
        return timed([] {
            Report report;
            build(report);
            benchmark::DoNotOptimize(report.pages.count());
        });
    });
}

} // namespace

BENCHMARK(BM_PrintToPdf)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildPages)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The offscreen platform lets the bench run without a display, unless a platform is already
    // chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The font is registered before any run starts, so every page build and rendering sees it.
    registerMicrFont();
    return runPairs(argc, argv);
}
