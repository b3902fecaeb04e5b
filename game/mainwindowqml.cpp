// The game hub's calls into the shown screen.
#include "mainwindow.h"

#include <QQuickItem>
#include <QQuickWidget>

#include "eegsamples.h"
#include "mainwindowform.h"
#include "openglvsyncwidget.h"
#include "qmlrootcall.h"

QQuickItem *MainWindow::getRootQQuickItem()
{
    // Null without a form or quick widget, and also while the widget has no document loaded, so
    // whoever takes the root has to allow for that.
    return ui && ui->quickWidget ? ui->quickWidget->rootObject() : nullptr;
}

QVariant MainWindow::callRoot(const char *function, const QVariantList &arguments)
{
    return callQmlRoot(getRootQQuickItem(), function, arguments);
}

void MainWindow::showDialog(QString text)
{
    // Only the log depends on this test: showing "A" twice logs it once but calls the screen both
    // times, and after hideDialog the same "A" is logged again.
    if (dialogHidden || text != lastDialogText) {
        dialogHidden = false;
        lastDialogText = text;
        logger.Print("Отображение диалога с текстом: '%s'\n", qUtf8Printable(text));
    }
    callRoot("showDialog", {text});
}

void MainWindow::hideDialog()
{
    dialogHidden = true;
    lastDialogText.clear();
    logger.Print("Скрытие диалога\n");
    callRoot("hideDialog");
}

void MainWindow::showTextData(QString text)
{
    callRoot("showTextData", {text});
}

void MainWindow::showButton(int id) { callRoot("showBtn", {id}); }

void MainWindow::flashButtons(QList<int> ids)
{
    // One call per id, in list order; an empty list calls nothing, and nothing is unflashed first.
    for (int id : ids)
        callRoot("flashBtn", {id});
}

void MainWindow::unFlashAllButtons() { callRoot("unFlashAllBtns"); }
void MainWindow::unMarkAllBtns() { callRoot("unMarkAllBtns"); }

void MainWindow::waitVSync()
{
    if (ui && ui->openGLWidgetVsync)
        ui->openGLWidgetVsync->waitVSync();
}

QString MainWindow::lostElectrodesText(const QList<int> &lost)
{
    return EegSamples::lostElectrodesText(tr("Следующие контакты отошли: "), lost);
}
