#include "Logger.h"
#include "websimfixture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

WebService::SendMessageStruct message(qint64 id, const QString &text)
{
    WebService::SendMessageStruct m;
    m.id = id;
    m.param = 1;
    m.text = text;
    m.type = ContactInfo::CONTACT_TYPE_CLOSED_CHAT;
    return m;
}

// A classifier stimulus packet: number, 20 ids of -1, type 0, no samples.
QByteArray epoch(quint32 number)
{
    QByteArray packet(46, '\xff');
    qToLittleEndian<quint32>(number, reinterpret_cast<uchar *>(packet.data()));
    packet[44] = 0;
    packet[45] = 0;
    return packet;
}

WebService::Timing retryTiming()
{
    WebService::Timing t = WebSimFixture::fastTiming();
    t.retryFirstMs = 100;
    t.retryMaxMs = 400;
    t.shutdownGraceMs = 1000;
    return t;
}

const QString kGatewayPage = QStringLiteral("<html><body><h1>502 Bad Gateway</h1></body></html>");

QString logText(const QTemporaryDir &dir)
{
    QFile file(dir.path() + QStringLiteral("/web.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Everything the queue reports, collected on the test thread as it arrives (direct connections: the
// observer emits on this thread, and closing emits from the destructor).
class QueueSpy : public QObject
{
    Q_OBJECT
public:
    explicit QueueSpy(WebService *client)
    {
        clock.start();
        connect(client, &WebService::onConnectionStateChanged, this, [this](int s) { states << s; });
        connect(client, &WebService::onMessageSent, this, [this]() { ++sent; });
        connect(client, &WebService::messageSendFailed, this, [this](qlonglong id, int, QString text) {
            failed << QStringLiteral("%1:%2").arg(id).arg(text);
            failedAt = clock.elapsed();
        });
        connect(client, &WebService::quickActionSent, this, [this](int a) {
            actions << a;
            actionAt = clock.elapsed();
        });
        connect(client, &WebService::quickActionFailed, this, [this](int a) { failedActions << a; });
        connect(client, &WebService::classificatorError, this, [this]() { ++classifierErrors; }, Qt::QueuedConnection);
    }

    QElapsedTimer clock;
    QList<int> states;
    int sent = 0;
    QStringList failed;
    qint64 failedAt = -1;
    QList<int> actions;
    qint64 actionAt = -1;
    QList<int> failedActions;
    int classifierErrors = 0;
};

// The command queue against a service that answers badly, a classifier that is down, requests of
// another thread, closing with work still queued, and peers that never stop talking.
class TestWebServiceFailures : public QObject
{
    Q_OBJECT

private:
    WebSimFixture m_web;

    std::unique_ptr<WebService> client(const WebService::Timing &timing, CLogger *logger = nullptr,
                                       bool longPolling = false, const QString &classifier = QString())
    {
        auto c = std::make_unique<WebService>(QStringLiteral("chat"), logger);
        c->setTiming(timing);
        c->init(m_web.url(), longPolling, classifier, QString(), 4, false);
        c->login(QStringLiteral("user"), QStringLiteral("secret"));
        return c;
    }
    // When each of the next count requests on the path arrived, in ms from now.
    QList<qint64> arrivals(const QString &path, int count, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        QList<qint64> times;
        while (times.size() < count && timer.elapsed() < timeoutMs) {
            if (!m_web.waitRequest(path, int(timeoutMs - timer.elapsed())).isEmpty())
                times << timer.elapsed();
        }
        return times;
    }

private slots:
    void init()
    {
        QVERIFY(m_web.start({QStringLiteral("--closed-port"), QStringLiteral("--poll-timeout"), QStringLiteral("30")}));
    }

    void cleanup()
    {
        m_web.stop();
    }

    // A proxy's error page for every message: a bounded number of attempts with growing gaps, then
    // the failure with the text; the quick action behind it goes out meanwhile; no "no connection".
    void unusableAnswerBacksOffThenFails()
    {
        QVERIFY(m_web.command(QStringLiteral("reply /api/write_message/ 502 html ") + kGatewayPage));
        auto c = client(retryTiming());
        QueueSpy spy(c.get());
        c->writeMessageInThread(message(5, QStringLiteral("help me")));
        c->sendActionInThread(911);
        const QList<qint64> times = arrivals(QStringLiteral("/api/write_message/"), 6, 4000);
        QCOMPARE(times.size(), retryTiming().maxAttempts);
        // 100, 200, 400, 400 ms between the attempts.
        const int expected[] = {100, 200, 400, 400};
        for (int i = 1; i < times.size(); ++i)
            QVERIFY2(times.at(i) - times.at(i - 1) >= expected[i - 1] * 8 / 10,
                     qPrintable(QStringLiteral("gap %1: %2 ms").arg(i).arg(times.at(i) - times.at(i - 1))));
        QTRY_COMPARE(spy.failed, QStringList{QStringLiteral("5:help me")});
        QCOMPARE(spy.actions, QList<int>{911});
        QVERIFY2(spy.actionAt < 500, qPrintable(QString::number(spy.actionAt)));
        QVERIFY(spy.actionAt < spy.failedAt);
        QCOMPARE(spy.sent, 0);
        QVERIFY2(spy.states.isEmpty(), qPrintable(QString::number(spy.states.size())));
        QCOMPARE(m_web.requestCount(QStringLiteral("/api/actionsms/")), 1);
    }

    // The HTTP classifier is down, the service up: everything for the service goes out, each epoch
    // costs one attempt, and no more epochs wait than the bound.
    void classifierDownServiceUp()
    {
        const QString classifier = QStringLiteral("http://127.0.0.1:%1/classify/").arg(m_web.sim().port(QStringLiteral("closed")));
        auto c = client(retryTiming(), nullptr, false, classifier);
        QueueSpy spy(c.get());
        const int epochs = 100;
        for (int i = 0; i < epochs; ++i)
            c->sendDataToClassificatorInThread(epoch(quint32(i)));
        QCOMPARE(c->queuedCommands().count(WebService::COMMAND_SEND_TO_CLASSIFIER), retryTiming().maxClassifierPackets);
        c->writeMessageInThread(message(5, QStringLiteral("hello")));
        c->sendActionInThread(3);
        c->sendApplicationEventInThread(3003, {});
        QTRY_COMPARE_WITH_TIMEOUT(spy.sent, 1, 10000);
        QTRY_COMPARE(spy.actions, QList<int>{3});
        QVERIFY(!m_web.waitRequest(QStringLiteral("/api/event/")).isEmpty());
        // More epochs while it is down: still one attempt each.
        for (int i = 0; i < 5; ++i) {
            c->sendDataToClassificatorInThread(epoch(quint32(epochs + i)));
            QTest::qWait(50);
        }
        QTRY_VERIFY_WITH_TIMEOUT(c->queuedCommands().isEmpty(), 10000);
        QTest::qWait(300);
        QVERIFY(c->queuedCommands().isEmpty());
        QVERIFY2(spy.classifierErrors <= retryTiming().maxClassifierPackets + 5, qPrintable(QString::number(spy.classifierErrors)));
        QVERIFY(spy.classifierErrors >= 5);
        QVERIFY(spy.states.isEmpty());
        QVERIFY(spy.failed.isEmpty());
    }

    void directRequestWhileMessageOnTheWire_data()
    {
        QTest::addColumn<QString>("failing"); // path answered with the error page
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("messageRequests"); // per run
        QTest::newRow("direct request fails, message accepted") << "/api/news/channels" << 50 << 1;
        QTest::newRow("message transfer fails, direct request succeeds") << "/api/write_message/" << 10 << 2;
    }

    // Another thread's request never decides the fate of the queued message: sent exactly once and
    // reported once.
    void directRequestWhileMessageOnTheWire()
    {
        QFETCH(QString, failing);
        QFETCH(int, runs);
        QFETCH(int, messageRequests);
        const bool messageFails = failing == QLatin1String("/api/write_message/");
        QVERIFY(m_web.command(QStringLiteral("slow 0.03")));
        auto c = client(retryTiming());
        QueueSpy spy(c.get());
        for (int run = 0; run < runs; ++run) {
            // A message whose answer breaks off, or a feed list answered by an error page.
            QVERIFY(m_web.command(messageFails ? QStringLiteral("reply /api/write_message/ 200 short {\"status\": \"OK\"}")
                                               : QStringLiteral("reply /api/news/channels 502 html ") + kGatewayPage));
            c->writeMessageInThread(message(5, QStringLiteral("run %1").arg(run)));
            QVERIFY(!m_web.waitRequest(QStringLiteral("/api/write_message/")).isEmpty());
            QList<NewsFeedInfo> feeds;
            QCOMPARE(c->getNewsFeeds(feeds), messageFails);
            QVERIFY(m_web.command(QStringLiteral("unreply ") + failing));
            QTRY_COMPARE(spy.sent, run + 1);
            // The next run waits for its own request, not for this run's retry.
            while (!m_web.waitRequest(QStringLiteral("/api/write_message/"), 0).isEmpty()) {
            }
        }
        QTest::qWait(300);
        QCOMPARE(spy.sent, runs);
        QVERIFY(spy.failed.isEmpty());
        QCOMPARE(m_web.requestCount(QStringLiteral("/api/write_message/")), runs * messageRequests);
        QVERIFY(spy.states.isEmpty());
    }

    // The service is gone when the program closes: every queued command gets one log line, the
    // messages are handed back; their texts stay out of the log.
    void closingWithWorkQueued()
    {
        QTemporaryDir dir;
        CLogger logger;
        QVERIFY(logger.Open(dir.path(), QStringLiteral("web.log"), 15));
        QStringList failed;
        {
            auto c = client(retryTiming(), &logger);
            QueueSpy spy(c.get());
            QVERIFY(m_web.command(QStringLiteral("away")));
            c->writeMessageInThread(message(5, QStringLiteral("first private words")));
            c->writeMessageInThread(message(9, QStringLiteral("second")));
            c->sendActionInThread(911);
            c->sendCalibrationResultDataInThread({QStringLiteral("/r/a.bdf"), QStringLiteral("/r/a_info.csv"), QStringLiteral("{}")});
            QTRY_VERIFY(spy.states.contains(0));
            c.reset();
            failed = spy.failed;
        }
        logger.Close();
        QCOMPARE(failed, (QStringList{QStringLiteral("5:first private words"), QStringLiteral("9:second")}));
        const QString text = logText(dir);
        const QStringList lines = text.split(QLatin1Char('\n')).filter(QStringLiteral("при закрытии не отправлено"));
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines.at(0).contains(QStringLiteral("сообщение: получатель 5 (тип 2), длина текста 19")), qPrintable(lines.at(0)));
        QVERIFY2(lines.at(1).contains(QStringLiteral("сообщение: получатель 9 (тип 2), длина текста 6")), qPrintable(lines.at(1)));
        QVERIFY2(lines.at(2).contains(QStringLiteral("быстрое действие 911")), qPrintable(lines.at(2)));
        QVERIFY2(lines.at(3).contains(QStringLiteral("'/r/a.bdf', '/r/a_info.csv'")), qPrintable(lines.at(3)));
        QVERIFY(!text.contains(QStringLiteral("first private words")));
    }

    // What the user writes reaches the server whole and the log only as its length: the sent
    // message, the typed words of a prediction and their echo, the history, an event's arguments.
    // The password and the token stay out as well.
    void userTextsStayOutOfTheLog()
    {
        QTemporaryDir dir;
        CLogger logger;
        QVERIFY(logger.Open(dir.path(), QStringLiteral("web.log"), 15));
        const QString message = QStringLiteral("PLEASE CALL THE NURSE");
        {
            auto c = client(retryTiming(), &logger);
            QVERIFY(c->isLoggedIn());
            QVERIFY(c->writeMessage(5, 1, message, ContactInfo::CONTACT_TYPE_CLOSED_CHAT));
            QCOMPARE(m_web.waitRequest(QStringLiteral("/api/write_message/")).value("form").toObject().value("message").toString(),
                     message);
            QStringList predicts;
            bool end = false;
            QString last;
            QVERIFY(c->writeTypingCharMessage(QStringLiteral("NURSE"), predicts, end, last));
            QList<ContactMessage> history;
            QVERIFY(c->getMessagesNewAPI(5, 6, history));
            QVERIFY(c->sendApplicationEvent({42, 3001, "{\"text\": \"CALL THE NURSE\"}"}));
        }
        logger.Close();
        const QString text = logText(dir);
        const QStringList sent = text.split(QLatin1Char('\n')).filter(QStringLiteral("WebService.Отправка сообщения: POST"));
        QCOMPARE(sent.size(), 1);
        QVERIFY2(sent.first().contains(QStringLiteral("chat_id=5&message=(длина 21)")), qPrintable(sent.first()));
        QVERIFY(text.contains(QStringLiteral("string=(длина 5)")));
        QVERIFY(text.contains(QStringLiteral("extra_data=(длина 26)")));
        QVERIFY(text.contains(QStringLiteral("тексты не записываются")));
        for (const char *secret : {"NURSE", "PLEASE", "secret", "tok-0123456789abcdef"})
            QVERIFY2(!text.contains(QLatin1String(secret)), secret);
    }

    // An owner that finishes the client itself gets the unsent messages back, with their kinds, and
    // no signal: the client's own destruction then raises nothing more.
    void finishHandsBackTheUnsent()
    {
        auto c = client(retryTiming());
        QueueSpy spy(c.get());
        QVERIFY(m_web.command(QStringLiteral("away")));
        c->writeMessageInThread(message(5, QStringLiteral("to a chat")));
        WebService::SendMessageStruct toPerson = message(5, QStringLiteral("to a person"));
        toPerson.type = ContactInfo::CONTACT_TYPE_PERSON;
        c->writeMessageInThread(toPerson);
        QTRY_VERIFY(spy.states.contains(0));
        const QList<WebService::SendMessageStruct> unsent = c->finish();
        QCOMPARE(unsent.size(), 2);
        QCOMPARE(unsent.at(0).text, QStringLiteral("to a chat"));
        QCOMPARE(int(unsent.at(0).type), int(ContactInfo::CONTACT_TYPE_CLOSED_CHAT));
        QCOMPARE(unsent.at(1).text, QStringLiteral("to a person"));
        QCOMPARE(int(unsent.at(1).type), int(ContactInfo::CONTACT_TYPE_PERSON));
        QVERIFY(c->finish().isEmpty());
        QVERIFY(!c->isInitialized());
        c.reset();
        QCoreApplication::processEvents();
        QVERIFY(spy.failed.isEmpty());
    }

    void closingWhileLongPollHangs_data()
    {
        QTest::addColumn<int>("stopWaitMs");
        QTest::newRow("loops end in time") << 10000;
        QTest::newRow("loops outlive the client") << 0;
    }

    // Closing ends within its bound; a loop that could not be waited for ends later on its own,
    // without touching the freed client (the sanitizer build checks that).
    void closingWhileLongPollHangs()
    {
        QFETCH(int, stopWaitMs);
        WebService::Timing timing = retryTiming();
        timing.stopWaitMs = stopWaitMs;
        QTemporaryDir dir;
        CLogger logger;
        QVERIFY(logger.Open(dir.path(), QStringLiteral("web.log"), 15));
        auto c = client(timing, &logger, true);
        QVERIFY(!m_web.waitRequest(QStringLiteral("/sub/message_channel42.b20")).isEmpty());
        QVERIFY(!m_web.waitRequest(QStringLiteral("/sub/message_channelopen")).isEmpty());
        c->writeMessageInThread(message(5, QStringLiteral("x")));
        QVERIFY(!m_web.waitRequest(QStringLiteral("/api/write_message/")).isEmpty());
        QElapsedTimer timer;
        timer.start();
        c.reset();
        QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
        // Time for a loop left running to see the stop flag and end.
        QTest::qWait(1500);
        logger.Close();
        QCOMPARE(logText(dir).contains(QStringLiteral("лонг поллинг не завершился")), stopWaitMs == 0);
    }

    // A peer that streams without end is cut off at the cap.
    void endlessAnswers()
    {
        QTemporaryDir dir;
        CLogger logger;
        QVERIFY(logger.Open(dir.path(), QStringLiteral("web.log"), 15));
        auto c = client(retryTiming(), &logger);
        QVERIFY(m_web.command(QStringLiteral("reply /api/news/channels 200 endless")));
        QList<NewsFeedInfo> feeds;
        QVERIFY(!c->getNewsFeeds(feeds));
        QCOMPARE(c->lastResult(), 4);
        QVERIFY(feeds.isEmpty());

        QVERIFY(m_web.command(QStringLiteral("reply /media/green.png 200 endless")));
        QList<ContactInfo> chats;
        QVERIFY(c->getChats(chats, 0));
        QCOMPARE(chats.size(), 2);
        QVERIFY(chats.at(0).photo.isNull());
        QVERIFY(!chats.at(1).photo.isNull());
        c.reset();
        logger.Close();
        const QString text = logText(dir);
        QVERIFY2(text.contains(QStringLiteral("ответ длиннее 16777216 байт")), qPrintable(text.right(2000)));
        QVERIFY(text.contains(QStringLiteral("ответ длиннее 8388608 байт")));
    }

    // A request that trickles is ended by the overall time-out.
    void overallTimeout()
    {
        WebService::Timing timing = retryTiming();
        timing.requestTimeoutS = 1;
        auto c = client(timing);
        QVERIFY(m_web.command(QStringLiteral("slow 3")));
        QElapsedTimer timer;
        timer.start();
        QList<NewsFeedInfo> feeds;
        QVERIFY(!c->getNewsFeeds(feeds));
        QCOMPARE(c->lastResult(), 1);
        QVERIFY2(timer.elapsed() < 2500, qPrintable(QString::number(timer.elapsed())));
    }

    void secretHeadersMasked()
    {
        QVERIFY(m_web.command(QStringLiteral("header Set-Cookie: sessionid=COOKIE-SECRET-1; Path=/")));
        QTemporaryDir dir;
        CLogger logger;
        QVERIFY(logger.Open(dir.path(), QStringLiteral("web.log"), 15));
        {
            auto c = client(retryTiming(), &logger);
            QList<ContactInfo> chats;
            QVERIFY(c->getChats(chats, 0));
        }
        logger.Close();
        const QString text = logText(dir);
        QVERIFY2(text.contains(QStringLiteral("Set-Cookie: ***")), qPrintable(text.right(3000)));
        QVERIFY(!text.contains(QStringLiteral("COOKIE-SECRET-1")));
    }
};

QTEST_GUILESS_MAIN(TestWebServiceFailures)
#include "tst_webservicefailures.moc"
