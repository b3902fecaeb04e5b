// The EEG tab's connect and disconnect buttons on the real hub and settings window, against the
// headset simulator as a real process.
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "adminhubfixture.h"
#include "settingswindow.h"
#include "simulatorprocess.h"

class TestEegTabHeadset : public QObject
{
    Q_OBJECT
private slots:
    void connectAndDisconnect();
    void closedPort();
    void unsavedEditAsksFirst();
};

static QRegularExpression re(const char *pattern)
{
    return QRegularExpression(QString::fromUtf8(pattern));
}

// The hub with its own window factory, showing the settings window on the configuration.
struct HeadsetScene
{
    // A step that fails leaves the later pointers null and raises no test failure here. Each test
    // must therefore check ready() before it touches the hub, the window or a button.
    explicit HeadsetScene(quint16 headsetPort)
    {
        LoopbackConfig loopback;
        loopback.headsetPort = headsetPort;
        const ProgramConfig config = loopback.make();
        // The factory is put in place before start(), since the cast below yields null unless
        // show() produces a real SettingsWindow.
        f.windows = std::make_unique<AdminWindowFactory>();
        hub = f.start(&config);
        if (hub && f.show(AdminHub::SettingsWindowType))
            window = qobject_cast<SettingsWindow *>(hub->currentWindow());
        if (window) {
            connectButton = window->findChild<QPushButton *>(QStringLiteral("pushButtonConnectEEG"));
            disconnectButton = window->findChild<QPushButton *>(QStringLiteral("pushButtonDisconnectEEG"));
        }
    }
    // The buttons are looked up only through a valid window, which in turn needs a hub, so two
    // non-null buttons vouch for all four pointers.
    bool ready() const { return connectButton && disconnectButton; }
    // Connect enabled, disconnect disabled, or the other way round.
    bool connectOffered() const { return connectButton->isEnabled() && !disconnectButton->isEnabled(); }
    // Not the negation of connectOffered(): with both buttons disabled, both functions return
    // false.
    bool disconnectOffered() const { return !connectButton->isEnabled() && disconnectButton->isEnabled(); }

    // Declared first and so destroyed last; the members below are plain pointers that delete
    // nothing.
    AdminHubFixture f;
    MainWindow *hub = nullptr;
    SettingsWindow *window = nullptr;
    QPushButton *connectButton = nullptr;
    QPushButton *disconnectButton = nullptr;
};

void TestEegTabHeadset::connectAndDisconnect()
{
    // The simulator must run before the scene is built, because its port goes into the
    // configuration. Being declared first, it also outlives the scene, so the hub is torn down
    // with the headset still there.
    SimulatorProcess headset(QStringLiteral("headsetsim.py"));
    QVERIFY(headset.start());
    HeadsetScene scene(headset.port());
    QVERIFY(scene.ready());
    QVERIFY(scene.connectOffered());
    scene.connectButton->click();
    QVERIFY(!headset.waitForLine(re("^START rate=500$"), 10000).isEmpty());
    QVERIFY(scene.hub->getEegDevice()->Started());
    QVERIFY(scene.disconnectOffered());
    QCOMPARE(scene.f.dialogs->calls, QStringList());
    // The settings window follows the headset: calibration and signals can be opened.
    QVERIFY(scene.window->findChild<QPushButton *>(QStringLiteral("pushButtonCalibration"))->isEnabled());

    scene.disconnectButton->click();
    // Either line counts as the end of the session, so the test does not depend on which of the
    // two the simulator prints first.
    QVERIFY(!headset.waitForLine(re("^(STOP|DISCONNECTED)$"), 5000).isEmpty());
    QVERIFY(!scene.hub->getEegDevice()->Started());
    QVERIFY(scene.connectOffered());
    QVERIFY(!scene.window->findChild<QPushButton *>(QStringLiteral("pushButtonCalibration"))->isEnabled());
}

void TestEegTabHeadset::closedPort()
{
    // Port 1 on loopback: nothing listens.
    HeadsetScene scene(1);
    QVERIFY(scene.ready());
    scene.connectButton->click();
    // The whole list is compared: a failed connection must show exactly one box.
    QCOMPARE(scene.f.dialogs->calls,
             QStringList{"warning(Внимание|Не могу подключиться к ЭЭГ устройству!)"});
    QVERIFY(!scene.hub->getEegDevice()->Started());
    // After the failure the buttons are back at their starting state, so another attempt is
    // possible.
    QVERIFY(scene.connectOffered());
}

void TestEegTabHeadset::unsavedEditAsksFirst()
{
    SimulatorProcess headset(QStringLiteral("headsetsim.py"));
    QVERIFY(headset.start());
    HeadsetScene scene(headset.port());
    QVERIFY(scene.ready());
    // Calling the slot directly makes the window's configuration differ from the stored one, which
    // is what triggers the question.
    scene.window->on_lineEditRespLogin_textChanged(QStringLiteral("someone else"));
    const QString question = QStringLiteral(
        "question(Внимание|В конфигурацию были внесены изменения, для корректной работы необходимо сохранить "
        "изменения до выполнения текущего действия.\nСохранить конфигурацию или отменить действие?)");

    // Cancel: nothing saved, nothing connected.
    scene.f.dialogs->answers = {QMessageBox::Cancel};
    scene.connectButton->click();
    QCOMPARE(scene.f.dialogs->calls, QStringList{question});
    // The file is read afresh from disk and the hub's copy is checked separately, since either one
    // could have taken the new login despite the Cancel.
    ProgramConfig stored;
    QVERIFY(stored.readFile(scene.f.path(QStringLiteral("config.cfg"))));
    QCOMPARE(stored.login, LoopbackConfig().login);
    QCOMPARE(scene.hub->getConfig()->login, LoopbackConfig().login);
    QVERIFY(scene.connectOffered());
    QVERIFY(!scene.hub->getEegDevice()->Started());

    // Yes: saved first, then connected.
    scene.f.dialogs->calls.clear();
    scene.f.dialogs->answers = {QMessageBox::Yes};
    scene.connectButton->click();
    // The new login must be in the hub's configuration as soon as click() returns, before the wait
    // for the headset.
    QCOMPARE(scene.hub->getConfig()->login, QStringLiteral("someone else"));
    QVERIFY(!headset.waitForLine(re("^START rate=500$"), 10000).isEmpty());
    QVERIFY(scene.disconnectOffered());
    // Nothing had reached the headset before the Yes.
    QCOMPARE(headset.linesMatching(re("^CONNECTED")).size(), 1);
}

QTEST_MAIN(TestEegTabHeadset)
#include "tst_eegtabheadset.moc"
