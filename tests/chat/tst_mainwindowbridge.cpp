// The hub's QML bridge against a spy screen: argument order and types, the dialog's log-once rule,
// the results without a screen, the context properties and the translated record-table names.
// needs: serial (the hub writes the day log beside the tests)
#include <QQmlContext>
#include <QQuickWidget>
#include <QStringListModel>
#include <QtTest>

#include "hubfixture.h"

// Each test calls a group of the hub's bridge methods and compares the calls the spy screen
// recorded, or reads back what the hub put into the QML context or the log. startEmulated() brings
// the hub to its first screen and then empties the spy, so the recorded lists hold only what the
// test itself caused. They are mostly compared whole, which makes an extra, missing or reordered
// call a failure. The test without a screen starts the hub by itself, because its screen address
// has to be changed first.
class TestMainWindowBridge : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void argumentsKeepTheirOrderAndTypes();
    void dialogIsLoggedOncePerText();
    void answersComeFromTheScreen();
    void noScreenGivesTheDefaults();
    void contextProperties();
    void memoryGameTableNamesAreTranslated();
    void rootSignalsReachTheHub();

private:
    MainWindow *startEmulated(int language = 0);
    std::unique_ptr<HubFixture> m_fx;
};

void TestMainWindowBridge::init()
{
    m_fx = std::make_unique<HubFixture>();
}

void TestMainWindowBridge::cleanup()
{
    m_fx.reset();
}

// Gives null when the first screen does not appear. QVERIFY cannot be used here, as it returns
// without a value, so the callers check the pointer.
MainWindow *TestMainWindowBridge::startEmulated(int language)
{
    ProgramConfig c = LoopbackConfig().make();
    c.webServiceEmulation = 1;
    c.language = language;
    MainWindow *hub = m_fx->start(c, {"Tessaline", "-debugtab"});
    if (!m_fx->waitShown(1))
        return nullptr;
    // The start makes calls of its own, such as captions and dialogs, which would otherwise stand
    // in front of those under test.
    m_fx->clearSpy();
    return hub;
}

void TestMainWindowBridge::argumentsKeepTheirOrderAndTypes()
{
    MainWindow *hub = startEmulated();
    QVERIFY(hub);
    // Two different numbers, so swapped arguments would show in the record.
    hub->newsListScrollingTo(3, 1);
    hub->setButtonVisible(7, false);
    // The list becomes one call per id in the order given, 4 before 2, not sorted.
    hub->flashButtons({4, 2});
    hub->unFlashButtons({5});
    hub->showButton(6);
    hub->unFlashAllButtons();
    hub->unMarkAllBtns();
    hub->messagesListScrolling(true);
    hub->newsListScrolling(false);
    // The flag is not passed on: true and false call two different functions without arguments, so
    // both are tried.
    hub->changeWriteButtonState(true);
    hub->changeWriteButtonState(false);
    hub->showUnreadNotification(QStringLiteral("два"));
    hub->hideUnreadNotification();
    hub->onConnectionStateChanged(1);
    // The record carries the type each argument has on the QML side, so a flag arriving as a
    // number fails too. The extra brackets keep the commas of the list from splitting the macro's
    // arguments.
    QCOMPARE(m_fx->spyCalls(), (QStringList{
                                   "scrollingListToItem(number:3,number:1)",
                                   "setButtonVisible(number:7,boolean:false)",
                                   "flashBtn(number:4)",
                                   "flashBtn(number:2)",
                                   "unFlashBtn(number:5)",
                                   "showBtn(number:6)",
                                   "unFlashAllBtns()",
                                   "unMarkAllBtns()",
                                   "scrollingList(boolean:true)",
                                   "scrollingListByItem(boolean:false)",
                                   "setWriteButtonEnabled()",
                                   "setWriteButtonDisabled()",
                                   "showUnreadnotification(string:два)",
                                   "hideUnreadnotification()",
                                   "changeConnectionState(number:1)",
                               }));
}

