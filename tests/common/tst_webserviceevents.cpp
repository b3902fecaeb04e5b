/*
 * Checks how WebService turns application events into POST requests to /api/event/, both queued
 * and sent directly. A simulator process plays the service and reports what it receives as text
 * lines, "REQUEST " or "EVENT " followed by JSON, which the tests wait for and compare with the
 * expected values. A new simulator starts before each test, and it must be running before a client
 * is initialised, since the client's address contains its port.
 */
#include "simulatorprocess.h"
#include "webservice.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QtTest>

#include <memory>

namespace {

// Cuts the prefix off by length without checking it. An empty line, as after a time-out, gives an
// empty object, so the comparisons that follow fail instead of crashing.
QJsonObject jsonAfter(const QString &line, const char *prefix)
{
    return QJsonDocument::fromJson(line.mid(int(qstrlen(prefix))).toUtf8()).object();
}

// The event of code 3003 with "window" 0 and "stimulId" 5 from the client "chat": its JSON text and
// that text encoded as in an HTML form, both written out by hand.
const char kExampleJson[] = "{\n    \"source\": \"chat\",\n    \"stimulId\": 5,\n    \"window\": 0\n}\n";
// A space becomes "+", so each four-space indent reads "++++"; a line break becomes %0A.
const char kExampleEncoded[] = "%7B%0A++++%22source%22%3A+%22chat%22%2C%0A++++%22stimulId%22%3A+5%2C%0A++++%22window%22%3A+0%0A%7D%0A";

} // namespace

// Lets QList<CEvent> be stored in a QVariant, which addColumn and QFETCH need for the "arguments"
// column.
Q_DECLARE_METATYPE(CEvent)

class TestWebServiceEvents : public QObject
{
    Q_OBJECT

private:
    // Null outside the span from init() to cleanup(); url() and waitEvent() dereference it
    // unchecked.
    std::unique_ptr<SimulatorProcess> m_web;

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_web->port()); }
    // The client is not logged in: a test that needs a user id calls login() itself.
    std::unique_ptr<WebService> client(const QString &source = QStringLiteral("chat"), bool initialise = true)
    {
        auto c = std::make_unique<WebService>(source, nullptr);
        WebService::Timing t;
        t.reconnectPauseMs = 300;
        t.connectTimeoutMs = 1000;
        c->setTiming(t);
        if (initialise)
            c->init(url(), false, QString(), QString(), 0, false);
        return c;
    }
    // Successive calls return successive events, which userIdWhenQueued() relies on.
    QString waitEvent(int timeoutMs = 5000)
    {
        return m_web->waitForLine(QRegularExpression(QStringLiteral("^EVENT ")), timeoutMs);
    }
    // Given in another order than the keys of kExampleJson and without "source", which the client
    // adds when sending.
    static QList<CEvent> exampleArguments()
    {
        return {CEvent(QStringLiteral("window"), 0), CEvent(QStringLiteral("stimulId"), 5)};
    }
    // Decodes twice: the line is JSON, and its form field "extra_data" is a string that holds JSON
    // again.
    static QJsonObject extraData(const QString &eventLine)
    {
        const QString text = jsonAfter(eventLine, "EVENT ").value("form").toObject().value("extra_data").toString();
        return QJsonDocument::fromJson(text.toUtf8()).object();
    }

