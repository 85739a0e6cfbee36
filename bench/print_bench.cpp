// Printing 1,000 checks on blank stock through the report pages, beside the
// same texts, lines and pictures drawn straight with QPainter into a PDF.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/MicrFont.h"
#include "platform/Report.h"
#include "platform/Sqlite3Dataset.h"
#include "print/CheckPrinting.h"
#include "store/DataModule.h"

using namespace penvora;

namespace {

constexpr int kChecks = 1000;

// The supplied pictures, beside this source in the repository.
QString resource(const char* name)
{
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../resources/")
           + QLatin1String(name);
}

struct Account {
    QTemporaryDir dir;
    std::unique_ptr<TDataModule1> dm;
    QList<qint64> ids;
};

Account& account()
{
    static Account a = [] {
        Account acc;
        acc.dm = std::make_unique<TDataModule1>(acc.dir.path());
        acc.dm->CurAccount = QStringLiteral("Bench");
        const QString path = acc.dm->CurrentAccountPath();
        acc.dm->CreateDatabase(path);
        acc.dm->InitFldData(path);
        acc.dm->InitBankData(path);
        QFile::copy(resource("dog.gif"), acc.dir.filePath(QStringLiteral("dog.gif")));
        QFile::copy(resource("signature.gif"), acc.dir.filePath(QStringLiteral("signature.gif")));
        SqliteConnection conn(path, false);
        conn.exec(QStringLiteral("BEGIN;"));
        for (int i = 1; i <= kChecks; ++i) {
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

// The drawing of a page as plain operations, for the straight version.
struct DrawOp {
    enum Kind { Text, Line, Picture } kind;
    QRectF rect;   // report units
    QString text;
    QFont font;
    QImage image;
};

std::vector<std::vector<DrawOp>> FlatPages(const TfrReport& report, double pointScale)
{
    std::vector<std::vector<DrawOp>> pages;
    for (int p = 0; p < report.Pages.Count(); ++p) {
        const TfrPage& page = report.Pages[p];
        std::vector<DrawOp> ops;
        for (int i = 0; i < page.Count(); ++i) {
            const TfrView& v = page.Object(i);
            DrawOp op{DrawOp::Text, QRectF(v.Bounds()), {}, {}, {}};
            if (v.kind() == TfrView::Kind::Memo) {
                const auto& m = static_cast<const TfrMemoView&>(v);
                op.text = m.Text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                op.font = QFont(m.Font.Name);
                op.font.setPointSizeF(m.Font.Size * pointScale);
                op.font.setBold(m.Font.Bold);
                op.font.setItalic(m.Font.Italic);
            } else if (v.kind() == TfrView::Kind::Line) {
                const auto& l = static_cast<const TfrLineView&>(v);
                op.kind = DrawOp::Line;
                op.rect = QRectF(l.Left, l.Top, l.Width, l.FrameWidth);
            } else {
                op.kind = DrawOp::Picture;
                op.image = static_cast<const TfrPictureView&>(v).Picture;
            }
            ops.push_back(std::move(op));
        }
        pages.push_back(std::move(ops));
    }
    return pages;
}

double engineSeconds = 0;
double straightSeconds = 0;

// Read the checks, lay them out and write the PDF.
void BM_ReportPagesToPdf(benchmark::State& state)
{
    Account& a = account();
    const QString out = a.dir.filePath(QStringLiteral("engine.pdf"));
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        {
            TfrReport report;
            BuildCheckPages(*a.dm, a.ids, QStringLiteral("CheckID"), QStringLiteral("asc"), report);
            if (!RenderReportPdf(report, out))
                state.SkipWithError("PDF not written");
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    engineSeconds = total / double(state.iterations());
}

// Only the layout, for the share of the total.
void BM_BuildPagesOnly(benchmark::State& state)
{
    Account& a = account();
    for (auto _ : state) {
        TfrReport report;
        BuildCheckPages(*a.dm, a.ids, QStringLiteral("CheckID"), QStringLiteral("asc"), report);
        benchmark::DoNotOptimize(report.Pages.Count());
    }
}

// The same drawing with no pages in between: fonts made beforehand.
void BM_StraightQPainterToPdf(benchmark::State& state)
{
    Account& a = account();
    const QString out = a.dir.filePath(QStringLiteral("straight.pdf"));
    const int dpi = 1200;
    TfrReport report;
    BuildCheckPages(*a.dm, a.ids, QStringLiteral("CheckID"), QStringLiteral("asc"), report);
    const double scale = dpi / 96.0;
    const auto pages = FlatPages(report, 1.0);
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        QPdfWriter writer(out);
        writer.setResolution(dpi);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        for (size_t p = 0; p < pages.size(); ++p) {
            if (p > 0)
                writer.newPage();
            for (const DrawOp& op : pages[p]) {
                const QRectF r(op.rect.x() * scale, op.rect.y() * scale, op.rect.width() * scale,
                               op.rect.height() * scale);
                switch (op.kind) {
                case DrawOp::Text:
                    painter.setFont(op.font);
                    painter.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, op.text);
                    break;
                case DrawOp::Line:
                    painter.fillRect(r, Qt::black);
                    break;
                case DrawOp::Picture:
                    painter.drawImage(r, op.image);
                    break;
                }
            }
        }
        painter.end();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    straightSeconds = total / double(state.iterations());
}

} // namespace

BENCHMARK(BM_ReportPagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BuildPagesOnly)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StraightQPainterToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RegisterMicrFont();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (engineSeconds > 0 && straightSeconds > 0)
        std::printf("%d checks: report pages %.1f ms, straight QPainter %.1f ms, ratio %.2f\n", kChecks,
                    engineSeconds * 1000, straightSeconds * 1000, engineSeconds / straightSeconds);
    return 0;
}