void TestMainWindowBridge::dialogIsLoggedOncePerText()
{
    MainWindow *hub = startEmulated();
    QVERIFY(hub);
    // A dialog text is data, never a format.
    const QString text = QStringLiteral("текст %s%n");
    // The screen gets all three calls, but the log only two lines: the repeat is left out, and
    // hiding the dialog makes the same text count as new.
    hub->showDialog(text);
    hub->showDialog(text);
    hub->hideDialog();
    hub->showDialog(text);
    QCOMPARE(m_fx->spyCalls(), (QStringList{"showDialog(string:" + text + ")", "showDialog(string:" + text + ")",
                                            "hideDialog()", "showDialog(string:" + text + ")"}));
    const QString line = "Отображение диалога с текстом: '" + text + "'\n";
    QVERIFY(m_fx->waitLog("Скрытие диалога\n"));
    // Polled, because the last line may reach the log after the hide line. A third one would mean
    // that the repeat was logged.
    QTRY_COMPARE(m_fx->log().count(line), 2);
    const QString log = m_fx->log();
    const int first = log.indexOf(line);
    // Together with the count this places the hide line between the two, so the second line stems
    // from the call after hiding and not from the direct repeat.
    QVERIFY(first < log.indexOf("Скрытие диалога\n"));
    QVERIFY(log.indexOf("Скрытие диалога\n") < log.lastIndexOf(line));
}

void TestMainWindowBridge::answersComeFromTheScreen()
{
    MainWindow *hub = startEmulated();
    QVERIFY(hub);
    QQuickItem *root = hub->getRootQQuickItem();
    // These properties set what the spy answers. Both values are tried, so a hub that gave a fixed
    // answer would fail one of the halves.
    root->setProperty("dialogShown", false);
    root->setProperty("cellsEnabled", true);
    QVERIFY(!hub->dialogIsDisplayed());
    QVERIFY(hub->buttonIsEnabled(4));
    root->setProperty("dialogShown", true);
    root->setProperty("cellsEnabled", false);
    QVERIFY(hub->dialogIsDisplayed());
    QVERIFY(!hub->buttonIsEnabled(4));
    // The hub asks the screen each time and passes the id on; an answer kept from the first call
    // would leave only one entry.
    QCOMPARE(m_fx->spyCalls("buttonIsEnabled"), (QStringList{"buttonIsEnabled(number:4)", "buttonIsEnabled(number:4)"}));
}

// The screen address is set before the start, since the first screen is already loaded from it.
void TestMainWindowBridge::noScreenGivesTheDefaults()
{
    // Every document fails to load: the screens are empty, the controllers still run.
    MainWindow::setScreenBase(QUrl::fromLocalFile(m_fx->path("missing") + QLatin1Char('/')));
    ProgramConfig c = LoopbackConfig().make();
    c.webServiceEmulation = 1;
    MainWindow *hub = m_fx->start(c, {"Tessaline", "-debugtab"});
    // Passes although nothing was loaded: a screen counts as shown here by its controller, not by
    // its QML root.
    QVERIFY(m_fx->waitShown(1));
    QVERIFY(!hub->getRootQQuickItem());
    QVERIFY(!hub->dialogIsDisplayed());
    // Nothing can be chosen on a screen that is not there.
    QVERIFY(!hub->buttonIsEnabled(0));
    // With no root to call, these must simply do nothing; reaching the checks below is part of the
    // test.
    hub->showDialog(QStringLiteral("x"));
    hub->flashButtons({1});
    hub->setMessagesShortList(nullptr);
    // The same state as an emulated log-in gives with a screen present, so the controller ran its
    // normal course.
    QCOMPARE(hub->currentProceed()->m_requestedStateId, 6);
    QVERIFY(m_fx->waitLog("***WARNING!!! Не загружен экран"));
}

