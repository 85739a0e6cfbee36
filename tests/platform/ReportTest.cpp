/*
 * Exercises the report model and the ways it is rendered: to an image at a given dpi, to a PDF
 * file, to a printer and in the preview dialog, along with the picture cache. A page holds its
 * views (text memos, lines, pictures) in the order they were added, in 96-dpi page pixels.
 * renderPageImage draws one page, and inkBounds finds where its dark pixels landed, so geometry is
 * checked in pixels at 96 and 192 dpi. Printing cases let any file be printed to, and scripted
 * prompts answer the preview's dialogs and record what was shown. A child process with a file-size
 * limit shows that a PDF cut short is reported and removed.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <sys/resource.h>
#include <csignal>

#include "platform/AppError.h"
#include "platform/Report.h"
#include "platform/ReportPreview.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

using namespace penvora;

namespace {

// A gray level below 160 of 255 counts as ink, so faint antialiased edge pixels stay out of the
// bounds.
bool isInk(QRgb c)
{
    return qGray(c) < 160;
}

// The smallest rectangle holding every dark pixel of the image.
QRect inkBounds(const QImage& image, const QRect& area = {})
{
    // A null area means the whole image; a given area is clipped to the image so pixel() is only
    // asked for points inside it.
    const QRect r = area.isNull() ? image.rect() : area.intersected(image.rect());
    // The edges start inverted so the first ink pixel sets all four; right stays −1 when no ink is
    // found.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (isInk(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // QRect(QPoint, QPoint) includes both corners, so a single ink pixel gives a 1×1 rectangle; no
    // ink gives a null rectangle that callers test with isNull.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Adds a memo view with the given bounds, one text entry and a font of the given size; the serif
// default family is the one the point-size check measures.
ReportText& AddText(ReportPage& page, QRect bounds, const QString& text, int points,
                     const QString& family = QStringLiteral("Times New Roman"))
{
    ReportText& memo = page.addMemo();
    memo.setBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    // The whole text goes in as one memo entry, line breaks included.
    memo.memo << text;
    memo.font.name = family;
    memo.font.size = points;
    return memo;
}

} // namespace

TEST(ReportModel, PagesAreAddedByClassAndClearedForTheNextPrintout)
{
    Report report;
    report.pages.add();
    report.pages.add();
    ASSERT_EQ(report.pages.count(), 2);
    // Every added page reports the same class name.
    EXPECT_EQ(report.pages[1].className(), QStringLiteral("TfrPageReport"));
    report.pages.clear();
    EXPECT_EQ(report.pages.count(), 0);
}

TEST(ReportModel, PageIsLetterAndLandscapeSwapsItsSides)
{
    Report report;
    ReportPage& page = report.pages.add();
    EXPECT_EQ(page.orientation(), QPageLayout::Portrait);
    // Page sizes are in 96-dpi pixels: 8.5 × 96 = 816 and 11 × 96 = 1056.
    EXPECT_EQ(page.pageWidth(), 816);    // 8.5 in
    EXPECT_EQ(page.pageHeight(), 1056);  // 11 in
    page.setOrientation(QPageLayout::Landscape);
    EXPECT_EQ(page.pageWidth(), 1056);
    EXPECT_EQ(page.pageHeight(), 816);
}

TEST(ReportModel, ViewsKeepTheirOrderBoundsTextsAndFonts)
{
    Report report;
    ReportPage& page = report.pages.add();
    ReportText& memo = AddText(page, QRect(671, 95, 90, 18), QStringLiteral("My bank\r\n123 Bank Road"), 10);
    memo.font.bold = true;
    ReportLine& line = page.addLine();
    line.setBounds(248, 124, 401, 0);
    line.frameWidth = 2;
    ReportPicture& pic = page.addPicture();
    pic.setBounds(408, 14, 54, 55);

    ASSERT_EQ(page.count(), 3);
    ASSERT_EQ(page.object(0).kind(), ReportView::Kind::Memo);
    // The kind asserted just above is what this downcast depends on.
    const auto& m = static_cast<const ReportText&>(page.object(0));
    EXPECT_EQ(m.bounds(), QRect(671, 95, 90, 18));
    EXPECT_EQ(m.memo.size(), 1);   // one entry holding the line break
    EXPECT_EQ(m.text(), QStringLiteral("My bank\r\n123 Bank Road"));
    EXPECT_EQ(m.font.name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(m.font.size, 10);
    EXPECT_TRUE(m.font.bold);
    EXPECT_FALSE(m.font.italic);

    ASSERT_EQ(page.object(1).kind(), ReportView::Kind::Line);
    const auto& l = static_cast<const ReportLine&>(page.object(1));
    EXPECT_EQ(l.bounds(), QRect(248, 124, 401, 0));
    EXPECT_EQ(l.frameWidth, 2);
    // A line's fill colour is black when none was set.
    EXPECT_EQ(l.fillColor, QColor(Qt::black));

    ASSERT_EQ(page.object(2).kind(), ReportView::Kind::Picture);
    EXPECT_EQ(page.object(2).bounds(), QRect(408, 14, 54, 55));
}

namespace {

struct LineCase {
    int width;
    int height;
    bool horizontal;
};

class LineOrientationTest : public ::testing::TestWithParam<LineCase> {};

} // namespace

TEST_P(LineOrientationTest, AcrossWhenWidthIsAtLeastHeight)
{
    ReportLine line;
    line.setBounds(10, 10, GetParam().width, GetParam().height);
    // A zero-height box and a square box both count as horizontal; only a height greater than the
    // width, as in 3×4 or 0×40, makes a line vertical.
    EXPECT_EQ(line.isHorizontal(), GetParam().horizontal);
}

INSTANTIATE_TEST_SUITE_P(Report, LineOrientationTest,
                         ::testing::Values(LineCase{401, 0, true}, LineCase{0, 0, true}, LineCase{5, 5, true},
                                           LineCase{0, 40, false}, LineCase{3, 4, false}),
                         [](const auto& testCase) {
                             // Case names read like 401x0, built from width and height.
                             return std::to_string(testCase.param.width) + "x" + std::to_string(testCase.param.height);
                         });

TEST(ReportDrawing, HorizontalLineCoversItsFrameWidthBelowItsTop)
{
    Report report;
    ReportPage& page = report.pages.add();
    ReportLine& line = page.addLine();
    line.setBounds(248, 124, 401, 0);
    line.frameWidth = 2;

    const QImage at96 = renderPageImage(page, 96);
    EXPECT_EQ(at96.size(), QSize(816, 1056));
    // A frame of 2 at 96 dpi fills rows 124 and 125 from x 248 through 648, just below the line's
    // top.
    EXPECT_EQ(inkBounds(at96), QRect(248, 124, 401, 2));

    const QImage at192 = renderPageImage(page, 192);
    // At 192 dpi every number doubles: 248 to 496, 124 to 248, 401 to 802 and the frame of 2 to 4
    // rows.
    EXPECT_EQ(inkBounds(at192), QRect(496, 248, 802, 4));
}

TEST(ReportDrawing, VerticalLineRunsDownFromItsTop)
{
    Report report;
    ReportPage& page = report.pages.add();
    ReportLine& line = page.addLine();
    line.setBounds(300, 100, 0, 50);
    line.frameWidth = 1;
    // A vertical line of frame width 1 is one pixel wide and runs 50 rows down from y 100.
    EXPECT_EQ(inkBounds(renderPageImage(page, 96)), QRect(300, 100, 1, 50));
}

TEST(ReportDrawing, TextStaysInsideItsBoundsAndBreaksAtCrLf)
{
    Report report;
    ReportPage& page = report.pages.add();
    const QRect one(100, 100, 300, 40);
    const QRect two(100, 300, 300, 60);
    AddText(page, one, QStringLiteral("Pay To The"), 10);
    AddText(page, two, QStringLiteral("My bank\r\n123 Bank Road"), 10);
    const QImage image = renderPageImage(page, 96);

    // Each search area reaches 20 px beyond its memo, so ink that spilled out would be found and
    // fail the contains checks.
    const QRect ink1 = inkBounds(image, one.adjusted(-20, -20, 20, 20));
    const QRect ink2 = inkBounds(image, two.adjusted(-20, -20, 20, 20));
    ASSERT_FALSE(ink1.isNull());
    ASSERT_FALSE(ink2.isNull());
    EXPECT_TRUE(one.contains(ink1)) << ink1.x() << "," << ink1.y();
    EXPECT_TRUE(two.contains(ink2));
    // The text starts at the view's top left corner.
    EXPECT_LE(ink1.left() - one.left(), 3);
    // The slack allows 3 px to the left and 6 px down before the first ink.
    EXPECT_LE(ink1.top() - one.top(), 6);
    // Two lines stand taller than one.
    EXPECT_GT(ink2.height(), ink1.height() + 10);
    // Nothing anywhere else on the page.
    EXPECT_EQ(inkBounds(image).united(ink1).united(ink2), ink1.united(ink2));
}

TEST(ReportDrawing, TextLargerThanItsViewIsCutAtTheBounds)
{
    Report report;
    ReportPage& page = report.pages.add();
    const QRect box(100, 100, 60, 18);
    // Twenty W's at 10 pt are far wider than 60 px and a second line needs more than 18 px, so the
    // text overflows both ways.
    AddText(page, box, QStringLiteral("WWWWWWWWWWWWWWWWWWWW\r\nsecond line"), 10);
    const QImage image = renderPageImage(page, 96);
    const QRect ink = inkBounds(image);
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(box.contains(ink));
}

TEST(ReportDrawing, FontsKeepTheirPointSizeOnThePage)
{
    // A capital H of Times is about two thirds of the em high: at 72 points
    // (one inch) close to 64 pixels at 96 dpi, and twice that at 192 dpi.
    Report report;
    ReportPage& page = report.pages.add();
    AddText(page, QRect(100, 100, 400, 200), QStringLiteral("H"), 72);
    const int h96 = inkBounds(renderPageImage(page, 96)).height();
    const int h192 = inkBounds(renderPageImage(page, 192)).height();
    // Within 6 px of 64 at 96 dpi, and at 192 dpi within 3 px of twice what 96 dpi gave.
    EXPECT_NEAR(h96, 64, 6);
    EXPECT_NEAR(h192, 2 * h96, 3);
}

TEST(ReportDrawing, PictureIsStretchedToItsBounds)
{
    Report report;
    ReportPage& page = report.pages.add();
    // A 7×3 source has another shape than the 54×55 box, so a stretched picture fills the box on
    // both axes.
    QImage red(7, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    ReportPicture& pic = page.addPicture();
    pic.setBounds(200, 50, 54, 55);
    pic.picture = red;
    const QImage image = renderPageImage(page, 96);
    EXPECT_EQ(inkBounds(image), QRect(200, 50, 54, 55));
    // Pixel (226, 77) lies inside the box, 26 px right of its left edge and 27 px below its top.
    EXPECT_EQ(QColor(image.pixel(226, 77)), QColor(Qt::red));
}

TEST(ReportPictures, OnePictureIsDecodedOncePerPrintoutAndABadFileGivesNone)
{
    test::TempFolder folder;
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString good = folder.file(QStringLiteral("logo.png"));
    ASSERT_TRUE(img.save(good));
    // A GIF header followed by junk, which must decode to no image.
    const QString bad = folder.write(QStringLiteral("broken.gif"), "GIF89a not really");

    PictureCache cache;
    const QImage a = cache.load(good);
    const QImage b = cache.load(good);
    ASSERT_FALSE(a.isNull());
    // An equal cacheKey means the second load returned the same decoded image, not a new decode.
    EXPECT_EQ(a.cacheKey(), b.cacheKey());   // the same decoded pixels
    EXPECT_TRUE(cache.load(bad).isNull());
    // A path with no file behind it also gives a null image.
    EXPECT_TRUE(cache.load(folder.file(QStringLiteral("missing.png"))).isNull());
}

TEST(ReportPdf, WritesOneLetterPagePerReportPage)
{
    test::TempFolder folder;
    Report report;
    for (int i = 0; i < 3; ++i) {
        ReportPage& page = report.pages.add();
        AddText(page, QRect(100, 100, 200, 20), QStringLiteral("Page %1").arg(i + 1), 10);
    }
    const QString path = folder.file(QStringLiteral("out.pdf"));
    ASSERT_TRUE(renderReportPdf(report, path));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString pdf = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(pdf.startsWith(QStringLiteral("%PDF-")));
    // Counts page objects; the \b keeps /Type /Pages from counting as a page.
    EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), 3);
    // Letter is 612 x 792 points.
    EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+612(\\.0+)?\\s+792(\\.0+)?\\s*\\]"))), 3);
}

TEST(ReportPreview, ZoomScalesThePagesAndStaysInItsRange)
{
    Report report;
    report.pages.add();
    report.pages.add();
    ReportPreviewDialog preview(report);
    ReportPagesView* view = preview.pagesView();
    const QSize before = view->size();
    // One zoom step must make the view wider and taller.
    preview.zoomIn();
    EXPECT_GT(view->width(), before.width());
    EXPECT_GT(view->height(), before.height());
    // After forty zoom-outs the zoom must rest at its floor of 0.25 and go no lower.
    for (int i = 0; i < 40; ++i)
        preview.zoomOut();
    EXPECT_DOUBLE_EQ(view->zoom(), 0.25);
    // Two pages stack: the view is more than twice a page high.
    EXPECT_GT(view->height(), 2 * qRound(1056 * 0.25 * view->logicalDpiY() / 96.0));
}

TEST(ReportPreview, PrintAsksForAPrinterAndACancelPrintsNothing)
{
    auto& prompts = test::scripted();
    prompts.reset();
    Report report;
    report.pages.add();
    ReportPreviewDialog preview(report);
    // The scripted print dialog answers with a cancel.
    prompts.printDialogAnswers = {false};
    preview.print();
    // Only the print dialog was shown: no file prompt and no error followed.
    EXPECT_EQ(prompts.shown, QStringList{QStringLiteral("print dialog")});
    EXPECT_TRUE(prompts.errors.isEmpty());
}

namespace {

// Lets every file be printed to: the store's guard is not what these tests
// are about.
QString anyPrintFile(const QString&)
{
    return {};
}

} // namespace

TEST(ReportPrinting, PrintsEveryPageFromThePaperCornerWithOneCopy)
{
    test::TempFolder folder;
    Report report;
    report.printFileCheck = anyPrintFile;
    report.pages.add();
    // The second page is landscape, so the PDF must hold one portrait and one landscape media box.
    report.pages.add().setOrientation(QPageLayout::Landscape);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file(QStringLiteral("printed.pdf")));
    // Three copies are asked for; printReportOn must set the count back to one and switch the
    // printer to full-page mode.
    printer.setCopyCount(3);
    ASSERT_NO_THROW(printReportOn(report, printer, true));
    EXPECT_EQ(printer.copyCount(), 1);
    EXPECT_TRUE(printer.fullPage());

    QFile f(folder.file(QStringLiteral("printed.pdf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString pdf = QString::fromLatin1(f.readAll());
    EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), 2);
    EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+612(\\.0+)?\\s+792(\\.0+)?\\s*\\]"))), 1);
    EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+792(\\.0+)?\\s+612(\\.0+)?\\s*\\]"))), 1);
}

// A printer that cannot start (here, a PDF file in a folder that is not
// there) raises, the one way printing fails.
TEST(ReportPrinting, APrinterThatDoesNotStartRaises)
{
    test::TempFolder folder;
    Report report;
    report.printFileCheck = anyPrintFile;
    report.pages.add();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The subfolder is never made, so the PDF writer cannot open its output file.
    printer.setOutputFileName(folder.file(QStringLiteral("missing/printed.pdf")));
    try {
        printReportOn(report, printer, true);
        // Reaching this line means no exception was raised, which fails the case.
        FAIL() << "reported as printed";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), QString::fromLatin1(kPrinterNotStarted));
    }
}

// The preview's Print shows that failure once, as an error.
TEST(ReportPreview, APrinterThatDoesNotStartIsOneError)
{
    auto& prompts = test::scripted();
    prompts.reset();
    test::TempFolder folder;
    Report report;
    report.printFileCheck = anyPrintFile;
    report.pages.add();
    ReportPreviewDialog preview(report);
    prompts.printDialogAnswers = {true};
    // The scripted file prompt answers with a path in a folder that does not exist.
    prompts.printFileAnswers = {folder.file(QStringLiteral("missing/printed.pdf"))};
    // Clicks the button captioned Print, as a user would, so the whole Print path runs.
    for (QPushButton* button : preview.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Print"))
            button->click();
    EXPECT_EQ(prompts.shown, (QStringList{QStringLiteral("print dialog"),
                                          QStringLiteral("error: ") + QString::fromLatin1(kPrinterNotStarted)}));
}

namespace {

// In a child process where no file may grow beyond 2000 bytes: prints two
// pages of text to a PDF file. Exits 3 when the cut file is reported.
void printPdfWithFilesCutAt2000Bytes(const QString& file)
{
    // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    // Soft and hard limits both at 2000 bytes, so the child cannot raise them again.
    limit.rlim_cur = limit.rlim_max = 2000;
    setrlimit(RLIMIT_FSIZE, &limit);
    Report report;
    report.printFileCheck = anyPrintFile;
    AddText(report.pages.add(), QRect(96, 96, 600, 40), QStringLiteral("Pay to the order of Jane Doe"), 12);
    AddText(report.pages.add(), QRect(96, 96, 600, 40), QStringLiteral("One Hundred and 00/100"), 12);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    try {
        printReportOn(report, printer, true);
    } catch (const AppError&) {
        // std::_Exit ends the child at once, skipping all teardown, so only the exit code carries
        // the result out.
        std::_Exit(3);
    }
    std::_Exit(0);
}

} // namespace

// Printing to a PDF file on a full disk: the cut file is reported, not
// passed off as printed, and not left behind.
TEST(ReportPrinting, APdfFileCutShortByAFullDiskIsReportedAndRemoved)
{
    test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("printed.pdf"));
    // EXPECT_EXIT runs the function in a child process, so the file-size limit never touches the
    // test runner; the empty pattern accepts any output.
    EXPECT_EXIT(printPdfWithFilesCutAt2000Bytes(file), ::testing::ExitedWithCode(3), "");
    // After the failure the cut PDF must be gone from the folder.
    EXPECT_FALSE(QFile::exists(file));
}