private slots:
    void init()
    {
        // A new process also starts with no recorded lines, so the request counts in a test cover
        // that test alone.
        m_web = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
        QVERIFY(m_web->start());
    }

    void cleanup()
    {
        m_web.reset();
    }

    void convertsArguments()
    {
        // The static conversion has no client to take the source from, so here it is passed as an
        // ordinary argument.
        QCOMPARE(WebService::ParseArgumentsToJSON(exampleArguments() << CEvent(QStringLiteral("source"), "chat")),
                 QString::fromLatin1(kExampleJson));
    }

    void body_data()
    {
        QTest::addColumn<bool>("logIn");
        QTest::addColumn<QByteArray>("user");
        QTest::newRow("before log-in") << false << QByteArray("-1");
        QTest::newRow("after log-in") << true << QByteArray("42");
    }

    // The request as the service receives it, byte for byte.
    void body()
    {
        QFETCH(bool, logIn);
        QFETCH(QByteArray, user);
        auto c = client();
        if (logIn)
            QVERIFY(c->login(QStringLiteral("user"), QStringLiteral("secret")));
        c->sendApplicationEventInThread(3003, exampleArguments());
        // Must directly follow the queueing, while the event is still listed; 13 is the command
        // number of an application event.
        QCOMPARE(c->queuedCommands(), (QList<int>{13}));
        const QJsonObject request = jsonAfter(m_web->waitForLine(QRegularExpression(QStringLiteral("^REQUEST .*/api/event/"))), "REQUEST ");
        QCOMPARE(request.value("method").toString(), QStringLiteral("POST"));
        // A missing "auth" key would be undefined, not null, so the row before log-in needs the
        // key present with a null value.
        QCOMPARE(request.value("auth").isNull(), !logIn);
        const QJsonObject event = jsonAfter(waitEvent(), "EVENT ");
        QCOMPARE(event.value("body").toString().toLatin1(), "user=" + user + "&event=3003&extra_data=" + QByteArray(kExampleEncoded));
        QCOMPARE(event.value("form").toObject().value("extra_data").toString(), QString::fromLatin1(kExampleJson));
        QTRY_VERIFY(c->queuedCommands().isEmpty());
    }

    // The user id is the one of the moment the event was queued.
    void userIdWhenQueued()
    {
        auto c = client();
        // Whether this event goes out before or after the log-in below, it must carry -1.
        c->sendApplicationEventInThread(1, {});
        QVERIFY(c->login(QStringLiteral("user"), QStringLiteral("secret")));
        c->sendApplicationEventInThread(2, {CEvent(QStringLiteral("window"), "chat")});
        const QJsonObject first = jsonAfter(waitEvent(), "EVENT ").value("form").toObject();
        QCOMPARE(first.value("user").toString(), QStringLiteral("-1"));
        QCOMPARE(first.value("event").toString(), QStringLiteral("1"));
        QCOMPARE(first.value("extra_data").toString(), QStringLiteral("{\n    \"source\": \"chat\"\n}\n"));
        const QJsonObject second = jsonAfter(waitEvent(), "EVENT ").value("form").toObject();
        QCOMPARE(second.value("user").toString(), QStringLiteral("42"));
        QCOMPARE(second.value("event").toString(), QStringLiteral("2"));
    }

    void arguments_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<CEvent>>("arguments");
        QTest::addColumn<QByteArray>("expected"); // extra data, compact

        // The caller's "mine" gives way to the client's own "game", and the key appears once.
        QTest::newRow("source replaced") << "game" << 3002
                                         << QList<CEvent>{CEvent(QStringLiteral("source"), "mine"), CEvent(QStringLiteral("to_window"), 4)}
                                         << QByteArray("{\"source\":\"game\",\"to_window\":4}");
        QTest::newRow("refused log-in") << "admin" << 10001 << QList<CEvent>{CEvent(QStringLiteral("login"), "user")}
                                        << QByteArray("{\"login\":\"user\",\"source\":\"admin\"}");
        QTest::newRow("scores") << "TessalineAdmin" << 1003
                                << QList<CEvent>{CEvent(QStringLiteral("cl0"), 73), CEvent(QStringLiteral("cl1"), 85)}
                                << QByteArray("{\"cl0\":73,\"cl1\":85,\"source\":\"TessalineAdmin\"}");
        CEvent day(QStringLiteral("day"), 0);
        // A date is sent as day.month.year: 2026-12-26 becomes "26.12.2026".
        day.value = QDate(2026, 12, 26);
        QTest::newRow("text, date and a value without JSON form")
            << "chat" << 3001
            << QList<CEvent>{CEvent(QStringLiteral("text"), QStringLiteral("ПРИВЕТ & =+%")), day, [] {
                   CEvent point(QStringLiteral("point"), 0);
                   // A QPoint has no JSON form, so the expected data lacks the key "point" while
                   // the other arguments remain.
                   point.value = QPoint(1, 2);
                   return point;
               }()}
            << QByteArray("{\"day\":\"26.12.2026\",\"source\":\"chat\",\"text\":\"ПРИВЕТ & =+%\"}");
    }

    void arguments()
    {
        QFETCH(QString, source);
        QFETCH(int, code);
        QFETCH(QList<CEvent>, arguments);
        QFETCH(QByteArray, expected);
        auto c = client(source);
        c->sendApplicationEventInThread(code, arguments);
        const QString line = waitEvent();
        QCOMPARE(jsonAfter(line, "EVENT ").value("form").toObject().value("event").toString(), QString::number(code));
        // Parsing and writing again drops the indentation and sorts the keys, so "expected" must
        // list its keys in sorted order. The exact text is checked in body().
        QCOMPARE(QJsonDocument(extraData(line)).toJson(QJsonDocument::Compact), expected);
    }

    // A refused or failed event is lost, not repeated; the events after it still go out.
    void failedEventNotRepeated_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("server error") << "500 length {\"detail\": \"no\"}";
        // This row and the next answer with status 200, but the body is not usable JSON.
        QTest::newRow("no content") << "200 length ";
        QTest::newRow("not JSON") << "200 length accepted";
    }

    void failedEventNotRepeated()
    {
        QFETCH(QString, reply);
        m_web->send(QStringLiteral("reply /api/event/ ") + reply);
        // Waits until the simulator has taken the reply over, so that the first event already
        // meets it.
        QVERIFY(!m_web->waitForLine(QRegularExpression(QStringLiteral("^DONE reply"))).isEmpty());
        auto c = client();
        QVERIFY(c->login(QStringLiteral("user"), QStringLiteral("secret")));
        WebService::SendEventStruct event{42, 2, "{}"};
        // The direct call is expected to return true even for these answers, so true does not mean
        // that the service accepted the event.
        QVERIFY(c->sendApplicationEvent(event));
        c->sendApplicationEventInThread(2001, {});
        for (int i = 0; i < 2; ++i)
            QVERIFY(!m_web->waitForLine(QRegularExpression(QStringLiteral("^REQUEST .*/api/event/"))).isEmpty());
        // The failing reply may be lifted only once the queue is empty; otherwise event 2001 could
        // still meet a good answer.
        QTRY_VERIFY(c->queuedCommands().isEmpty());
        m_web->send(QStringLiteral("unreply /api/event/"));
        c->sendApplicationEventInThread(2002, {});
        QVERIFY(!waitEvent().isEmpty());
        QTRY_VERIFY(c->queuedCommands().isEmpty());
        // Gives a repeated request time to arrive. Three are expected: the direct event, 2001 and
        // 2002; one repeat would make four.
        QTest::qWait(300);
        QCOMPARE(m_web->linesMatching(QRegularExpression(QStringLiteral("^REQUEST .*/api/event/"))).size(), 3);
        QVERIFY(!c->connectionError());
    }

    void notInitialised()
    {
        auto c = client(QStringLiteral("chat"), false);
        // Without init() the direct call reports failure, while the queued event below is dropped
        // and leaves the queue empty.
        QVERIFY(!c->sendApplicationEvent({-1, 1, "{}"}));
        c->sendApplicationEventInThread(1, {});
        QTRY_VERIFY(c->queuedCommands().isEmpty());
        // An absent request can only be shown by waiting; the pattern below covers requests to any
        // path.
        QTest::qWait(200);
        QVERIFY(m_web->linesMatching(QRegularExpression(QStringLiteral("^REQUEST"))).isEmpty());
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestWebServiceEvents)
#include "tst_webserviceevents.moc"
