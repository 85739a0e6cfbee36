/*
 * Carries out the prompts service with Qt's own dialogs: message boxes, file dialogs, the print
 * dialog and the desktop's URL handler. Every dialog gets its parent from dialogParent. saveFile
 * and openFile run a QFileDialog object so the proposed name and the overwrite question can be
 * set. openFileName and saveFileName use the static helpers instead.
 */
#include "platform/QtPrompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace penvora {

QWidget* QtPrompts::dialogParent()
{
    // An open modal dialog is chosen before the active window, so the new box stacks over that
    // dialog. With neither, the parent is null.
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                             : QApplication::activeWindow();
}

namespace {

// Messages quote payees, account names and file names as they are: a text
// such as "<b>Smith & Jones</b>" is shown as typed, never read as markup.
int showPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                     QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    // Without this, QMessageBox's automatic detection would take text that looks like rich text as
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return box.exec();
}

} // namespace

void QtPrompts::showMessage(const QString& text)
{
    showPlainMessage(dialogParent(), QMessageBox::Information, QApplication::applicationDisplayName(), text,
                     QMessageBox::Ok, QMessageBox::Ok);
}

void QtPrompts::showError(const QString& text)
{
    showPlainMessage(dialogParent(), QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                     QMessageBox::Ok, QMessageBox::Ok);
}

bool QtPrompts::confirm(const QString& title, const QString& text)
{
    // No is the default button, so pressing Enter alone never confirms.
    return showPlainMessage(dialogParent(), QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::No)
           == QMessageBox::Yes;
}

QString QtPrompts::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(dialogParent(), caption, dir, filter);
}

QString QtPrompts::saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(dialogParent(), caption, dir, filter);
}

namespace {

QString runFileDialog(QWidget* parent, const Prompts::FileDialogSetup& setup, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, setup.title, setup.folder, setup.filter);
    dialog.setAcceptMode(mode);
    // ExistingFile limits the open dialog to files that already exist, while AnyFile lets the save
    // dialog name a new file.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !setup.confirmOverwrite);
    if (!setup.fileName.isEmpty())
        dialog.selectFile(setup.fileName);
    // A cancelled dialog, or one accepted with no file selected, returns the empty text that
    // callers read as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString QtPrompts::saveFile(const FileDialogSetup& setup)
{
    return runFileDialog(dialogParent(), setup, QFileDialog::AcceptSave);
}

QString QtPrompts::openFile(const FileDialogSetup& setup)
{
    return runFileDialog(dialogParent(), setup, QFileDialog::AcceptOpen);
}

bool QtPrompts::printDialog(QPrinter& printer)
{
    QPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrompts::launchUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace penvora
