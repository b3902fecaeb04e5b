#include "scriptedadmindialogs.h"

#include <QDialog>

namespace {

template <class T>
T takeOr(QList<T> &queue, const T &fallback)
{
    return queue.isEmpty() ? fallback : queue.takeFirst();
}

QString call(const char *name, const QStringList &parts)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + parts.join(QLatin1Char('|')) + QLatin1Char(')');
}

} // namespace

void ScriptedAdminDialogs::warning(QWidget *, const QString &title, const QString &text)
{
    calls << call("warning", {title, text});
}

void ScriptedAdminDialogs::information(QWidget *, const QString &title, const QString &text)
{
    calls << call("information", {title, text});
}

QMessageBox::StandardButton ScriptedAdminDialogs::question(QWidget *, const QString &title, const QString &text,
                                                           QMessageBox::StandardButtons,
                                                           QMessageBox::StandardButton defaultButton)
{
    calls << call("question", {title, text});
    return takeOr(answers, defaultButton);
}

QString ScriptedAdminDialogs::getOpenFileName(QWidget *, const QString &caption, const QString &dir,
                                              const QString &filter)
{
    calls << call("getOpenFileName", {caption, dir, filter});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedAdminDialogs::getSaveFileName(QWidget *, const QString &caption, const QString &dir,
                                              const QString &filter)
{
    calls << call("getSaveFileName", {caption, dir, filter});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedAdminDialogs::getExistingDirectory(QWidget *, const QString &caption, const QString &dir)
{
    calls << call("getExistingDirectory", {caption, dir});
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedAdminDialogs::getText(QWidget *, const QString &title, const QString &label, const QString &text,
                                      bool *ok)
{
    calls << call("getText", {title, label, text});
    const QString answer = texts.isEmpty() ? QString() : texts.takeFirst();
    if (ok)
        *ok = !answer.isNull();
    return answer.isNull() ? text : answer;
}

QColor ScriptedAdminDialogs::getColor(const QColor &initial, QWidget *, const QString &title)
{
    calls << call("getColor", {initial.name(), title});
    return takeOr(colors, QColor());
}

int ScriptedAdminDialogs::exec(QDialog *dialog)
{
    calls << call("exec", {dialog ? dialog->objectName() : QString()});
    if (runDialogs && dialog)
        return dialog->exec();
    return takeOr(execResults, int(QDialog::Rejected));
}
