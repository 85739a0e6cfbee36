/*
 * A fixed-size about dialog whose web label acts as a link. The label gets a blue underlined font,
 * a hand cursor and strong focus. The dialog filters the label's events, so a left-button release,
 * or Return or Space while it has focus, opens the maker's home address through the prompts
 * service. Close accepts the dialog.
 */
#include "register/HelpFrm.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "platform/ErrorBoundary.h"
#include "platform/FormWidgets.h"
#include "platform/Prompts.h"

namespace penvora {

ThelpFrm::ThelpFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("helpFrm"));
    setWindowTitle(QStringLiteral("About Penvora"));
    setFixedSize(423, 209);

    Label1 = MakeLabel(QStringLiteral("Label1"), QStringLiteral("Penvora."), QRect(32, 20, 360, 24), this);
    QFont title = Label1->font();
    title.setBold(true);
    title.setPixelSize(16);
    Label1->setFont(title);
    Label2 = MakeLabel(QStringLiteral("Label2"), QStringLiteral("Version 2.0.11"), QRect(32, 52, 360, 22), this);
    Label3 = MakeLabel(QStringLiteral("Label3"), QStringLiteral("Made by Penvora Software."), QRect(32, 80, 360, 22),
                       this);
    Label4 = MakeLabel(QStringLiteral("Label4"), QStringLiteral("Web: "), QRect(32, 112, 40, 22), this);
    Label6 = MakeLabel(QStringLiteral("Label6"), QString::fromLatin1(kMakerHomeUrl), QRect(74, 110, 300, 24), this);
    QFont link(QStringLiteral("Book Antiqua"));
    link.setPixelSize(13);
    link.setUnderline(true);
    Label6->setFont(link);
    QPalette p = Label6->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    Label6->setPalette(p);
    Label6->setCursor(Qt::PointingHandCursor);
    Label6->setAccessibleName(QStringLiteral("Web"));
    // Strong focus lets Tab reach the label, which the key test in eventFilter depends on.
    Label6->setFocusPolicy(Qt::StrongFocus);
    // Without this filter the label would ignore both clicks and keys, since a plain label has no
    // click handling.
    Label6->installEventFilter(this);
    Label4->setBuddy(Label6);

    Button2 = MakeButton(QStringLiteral("Button2"), QStringLiteral("Close"), QRect(300, 160, 96, 30), this);
    connect(Button2, &QPushButton::clicked, this, &ThelpFrm::Button2Click);
    CentreOnScreen(this);
}

bool ThelpFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label6) {
        const bool click = event->type() == QEvent::MouseButtonRelease
                           && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        const bool key = event->type() == QEvent::KeyPress
                         && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return
                             || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space);
        if (click || key) {
            Guarded([this] { Label6Click(); });
            // Returning true consumes the event, so the label never handles it; every other event
            // goes on to the base filter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ThelpFrm::Button2Click()
{
    accept();
}

void ThelpFrm::Label6Click()
{
    prompts().OpenUrl(QUrl(QString::fromLatin1(kMakerHomeUrl)));
}

} // namespace penvora
