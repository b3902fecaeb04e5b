/*
 * Passes each request to Qt's own modal dialogs, which block the caller in a nested event loop
 * until the user answers. Timers and other events keep running meanwhile, so the caller's state
 * can change before the call returns.
 */
#include "qtadmindialogs.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>

void QtAdminDialogs::warning(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

void QtAdminDialogs::information(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

QMessageBox::StandardButton QtAdminDialogs::question(QWidget *parent, const QString &title, const QString &text,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton defaultButton)
{
    return QMessageBox::question(parent, title, text, buttons, defaultButton);
}

// Cancelling gives an empty string, here and in the two file dialogs below, so callers test for
// that before using the path.
QString QtAdminDialogs::getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                        const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString QtAdminDialogs::getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                        const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString QtAdminDialogs::getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

// An empty result can mean a cancel or an accepted empty text; only ok tells them apart.
QString QtAdminDialogs::getText(QWidget *parent, const QString &title, const QString &label, const QString &text,
                                bool *ok)
{
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, ok);
}

// A cancelled dialog returns an invalid colour, not the initial one.
QColor QtAdminDialogs::getColor(const QColor &initial, QWidget *parent, const QString &title)
{
    // The schemes keep an alpha channel: the dialog offers it.
    return QColorDialog::getColor(initial, parent, title, QColorDialog::ShowAlphaChannel);
}

int QtAdminDialogs::exec(QDialog *dialog)
{
    // A null dialog counts as cancelled. The dialog is not deleted here and remains the caller's.
    return dialog ? dialog->exec() : int(QDialog::Rejected);
}
