// One walk through the whole program as a new user takes it, on a fresh
// program folder, through the real windows. With PENVORA_WALK_SHOTS naming a
// folder, every window met on the way is saved there as a PNG and every
// printout as a PDF, to be looked at.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "app/CheckPicture.h"
#include "app/MainFrm.h"
#include "design/LayoutSetupFrm.h"
#include "app/RegisterModel.h"
#include "platform/Report.h"
#include "platform/ReportPreview.h"
#include "print/PrintBulk.h"
#include "register/ModalDriver.h"
#include "register/NewMiscFrm.h"
#include "store/DataModule.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

using namespace penvora;
using namespace penvora::test;

namespace {

// The answers a user gives on the walk. Reports go to the real preview, and
// "printers" are PDF files in the program folder.
class WalkPrompts : public ScriptedPrompts {
public:
    QStringList pdfs;        // every printout, in order
    QString pdfFolder;
    // The texts of the last report shown, with where they stand on page 1.
    QList<std::pair<QString, QRect>> lastTexts;

    bool PrintDialog(QPrinter& printer) override
    {
        shown << QStringLiteral("print dialog");
        const QString file = pdfFolder + QStringLiteral("/print-%1.pdf").arg(pdfs.size() + 1);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        pdfs << file;
        return true;
    }
    void ShowReport(TfrReport& report) override
    {
        ScriptedPrompts::ShowReport(report);
        lastTexts.clear();
        if (report.Pages.Count() > 0)
            for (int v = 0; v < report.Pages[0].Count(); ++v)
                if (auto* memo = dynamic_cast<const TfrMemoView*>(&report.Pages[0].Object(v)))
                    lastTexts << std::pair{memo->Text(), memo->Bounds()};
        TfrPreviewForm preview(report, QApplication::activeWindow());
        preview.exec();
    }
    void PrintReport(TfrReport& report, QPrinter& printer) override
    {
        ScriptedPrompts::PrintReport(report, printer);
        if (!PrintReportOn(report, printer, true))
            ShowError(QStringLiteral("The printer could not be started."));
    }
};

int pdfPageCount(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    const QString text = QString::fromLatin1(f.readAll());
    int n = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

QPushButton* buttonCaptioned(QWidget* w, const QString& caption)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

class Walk : public ::testing::Test {
protected:
    Walk() : clock(QDateTime(QDate(2026, 3, 20), QTime(10, 15)))
    {
        shots = qEnvironmentVariable("PENVORA_WALK_SHOTS");
        if (!shots.isEmpty())
            QDir().mkpath(shots);
        saved = &prompts();
        walk.pdfFolder = folder.path();
        setPrompts(&walk);
    }
    ~Walk() override
    {
        frm.reset();
        SetDataModule1(nullptr);
        setPrompts(saved);
    }

    // A window as the user sees it at this step.
    void shot(QWidget* w, const QString& name)
    {
        if (shots.isEmpty() || !w)
            return;
        w->grab().save(QStringLiteral("%1/%2-%3.png").arg(shots).arg(++shotNo, 2, 10, QLatin1Char('0')).arg(name));
    }
    // The last printout, kept beside the screenshots.
    void keepPdf(const QString& name)
    {
        if (!shots.isEmpty() && !walk.pdfs.isEmpty())
            QFile::copy(walk.pdfs.last(), QStringLiteral("%1/%2.pdf").arg(shots, name));
    }

    // Chooses a menu item; its work runs from the event loop.
    void choose(const char* item)
    {
        QAction* a = frm->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
        QApplication::processEvents();
    }
    QPushButton* mainButton(const char* name) { return frm->findChild<QPushButton*>(QString::fromLatin1(name)); }
    int registerRows() const { return frm->Model()->rowCount(); }
    void tickRow(int row) { frm->DBGrid1CellClick(frm->Model()->index(row, RegisterModel::Select)); }

    // Start-up on the folder: the settings file beside the program, the data
    // module, then the main window.
    void start()
    {
        QFile::copy(QStringLiteral(PENVORA_RESOURCES "/settings.xml"), folder.file(QStringLiteral("settings.xml")));
        QFile::setPermissions(folder.file(QStringLiteral("settings.xml")), QFile::ReadOwner | QFile::WriteOwner);
        dm = std::make_unique<TDataModule1>(folder.path());
        SetDataModule1(dm.get());
        dm->DataModuleCreate();
        frm = std::make_unique<TmainFrm>(*dm);
        frm->show();
        frm->ShowEveryone();
        ASSERT_TRUE(QFile::exists(folder.file(QStringLiteral("Default.db"))));
        EXPECT_EQ(frm->windowTitle(),
                  QStringLiteral("Penvora, Current account:Default, Database Directory:") + folder.path());
        EXPECT_EQ(registerRows(), 0);
        shot(frm.get(), QStringLiteral("start"));
    }

    void writeCheck(const QString& payee, const QString& amount, const QString& memo)
    {
        OnModal<TNewMiscFrm> entry([&](TNewMiscFrm* f) {
            f->CmbPay->setEditText(payee);
            f->EdtAmount->setText(amount);
            f->EdtMemo->setText(memo);
            shot(f, QStringLiteral("new-check"));
            f->BtnSave->click();
        });
        mainButton("btnNew")->click();
        EXPECT_EQ(entry.seen, 1);
    }

    void writeThreeChecks()
    {
        writeCheck(QStringLiteral("City Water"), QStringLiteral("45.10"), QStringLiteral("March"));
        writeCheck(QStringLiteral("Green Grocers"), QStringLiteral("1234.56"), QStringLiteral("Catering"));
        writeCheck(QStringLiteral("Dr. Alvarez"), QStringLiteral("80"), QStringLiteral("Visit"));
        ASSERT_EQ(registerRows(), 3);
        EXPECT_EQ(scripted().messages.count(QStringLiteral("The database is saved!")), 3);
        shot(frm.get(), QStringLiteral("three-checks"));
    }

    // Ticks every check and prints them through the preview to a PDF.
    void printChecks(const QString& name)
    {
        mainButton("btnSelectAll")->click();
        const int before = walk.pdfs.size();
        OnModal<TfrPreviewForm> preview([&](TfrPreviewForm* p) {
            shot(p, QStringLiteral("preview"));
            buttonCaptioned(p, QStringLiteral("Print"))->click();
            p->reject();
        });
        mainButton("btnPrint")->click();
        EXPECT_EQ(preview.seen, 1);
        ASSERT_EQ(walk.pdfs.size(), before + 1);
        EXPECT_EQ(pdfPageCount(walk.pdfs.last()), 1);   // three checks to a page
        keepPdf(name);
    }

    void printBlankChecks()
    {
        const QString numberBefore = dm->CurCheckNo;
        OnModal<TprintbulkForm> bulk([&](TprintbulkForm* f) {
            f->seCopies->setValue(1);
            shot(f, QStringLiteral("blank-checks"));
            f->Button2->click();
            f->reject();
        });
        choose("MenuItem13");
        EXPECT_EQ(bulk.seen, 1);
        ASSERT_FALSE(walk.pdfs.isEmpty());
        EXPECT_EQ(pdfPageCount(walk.pdfs.last()), 1);
        keepPdf(QStringLiteral("blank-checks"));
    }

    QRect printedAt(const QString& text) const
    {
        for (const auto& [t, r] : walk.lastTexts)
            if (t == text)
                return r;
        return {};
    }

    // Drags the payee 0.4 inch right and 0.1 inch up in the layout
    // designer, saves, and sees it move on the check picture and on paper.
    void movePayeeInTheLayout()
    {
        const QRect printedBefore = printedAt(QStringLiteral("Dr. Alvarez"));
        ASSERT_TRUE(printedBefore.isValid());
        const QPoint shownBefore = frm->CheckPicture()->Control(19)->pos();
        OnModal<TLayoutSetupFrm> designer([&](TLayoutSetupFrm* f) {
            QWidget* payee = f->Item(19);
            const QPoint grab(3, 1);
            QTest::mousePress(payee, Qt::LeftButton, {}, grab);
            QTest::mouseMove(payee, grab + QPoint(44, -11));
            QTest::mouseRelease(payee, Qt::LeftButton, {}, grab);
            shot(f, QStringLiteral("layout-designer"));
            f->btnSave->click();
            f->btnClose->click();
        });
        choose("MLayoutSetup");
        EXPECT_EQ(designer.seen, 1);
        // Stored in inches and placed again, truncated: within a pixel.
        const QPoint moved = frm->CheckPicture()->Control(19)->pos() - shownBefore;
        EXPECT_NEAR(moved.x(), 44, 1);
        EXPECT_NEAR(moved.y(), -11, 1);
        shot(frm.get(), QStringLiteral("payee-moved"));

        printChecks(QStringLiteral("checks-payee-moved"));
        const QRect printedAfter = printedAt(QStringLiteral("Dr. Alvarez"));
        // The same inches in report units (96 per inch, scaled).
        EXPECT_NEAR(printedAfter.left() - printedBefore.left(), 0.4 * 96 * 0.945, 1.5);
        EXPECT_NEAR(printedAfter.top() - printedBefore.top(), -0.1 * 96 * 0.9559, 1.5);
    }

    FixedClock clock;
    TempFolder folder;
    WalkPrompts walk;
    Prompts* saved = nullptr;
    QString shots;
    int shotNo = 0;
    std::unique_ptr<TDataModule1> dm;
    std::unique_ptr<TmainFrm> frm;
};

} // namespace

TEST_F(Walk, ANewUserTakesThePenvoraTour)
{
    start();
    writeThreeChecks();
    printChecks(QStringLiteral("checks"));
    printBlankChecks();
    movePayeeInTheLayout();
}
