/*
 * Shows the product name, version and maker, with the maker's web address drawn as a label that
 * behaves like a link. An event filter on that label opens the address on a left-button release,
 * or on Return or Space while it has focus. The label takes keyboard focus so those keys can reach
 * it, and the "Web:" caption is its buddy.
 */
#include "app/AboutDialog.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "platform/ErrorBoundary.h"
#include "platform/Prompts.h"
#include "store/WebAddresses.h"
#include "widgets/FormMakers.h"

namespace penvora {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("helpFrm"));
    setWindowTitle(QStringLiteral("About Penvora"));
    setFixedSize(423, 209);

    QLabel* product = makeLabel(QStringLiteral("Label1"), QStringLiteral("Penvora."), QRect(32, 20, 360, 24), this);
    QFont title = product->font();
    title.setBold(true);
    title.setPixelSize(16);
    product->setFont(title);
    makeLabel(QStringLiteral("Label2"), QStringLiteral("Version 2.0.11"), QRect(32, 52, 360, 22), this);
    makeLabel(QStringLiteral("Label3"), QStringLiteral("Made by Penvora Software."), QRect(32, 80, 360, 22), this);
    QLabel* webCaption = makeLabel(QStringLiteral("Label4"), QStringLiteral("Web: "), QRect(32, 112, 40, 22), this);
    buildWebLink();
    // buildWebLink must run before setBuddy, since webLink_ stays null until then.
    webCaption->setBuddy(webLink_);

    closeButton_ = makeButton(QStringLiteral("Button2"), QStringLiteral("Close"), QRect(300, 160, 96, 30), this);
    connect(closeButton_, &QPushButton::clicked, this, &AboutDialog::accept);
    centreOnScreen(this);
}

// The address, drawn as a link; a click, Return or Space opens it.
void AboutDialog::buildWebLink()
{
    webLink_ = makeLabel(QStringLiteral("Label6"), QString::fromLatin1(web::kMakerHome), QRect(74, 110, 300, 24), this);
    QFont link(QStringLiteral("Book Antiqua"));
    link.setPixelSize(13);
    link.setUnderline(true);
    webLink_->setFont(link);
    QPalette blue = webLink_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    webLink_->setPalette(blue);
    webLink_->setCursor(Qt::PointingHandCursor);
    webLink_->setAccessibleName(QStringLiteral("Web"));
    // StrongFocus lets Tab and clicks give the label focus, which a plain label never takes;
    // without it the key branch of the filter could not fire.
    webLink_->setFocusPolicy(Qt::StrongFocus);
    webLink_->installEventFilter(this);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == webLink_) {
        // Only the left button's release counts; presses and other buttons pass on to the label.
        const bool click = event->type() == QEvent::MouseButtonRelease
                           && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        const bool key = event->type() == QEvent::KeyPress
                         && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return
                             || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space);
        if (click || key) {
            runGuarded([this] { openMakersPage(); });
            // Returning true consumes the event, so the label does not handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::openMakersPage()
{
    prompts().openUrl(QUrl(QString::fromLatin1(web::kMakerHome)));
}

} // namespace penvora
