/*
 * Declares the implementation of the AdminDialogs interface that puts questions to a real user.
 * SettingsWindow reaches its dialogs through the hub as an AdminDialogs pointer, so it depends on
 * these signatures and results and not on this class.
 */
#pragma once

#include "admindialogs.h"

// The dialogs as the user sees them: the toolkit's boxes and choosers, modal.
class QtAdminDialogs : public AdminDialogs
{
public:
    void warning(QWidget *parent, const QString &title, const QString &text) override;
    void information(QWidget *parent, const QString &title, const QString &text) override;
    QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) override;
    QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;
    // Callers test ok before they use the text: false means no answer was given.
    QString getText(QWidget *parent, const QString &title, const QString &label, const QString &text, bool *ok) override;
    QColor getColor(const QColor &initial, QWidget *parent, const QString &title) override;
    int exec(QDialog *dialog) override;
};
