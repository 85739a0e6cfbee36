#include "platform/QtPrompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace penvora {

QWidget* QtPrompts::parent()
{
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                             : QApplication::activeWindow();
}

void QtPrompts::showMessage(const QString& text)
{
    QMessageBox::information(parent(), QApplication::applicationDisplayName(), text);
}

void QtPrompts::showError(const QString& text)
{
    QMessageBox::critical(parent(), QApplication::applicationDisplayName(), text);
}

bool QtPrompts::confirm(const QString& title, const QString& text)
{
    return QMessageBox::question(parent(), title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

QString QtPrompts::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent(), caption, dir, filter);
}

QString QtPrompts::saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent(), caption, dir, filter);
}

namespace {

QString runFileDialog(QWidget* parent, const Prompts::FileDialogSetup& setup, QFileDialog::AcceptMode mode)
{
    QFileDialog dlg(parent, setup.title, setup.folder, setup.filter);
    dlg.setAcceptMode(mode);
    dlg.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !setup.confirmOverwrite);
    if (!setup.fileName.isEmpty())
        dlg.selectFile(setup.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

} // namespace

QString QtPrompts::saveFile(const FileDialogSetup& setup)
{
    return runFileDialog(parent(), setup, QFileDialog::AcceptSave);
}

QString QtPrompts::openFile(const FileDialogSetup& setup)
{
    return runFileDialog(parent(), setup, QFileDialog::AcceptOpen);
}

bool QtPrompts::printDialog(QPrinter& printer)
{
    QPrintDialog dlg(&printer, parent());
    return dlg.exec() == QDialog::Accepted;
}

bool QtPrompts::launchUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace penvora
