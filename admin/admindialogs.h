#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

// Every modal question the administration program asks: boxes, questions, file, folder, text and
// colour choosers, and its own dialogs. The program's service opens the real ones (QtAdminDialogs);
// the tests script the answers, so no test waits on a window.
class AdminDialogs
{
public:
    virtual ~AdminDialogs() = default;

    // A box with one OK button.
    virtual void warning(QWidget *parent, const QString &title, const QString &text) = 0;
    virtual void information(QWidget *parent, const QString &title, const QString &text) = 0;
    // The button chosen; the default answer when the box is closed otherwise (Escape).
    virtual QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                                 QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) = 0;
    // Empty when cancelled.
    virtual QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter) = 0;
    virtual QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter) = 0;
    virtual QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir) = 0;
    // *ok false when cancelled (the text is then the one given).
    virtual QString getText(QWidget *parent, const QString &title, const QString &label, const QString &text,
                            bool *ok) = 0;
    // An invalid colour when cancelled.
    virtual QColor getColor(const QColor &initial, QWidget *parent, const QString &title) = 0;
    // The program's own dialogs: QDialog::Accepted or Rejected.
    virtual int exec(QDialog *dialog) = 0;
};
