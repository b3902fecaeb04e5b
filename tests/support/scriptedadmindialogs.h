#pragma once

#include <QColor>
#include <QList>
#include <QStringList>

#include "admindialogs.h"

// The administration program's dialogs as a script: every call is recorded in order as
// "name(title|text...)" and answered from the queues below, front first; an empty queue answers
// as a cancel would (the default button, an empty name, an invalid colour, Rejected).
class ScriptedAdminDialogs : public AdminDialogs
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
    QString getText(QWidget *parent, const QString &title, const QString &label, const QString &text, bool *ok) override;
    QColor getColor(const QColor &initial, QWidget *parent, const QString &title) override;
    int exec(QDialog *dialog) override;

    QStringList calls;
    QList<QMessageBox::StandardButton> answers;  // question
    QStringList fileNames;                       // the three file and folder choosers
    QStringList texts;                           // getText; a null QString in the queue cancels
    QList<QColor> colors;                        // getColor
    QList<int> execResults;                      // exec; the dialog itself is not shown
    bool runDialogs = false;                     // exec runs the program's own dialogs for real
};
