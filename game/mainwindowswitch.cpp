// The game hub's screen switching and the screens' signals.
#include "mainwindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWidget>

#include "mainwindowform.h"
#include "mainwindowproceedabstract.h"
#include "screenswitch.h"

namespace {
// Written to m_requestedStateId of whichever controller is current, so the number has to mean the
// same state in each of them.
constexpr int STATE_SHOW_ERROR = 3;
} // namespace

void MainWindow::showNewWindow(ProceedId id)
{
    // A request within the switch delay replaces the earlier one.
    pendingWindow = id;
    // Nothing is switched yet. Starting a running timer begins its delay anew: a level request
    // followed by a main screen request before it expires shows the main screen alone.
    showWindowTimer.start();
}

void MainWindow::onTimerShowNewWindow()
{
    // Main ticks stay stopped until the switch is done, so none of them works on a half-changed
    // screen.
    mainTimer.stop();
    windowMutex.lock();
    // Copied because pendingWindow is back at -1 before the headset check needs the id.
    const int shown = pendingWindow;
    logger.Print("Отображение нового окна #%i\n", shown);
    // An epoch of the screen left would be completed with the samples of a later visit.
    if (currentController)
        currentController->dropStimulRecords();
    switch (shown) {
    case PROCEED_ID_GAME_MAIN: proceedGameMainWindow(); break;
    case PROCEED_ID_GAME_LEVEL: proceedGameLevelWindow(); break;
    default: break;
    }
    pendingWindow = -1;
    windowMutex.unlock();
    mainTimer.start();
    checkHeadsetAfterSwitch(shown);
}

void MainWindow::checkHeadsetAfterSwitch(int shownId)
{
    if (!currentController)
        return;
    // A headset that is not working ends the check here, before the electrodes are looked at.
    // ignoreElectrodeLoss does not silence this case, only the electrode one.
    if (!eegOk) {
        logger.Warning("При отображении нового окна #%i замечен отвал гарнитуры!\n", shownId);
        currentController->m_errorText = Utility::EEG_NOT_WORKING_STR;
        showDialog(Utility::EEG_NOT_WORKING_STR);
        currentController->m_requestedStateId = STATE_SHOW_ERROR;
        run.showResult(Utility::EEG_NOT_WORKING_STR);
        return;
    }
    if (!electrodeCheck.electrodesLost() || config.ignoreElectrodeLoss)
        return;
    const QString text = lostElectrodesText(electrodeCheck.lost());
    logger.Warning("При отображении нового окна #%i замечен отвал электродов:\n%s", shownId, qUtf8Printable(text));
    currentController->m_errorText = text;
    currentController->m_requestedStateId = STATE_SHOW_ERROR;
    run.showResult(text);
}

void MainWindow::connectRootSignals(QObject *root, bool on)
{
    ScreenSwitch::connectRootSignals(root, this, on);
}

MainWindowProceedAbstract *MainWindow::proceedSomeWindow(const QUrl &url, ProceedId id)
{
    // The order is level, rows, columns: level 2 with 3 rows and 4 columns gives {2, 3, 4}.
    // Another id gives an empty list.
    const QVariantList initArguments =
        id == PROCEED_ID_GAME_LEVEL ? QVariantList{currentLevel, level().rows, level().columns} : QVariantList{};
    // The root is passed as a getter, not a pointer, because setSource replaces the root object
    // and a pointer fetched earlier would still mean the old one.
    ScreenSwitch::showDocument(
        {url, initArguments}, [this] { return getRootQQuickItem(); },
        [this](const QUrl &source) { ui->quickWidget->setSource(source); },
        [this](QObject *root, bool on) { connectRootSignals(root, on); }, &logger);
    MainWindowProceedAbstract *proceed = nullptr;
    findProceedClass(proceed, id);
    return proceed;
}

void MainWindow::findProceedClass(MainWindowProceedAbstract *&proceed, ProceedId id) const
{
    proceed = ScreenSwitch::findProceed(controllers, id);
}

void MainWindow::onButtonClicked(int id)
{
    if (!currentController)
        return;
    logger.Print("Ручное нажатие кнопки #%i в окне #%i\n", id, currentController->m_windowId);
    currentController->onButtonClick(id);
}

void MainWindow::onKeyClicked(int key)
{
    if (!currentController)
        return;
    logger.Print("Ручной ввод #%i в окне #%i\n", key, currentController->m_windowId);
    // The game's screens take no keys: the base's keyPressEventRelease does nothing.
    currentController->keyPressEventRelease();
}

void MainWindow::onKeyReleased(int key)
{
    if (!currentController)
        return;
    logger.Print("Ручной ввод в окне #%i\n", currentController->m_windowId);
    // One release therefore writes two log lines, the second with the key's number.
    onKeyClicked(key);
}

bool MainWindow::eventFilter(QObject *object, QEvent *event)
{
    // The type is tested before the cast, which holds only for key events. With restSeconds at 7,
    // Space sets it to 1 and is swallowed; a second Space finds 1, fails the last condition and
    // goes on to the base filter.
    if (object == ui->quickWidget && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space && currentController
        && currentController->m_windowId == PROCEED_ID_GAME_LEVEL && run.restSeconds > 1) {
        logger.Print("Принудительный сброс таймера отдыха\n");
        run.restSeconds = 1;
        return true;
    }
    return QMainWindow::eventFilter(object, event);
}

void MainWindow::OnUpdateBatteryState(int percent)
{
    batteryLevel = percent;
}
