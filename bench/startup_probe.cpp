// A child process of startup_bench: starts one program and says when its
// first window has been painted, with its peak memory so far.
//
//   startup_probe penvora <program folder>   the program, as main starts it
//   startup_probe table <account file>       a minimal program: the same
//       rows (the register's first query) in a bare table model and view
//
// It prints "painted <peak KiB>" and ends at once, so what is measured is
// the way to the first painted window and nothing after it.

#include <sys/resource.h>

#include <QApplication>
#include <QLocale>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "register/Register.h"
#include "platform/ErrorBoundary.h"
#include "platform/MicrFont.h"
#include "platform/QtPrompts.h"
#include "store/AccountSession.h"
#include "store/ProgramLock.h"
#include "support/BigAccount.h"
#include "support/FloorModel.h"
#include "support/TypedRows.h"

using namespace penvora;

namespace {

// Reports right after the first paint of a view that shows rows.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QAbstractItemView* view) : view_(view) { view->viewport()->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !seen_ && view_->model() && view_->model()->rowCount() > 0) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                rusage ru{};
                getrusage(RUSAGE_SELF, &ru);
                std::printf("painted %ld\n", ru.ru_maxrss);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    QAbstractItemView* view_;
    bool seen_ = false;
};

int runProgram(int argc, char** argv, const QString& folder)
{
    // The program's own start: the same steps as its main().
    PenvoraApplication app(argc, argv);
    configureApplication();
    QtPrompts qtPrompts;
    setPrompts(&qtPrompts);
    registerMicrFont();
    AccountSession session(folder);
    ProgramLock lock;
    if (!runGuarded([&] { startAccount(session, lock); }))
        return 1;
    MainWindow window(session);
    FirstPaint watch(window.registerView());
    window.show();
    runGuarded([&] { window.reloadAccount(); });
    return app.exec();
}

int runTable(int argc, char** argv, const QString& file)
{
    QApplication app(argc, argv);
    bench::TypedRows rows;
    const QByteArray sql = registerSql(SortState()).toUtf8();
    const QByteArray from = bench::firstFilterText().toUtf8();
    rows.read(file.toUtf8().constData(), sql.constData(), from.constData());
    bench::FloorModel model(rows);
    QTableView view;
    view.setModel(&model);
    bench::likeTheRegister(view);
    FirstPaint watch(&view);
    view.resize(718, 220);
    view.show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_probe penvora <folder> | table <account file>\n");
        return 2;
    }
    const QString where = QString::fromLocal8Bit(argv[2]);
    if (std::strcmp(argv[1], "penvora") == 0)
        return runProgram(argc, argv, where);
    return runTable(argc, argv, where);
}
