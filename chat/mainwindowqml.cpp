// The QML bridge of the chat hub: every call into the shown screen goes through one function.
#include "mainwindow.h"
#include "qmlrootcall.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWidget>
#include <QStringListModel>

#include "mainwindowform.h"

QQuickItem *MainWindow::getRootQQuickItem()
{
    // Null while the form is not built or the view has no root object, so callers have to allow
    // for it.
    return ui && ui->quickWidget ? ui->quickWidget->rootObject() : nullptr;
}

QVariant MainWindow::callRoot(const char *function, const QVariantList &arguments)
{
    return callQmlRoot(getRootQQuickItem(), function, arguments);
}

void MainWindow::callRootEach(const char *function, const QList<int> &ids)
{
    // Makes one QML call per id, in list order; an empty list makes none.
    for (int id : ids)
        callRoot(function, {id});
}

void MainWindow::showDialog(QString text)
{
    // Only the log line depends on a change: the same text shown three times in a row is logged
    // once, yet the QML call below is made each time.
    if (m_dialogHidden || text != m_lastDialogText) {
        m_dialogHidden = false;
        m_lastDialogText = text;
        m_logger.Print("Отображение диалога с текстом: '%s'\n", qUtf8Printable(text));
    }
    callRoot("showDialog", {text});
}

void MainWindow::hideDialog()
{
    // Resetting both fields makes the next showDialog write its log line even when the text is the
    // same as before.
    m_dialogHidden = true;
    m_lastDialogText.clear();
    m_logger.Print("Скрытие диалога\n");
    callRoot("hideDialog");
}

bool MainWindow::dialogIsDisplayed()
{
    return callRoot("dialogIsDisplayed").toBool();
}

bool MainWindow::buttonIsEnabled(int id)
{
    // Without a screen nothing can be chosen.
    return callRoot("buttonIsEnabled", {id}).toBool();
}

void MainWindow::showButton(int id) { callRoot("showBtn", {id}); }
void MainWindow::flashButtons(QList<int> ids) { callRootEach("flashBtn", ids); }
void MainWindow::unFlashButtons(QList<int> ids) { callRootEach("unFlashBtn", ids); }
void MainWindow::unFlashAllButtons() { callRoot("unFlashAllBtns"); }
void MainWindow::unMarkAllBtns() { callRoot("unMarkAllBtns"); }
void MainWindow::setButtonVisible(int id, bool visible) { callRoot("setButtonVisible", {id, visible}); }
void MainWindow::messagesListScrolling(bool up) { callRoot("scrollingList", {up}); }
void MainWindow::newsListScrolling(bool up) { callRoot("scrollingListByItem", {up}); }

void MainWindow::newsListScrollingTo(int index, int callEvent)
{
    callRoot("scrollingListToItem", {index, callEvent});
}

void MainWindow::changeWriteButtonState(bool enabled)
{
    // The state is chosen by the name of the QML function, which takes no argument; without a root
    // object nothing is called.
    QQuickItem *root = getRootQQuickItem();
    if (root)
        QMetaObject::invokeMethod(root, enabled ? "setWriteButtonEnabled" : "setWriteButtonDisabled");
}

void MainWindow::setMessagesShortList(QStringListModel *model)
{
    if (!model)
        return;
    // The model is put in place before the scroll call, so that the list scrolls over the new
    // messages. A null model leaves the old one shown.
    ui->quickWidget->rootContext()->setContextProperty(QStringLiteral("messages"), model);
    callRoot("scrollList");
}

void MainWindow::setMessageForHistory(QStringListModel *model, bool up)
{
    if (!model)
        return;
    // The history has a property name of its own, so setting it does not replace the model of the
    // short list.
    ui->quickWidget->rootContext()->setContextProperty(QStringLiteral("messagesHist"), model);
    callRoot("scrollList", {up});
}

void MainWindow::setMemoryGameResult(QStringListModel *attempts, QStringListModel *times, QString text)
{
    QQmlContext *context = ui->quickWidget->rootContext();
    // A null model leaves its property as it was, while the text and the table headings are still
    // set. QML finds the models by these exact names, so a changed spelling here has to be matched
    // there.
    if (attempts)
        context->setContextProperty(QStringLiteral("attemps"), attempts);
    if (times)
        context->setContextProperty(QStringLiteral("times"), times);
    callRoot("setResultText", {text});
    callRoot("setTableNames", {tr("РЕКОРДЫ ПО ХОДАМ"), tr("РЕКОРДЫ ПО ВРЕМЕНИ")});
}

void MainWindow::showUnreadNotification(QString text) { callRoot("showUnreadnotification", {text}); }
void MainWindow::hideUnreadNotification() { callRoot("hideUnreadnotification"); }

// While m_loginRetryPending is set, a reported 2 is stored and shown as 0; other values pass
// through unchanged.
void MainWindow::onConnectionStateChanged(int state)
{
    // Until the first log-in is made the service is not there for the user, whatever a check found.
    if (m_loginRetryPending && state == 2)
        state = 0;
    // Kept, so that the next screen shows the same state.
    m_connectionState = state;
    callRoot("changeConnectionState", {state});
}

// Contacts, history, news and browser screens.
QVariant MainWindow::callScreen(const char *function, const QVariantList &arguments)
{
    return callRoot(function, arguments);
}