void TestMainWindowBridge::contextProperties()
{
    MainWindow *hub = startEmulated();
    QVERIFY(hub);
    QQuickWidget *view = hub->findChild<QQuickWidget *>(QStringLiteral("quickWidget"));
    QVERIFY(view);
    // A context property does not own its object, so models on the stack will do.
    QStringListModel shortList(QStringList{"a"});
    QStringListModel history(QStringList{"b"});
    // A null model must not trigger the scrolling call on the screen, even with the flag set.
    hub->setMessagesShortList(nullptr);
    hub->setMessageForHistory(nullptr, true);
    QVERIFY(m_fx->spyCalls().isEmpty());
    hub->setMessagesShortList(&shortList);
    hub->setMessageForHistory(&history, true);
    // Compares addresses: QML has to see the very model passed in, not a copy.
    QCOMPARE(view->rootContext()->contextProperty("messages").value<QObject *>(), &shortList);
    QCOMPARE(view->rootContext()->contextProperty("messagesHist").value<QObject *>(), &history);
    // The chat keyboards' scrollList() takes no argument, the history's one: the spy has the latter.
    QCOMPARE(m_fx->spyCalls(), (QStringList{"scrollList(boolean:true)"}));
}

void TestMainWindowBridge::memoryGameTableNamesAreTranslated()
{
    // Has to precede the start, which loads the German file for language 4.
    m_fx->copyTranslations();
    MainWindow *hub = startEmulated(4);
    QVERIFY(hub);
    QQuickWidget *view = hub->findChild<QQuickWidget *>(QStringLiteral("quickWidget"));
    QStringListModel attempts(QStringList{"12"});
    // The second model is left out on purpose, to see that one missing table does not stop the
    // other or the texts.
    hub->setMemoryGameResult(&attempts, nullptr, QStringLiteral("Ergebnis"));
    QCOMPARE(view->rootContext()->contextProperty("attemps").value<QObject *>(), &attempts);
    // An invalid value means the property was never set, which differs from one that holds a null
    // object.
    QVERIFY(!view->rootContext()->contextProperty("times").isValid());
    QCOMPARE(m_fx->spyCalls(), (QStringList{"setResultText(string:Ergebnis)",
                                            "setTableNames(string:REKORDE NACH ZÜGEN,string:REKORDE NACH ZEIT)"}));
}

void TestMainWindowBridge::rootSignalsReachTheHub()
{
    MainWindow *hub = startEmulated();
    QVERIFY(hub);
    QQuickItem *root = hub->getRootQQuickItem();
    // Invoking a signal emits it, just as the QML screen would. The arguments go as int to match
    // its signature, hence the casts of the keys.
    QMetaObject::invokeMethod(root, "buttonClicked", Q_ARG(int, 0));
    QMetaObject::invokeMethod(root, "keyReleaseClicked", Q_ARG(int, int(Qt::Key_A)));
    QVERIFY(m_fx->waitLog("Ручное нажатие кнопки #0 в окне #1\n"));
    QVERIFY(m_fx->waitLog("Ручной ввод в окне #1\n"));
    // Pause opens the rest screen, except on the rest screen itself.
    QMetaObject::invokeMethod(root, "keyClicked", Q_ARG(int, int(Qt::Key_Pause)));
    QVERIFY(m_fx->waitLog("Ручное нажатие паузы в окне #1\n"));
    QVERIFY(m_fx->waitShown(18));
    // The root is fetched anew, because loading screen 18 replaced the one held above.
    QMetaObject::invokeMethod(hub->getRootQQuickItem(), "keyClicked", Q_ARG(int, int(Qt::Key_Pause)));
    QVERIFY(m_fx->waitLog("Ручное нажатие паузы в окне #18\n"));
    // Leaves time for an unwanted second load, so that the count of one below means something. The
    // key itself is still logged on the rest screen.
    QTest::qWait(300);
    QCOMPARE(m_fx->log().count("Отображение нового окна #18\n"), 1);
    // The old screen's signals no longer reach the hub once another is loaded.
    QCOMPARE(hub->currentProceed()->m_windowId, 18);
}

QTEST_MAIN(TestMainWindowBridge)
#include "tst_mainwindowbridge.moc"
