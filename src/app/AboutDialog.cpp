#include "app/AboutDialog.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "platform/ErrorBoundary.h"
#include "widgets/FormMakers.h"
#include "platform/Prompts.h"
#include "store/WebAddresses.h"

namespace penvora {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("helpFrm"));
    setWindowTitle(QStringLiteral("About Penvora"));
    setFixedSize(423, 209);

    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("Penvora."), QRect(32, 20, 360, 24), this);
    QFont title = Label1->font();
    title.setBold(true);
    title.setPixelSize(16);
    Label1->setFont(title);
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("Version 2.0.11"), QRect(32, 52, 360, 22), this);
    Label3 = makeLabel(QStringLiteral("Label3"), QStringLiteral("Made by Penvora Software."), QRect(32, 80, 360, 22),
                       this);
    Label4 = makeLabel(QStringLiteral("Label4"), QStringLiteral("Web: "), QRect(32, 112, 40, 22), this);
    Label6 = makeLabel(QStringLiteral("Label6"), QString::fromLatin1(web::kMakerHome), QRect(74, 110, 300, 24), this);
    QFont link(QStringLiteral("Book Antiqua"));
    link.setPixelSize(13);
    link.setUnderline(true);
    Label6->setFont(link);
    QPalette p = Label6->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    Label6->setPalette(p);
    Label6->setCursor(Qt::PointingHandCursor);
    Label6->setAccessibleName(QStringLiteral("Web"));
    Label6->setFocusPolicy(Qt::StrongFocus);
    Label6->installEventFilter(this);
    Label4->setBuddy(Label6);

    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("Close"), QRect(300, 160, 96, 30), this);
    connect(Button2, &QPushButton::clicked, this, &AboutDialog::Button2Click);
    centreOnScreen(this);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label6) {
        const bool click = event->type() == QEvent::MouseButtonRelease
                           && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        const bool key = event->type() == QEvent::KeyPress
                         && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return
                             || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space);
        if (click || key) {
            runGuarded([this] { Label6Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::Button2Click()
{
    accept();
}

void AboutDialog::Label6Click()
{
    prompts().openUrl(QUrl(QString::fromLatin1(web::kMakerHome)));
}

} // namespace penvora
