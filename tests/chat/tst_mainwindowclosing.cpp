// Closing the chat program with texts not yet sent: the real hub and the real client against the
// web-service simulator, stopped while a message waits. Nothing typed is lost over the restart.
// needs: serial (the hub writes the day log beside the tests)
#include <QtTest>

#include "hubfixture.h"
#include "simulatorprocess.h"
#include "unfinishedtexts.h"

namespace {

const ConversationKey PERSON_8{ConversationKey::PERSON, 8};
const ConversationKey CHAT_101{ConversationKey::CHAT, 101};
const ConversationKey CHAT_8{ConversationKey::CHAT, 8};

} // namespace

class TestMainWindowClosing : public QObject
{
    Q_OBJECT
private slots:
    void unsentAndParkedTextsComeBack();
    void damagedFileIsKeptAside();

private:
    MainWindow *startLoggedIn(HubFixture &fx, const ProgramConfig &config)
    {
        MainWindow *hub = fx.start(config);
        if (!hub || !fx.waitShown(1))
            return nullptr;
        QElapsedTimer t;
        t.start();
        while (!hub->getWebserviceInstance()->isLoggedIn() && t.elapsed() < 8000)
            QTest::qWait(20);
        return hub->getWebserviceInstance()->isLoggedIn() ? hub : nullptr;
    }
};

void TestMainWindowClosing::unsentAndParkedTextsComeBack()
{
    SimulatorProcess sim(QStringLiteral("websim.py"));
    QVERIFY(sim.start());
    HubFixture fx;
    LoopbackConfig loopback;
    loopback.webServiceUrl = QStringLiteral("http://127.0.0.1:%1").arg(sim.port());
    const ProgramConfig config = loopback.make();
    MainWindow *hub = startLoggedIn(fx, config);
    QVERIFY(hub);

    hub->setInterruptedMessage(PERSON_8, QStringLiteral("ПОЗВОНИТЕ МНЕ"));
    sim.send(QStringLiteral("away"));
    QVERIFY(!sim.waitForLine(QRegularExpression(QStringLiteral("^DONE away"))).isEmpty());
    WebService::SendMessageStruct message;
    message.id = 101;
    message.text = QStringLiteral("ВОДЫ ПОЖАЛУЙСТА");
    message.type = ContactInfo::CONTACT_TYPE_CLOSED_CHAT;
    hub->getWebserviceInstance()->writeMessageInThread(message);

    // The window closes and the hub goes with the message still queued: no crash, and the log says
    // what became of it only once it is written.
    hub->close();
    fx.hub.reset();
    // The message went out as its length in every log line, never as its text.
    QVERIFY(fx.waitLog(QStringLiteral("message=(длина 15)")));
    QVERIFY(!fx.log().contains(QStringLiteral("ВОДЫ")));
    QVERIFY(!fx.log().contains(QString::fromLatin1(WebService::formValue(message.text))));
    const QString file = UnfinishedTexts::filePath(fx.path(), 42);
    QVERIFY2(QFile::exists(file), qPrintable(file));
    QVERIFY2(fx.waitLog(QStringLiteral("Сообщение для chat 101 не отправлено до закрытия, оно сохранено для повторной "
                                       "отправки (длина текста 15)")),
             qPrintable(fx.log().right(2000)));

    // The next start gives each recipient its own text back, and no other conversation any.
    sim.send(QStringLiteral("back"));
    QVERIFY(!sim.waitForLine(QRegularExpression(QStringLiteral("^DONE back"))).isEmpty());
    hub = startLoggedIn(fx, config);
    QVERIFY(hub);
    QCOMPARE(hub->getInterruptedMessage(PERSON_8), QStringLiteral("ПОЗВОНИТЕ МНЕ"));
    QCOMPARE(hub->getInterruptedMessage(CHAT_101), QStringLiteral("ВОДЫ ПОЖАЛУЙСТА"));
    QCOMPARE(hub->getInterruptedMessage(CHAT_8), QString());
    QVERIFY(fx.waitLog(QStringLiteral("Восстановлено незаконченных текстов: 2")));

    // Sent or erased since, a text is gone from the file at the next closing.
    hub->setInterruptedMessage(CHAT_101, QString());
    hub->close();
    fx.hub.reset();
    const UnfinishedTexts::Texts kept = UnfinishedTexts::load(file, nullptr);
    QCOMPARE(kept.keys(), QList<ConversationKey>{PERSON_8});
}

void TestMainWindowClosing::damagedFileIsKeptAside()
{
    QTemporaryDir dir;
    const QString file = UnfinishedTexts::filePath(dir.path(), 7);
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QVERIFY(writeFileBytes(file, "{\"texts\": [ broken"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("damaged.*kept as .*\\.broken")));
    QVERIFY(UnfinishedTexts::load(file, nullptr).isEmpty());
    QVERIFY(!QFile::exists(file));
    QFile aside(file + QStringLiteral(".broken"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), QByteArray("{\"texts\": [ broken"));

    // A file that is there but cannot be read is reported so, and left as it is.
    const QString folder = UnfinishedTexts::filePath(dir.path(), 8);
    QVERIFY(QDir().mkpath(folder));
    bool readable = true;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot read the unfinished texts")));
    QVERIFY(UnfinishedTexts::load(folder, nullptr, &readable).isEmpty());
    QVERIFY(!readable);
    QVERIFY(QFileInfo(folder).isDir());

    // Ids beyond 53 bits and every kind come back as written.
    UnfinishedTexts::Texts texts;
    texts.insert({ConversationKey::CHAT, Q_INT64_C(0x7fffffff12345678)}, QStringLiteral("{smile1} да"));
    texts.insert({ConversationKey::NOTEPAD, 0}, QStringLiteral("заметка"));
    texts.insert(PERSON_8, QString());
    QVERIFY(UnfinishedTexts::save(file, texts, nullptr));
    texts.remove(PERSON_8);
    QCOMPARE(UnfinishedTexts::load(file, nullptr), texts);
}

QTEST_MAIN(TestMainWindowClosing)
#include "tst_mainwindowclosing.moc"
