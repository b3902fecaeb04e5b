/*
 * Drives the web-service client against a scripted HTTP simulator that runs as a separate process,
 * and checks both what the client reports and what the simulator saw. A new simulator is started
 * before each test function or data row and ended after it. A test first scripts the answers
 * through command(), then calls the client, and reads the simulator's REQUEST lines, which carry
 * the received request as JSON. The scripting has to come before the call it is meant for, since
 * the client's calls return with the answer already judged. The two log tests close the logger
 * before they read its file.
 */
#include "Logger.h"
#include "simulatorprocess.h"
#include "webservice.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Drops the "REQUEST " prefix and parses the rest. An empty line, as returned after a timeout,
// gives an empty object, so the comparisons on it fail instead of crashing.
QJsonObject requestOf(const QString &line)
{
    return QJsonDocument::fromJson(line.mid(int(qstrlen("REQUEST "))).toUtf8()).object();
}

// The port belongs to the given simulator, so the address must be asked for again after m_sim has
// been replaced.
QString serviceUrl(const SimulatorProcess &sim)
{
    return QStringLiteral("http://127.0.0.1:%1").arg(sim.port());
}

} // namespace

// The client against the web-service simulator over real HTTP on loopback: request execution in both
// answer modes, log-in, headers, the connection check and the log it writes.
class TestWebService : public QObject
{
    Q_OBJECT

private:
    // Replaced for each test by init(). Two tests replace it once more with a simulator that knows
    // another password.
    std::unique_ptr<SimulatorProcess> m_sim;

    // The path is escaped and matched up to its closing quote, so "/t" does not match a longer
    // path such as "/test". An empty result means no such request came within the time.
    QString waitRequest(const QString &path, int timeoutMs = 5000)
    {
        return m_sim->waitForLine(QRegularExpression(QStringLiteral("^REQUEST .*\"path\": \"%1\"").arg(QRegularExpression::escape(path))), timeoutMs);
    }
    // Waits for the simulator's DONE, so the new behaviour is in force before the client's next
    // request. QVERIFY leaves only this helper when it fails; the test is marked as failed but its
    // body goes on.
    void command(const QString &line)
    {
        m_sim->send(line);
        QVERIFY(!m_sim->waitForLine(QRegularExpression(QStringLiteral("^DONE "))).isEmpty());
    }
    // The results of init() and login() are not checked here. A failed log-in shows later, in
    // isLoggedIn() or in a missing token on the request.
    std::unique_ptr<WebService> loggedInClient(CLogger *logger = nullptr)
    {
        auto client = std::make_unique<WebService>(QStringLiteral("chat"), logger);
        client->init(serviceUrl(*m_sim), false, QString(), QString(), 0, false);
        client->login(QStringLiteral("user"), QStringLiteral("secret"));
        return client;
    }

    // One GET of the simulator's path /t in the given answer mode; its result code.
    int requestT(WebService &client, int mode)
    {
        WebService::Request request;
        request.url = serviceUrl(*m_sim) + QStringLiteral("/t");
        // Data columns carry the mode as a plain int, which needs no metatype registration, and it
        // is turned back into the enum here.
        request.mode = WebService::AnswerMode(mode);
        request.logLine = QStringLiteral("test\n");
        rapidjson::Document answer;
        return client.sendRequest(request, answer);
    }

private slots:
    void init()
    {
        // A fresh simulator has no scripted replies or switched modes left over from the previous
        // row.
        m_sim = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
        QVERIFY(m_sim->start());
    }

    void cleanup()
    {
        m_sim.reset();
    }

    // Codes as the rows show them: 0 accepted, 1 no usable HTTP answer, 2 or 3 an empty body in
    // plain or header mode, 4 a body cut short in header mode, 5 content of the wrong form, 6 a
    // refusal by the service. Plain mode reports a cut body as 1.
    void resultCodes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("connectionError");
        const int plain = int(WebService::AnswerMode::Plain);
        const int header = int(WebService::AnswerMode::Header);
        // A reply is written as HTTP status, way of framing, then the body up to the end of the
        // line. Plain mode looks for "status" in the body and accepts "ok" in either case.
        QTest::newRow("plain ok, lower case") << plain << "200 length {\"status\": \"ok\"}" << 0 << false;
        QTest::newRow("plain ok with message") << plain << "200 length {\"status\": \"OK\", \"message\": \"hi\"}" << 0 << false;
        QTest::newRow("plain ok, chunked") << plain << "200 chunked {\"status\": \"OK\", \"x\": \"0123456789\"}" << 0 << false;
        // The service did answer, so a refusal is no connection error, unlike the malformed
        // answers in the rows below.
        QTest::newRow("plain refused") << plain << "200 length {\"status\": \"FAIL\"}" << 6 << false;
        QTest::newRow("plain status number") << plain << "200 length {\"status\": 5}" << 5 << true;
        QTest::newRow("plain array") << plain << "200 length [1, 2]" << 5 << true;
        QTest::newRow("plain not json") << plain << "200 length not json" << 5 << true;
        QTest::newRow("plain no status") << plain << "200 length {\"a\": 1}" << 5 << true;
        // The blank after "length" ends the framing word; the body behind it is empty.
        QTest::newRow("plain empty") << plain << "200 length " << 2 << true;
        QTest::newRow("plain truncated") << plain << "200 short {\"status\": \"OK\"}" << 1 << true;
        QTest::newRow("plain no status line") << plain << "200 garbage {\"status\": \"OK\"}" << 1 << true;
        QTest::newRow("header object") << header << "200 length {\"a\": 1}" << 0 << false;
        // Header mode goes by the HTTP status, so 201 succeeds as well and an array is a valid
        // answer, while plain mode gives 5 for an array.
        QTest::newRow("header array") << header << "201 length [1]" << 0 << false;
        QTest::newRow("header chunked") << header << "200 chunked {\"results\": [1, 2, 3, 4, 5]}" << 0 << false;
        // Without a Content-Length the end of the body is marked by the closing of the connection,
        // so this must not be taken for a broken transfer.
        QTest::newRow("header no content-length") << header << "200 close {\"a\": 1}" << 0 << false;
        QTest::newRow("header 404") << header << "404 length {\"a\": 1}" << 6 << false;
        // The HTTP status is judged before the content: the body is not JSON, yet the result is 6
        // and not 5.
        QTest::newRow("header 500 not json") << header << "500 length oops" << 6 << false;
        QTest::newRow("header empty content") << header << "200 length " << 3 << false;
        QTest::newRow("header truncated") << header << "200 short {\"a\": 1}" << 4 << false;
        QTest::newRow("header string") << header << "200 length \"text\"" << 5 << false;
        QTest::newRow("header not json") << header << "200 length {broken" << 5 << false;
        QTest::newRow("header no status line") << header << "200 garbage {\"a\": 1}" << 1 << false;
    }

    void resultCodes()
    {
        QFETCH(int, mode);
        QFETCH(QString, reply);
        QFETCH(int, expected);
        QFETCH(bool, connectionError);
        command(QStringLiteral("reply /t ") + reply);
        WebService client(QStringLiteral("chat"), nullptr);
        QVERIFY(client.init(serviceUrl(*m_sim), false, QString(), QString(), 0, false));
        QCOMPARE(requestT(client, mode), expected);
        QCOMPARE(client.connectionError(), connectionError);
        // Shows that the request reached the simulator, so an expected failure code comes from the
        // answer and not from a request that was never sent.
        QVERIFY(!waitRequest(QStringLiteral("/t")).isEmpty());
    }

    void rawAnswers_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("bytes") << "200 length PNG, not json" << 0 << QByteArray("PNG, not json");
        QTest::newRow("chunked") << "200 chunked 0123456789abcdefghij" << 0 << QByteArray("0123456789abcdefghij");
        // The body of a refused request is still handed over, together with the code 6.
        QTest::newRow("missing") << "404 length gone" << 6 << QByteArray("gone");
        QTest::newRow("empty") << "200 length " << 2 << QByteArray();
    }

    // Pictures: any bytes, and the connection state stays as it was.
    void rawAnswers()
    {
        QFETCH(QString, reply);
        QFETCH(int, expected);
        QFETCH(QByteArray, content);
        command(QStringLiteral("reply /avatar/a.png ") + reply);
        // The log-in leaves the connection in good order, so the last check can show that a 404 or
        // an empty picture does not turn it into a connection error.
        auto client = loggedInClient();
        WebService::Request request;
        request.url = serviceUrl(*m_sim) + QStringLiteral("/avatar/a.png");
        request.mode = WebService::AnswerMode::Raw;
        request.logLine = QStringLiteral("picture\n");
        QByteArray raw;
        // The client writes through this pointer, so the buffer has to live until sendRequest()
        // has returned.
        request.rawAnswer = &raw;
        rapidjson::Document answer;
        QCOMPARE(client->sendRequest(request, answer), expected);
        QCOMPARE(raw, content);
        QVERIFY(!client->connectionError());
    }

    void multipartForm()
    {
        auto client = loggedInClient();
        WebService::Request request;
        request.url = serviceUrl(*m_sim) + QStringLiteral("/upload");
        request.method = WebService::Method::PostMultipart;
        request.mode = WebService::AnswerMode::Header;
        // The length is passed explicitly because the data starts with a zero byte, at which a
        // constructor taking a C string would stop.
        const QByteArray file("\x00\x01binary\xFF", 9);
        // A part consists of field name, content and file name. The first two have no file name
        // and arrive as ordinary form values; the third arrives as a file.
        request.parts = {{"record_type", "1", {}}, {"meta", QStringLiteral("{\"a\": \"Я\"}").toUtf8(), {}}, {"bdf_file", file, "run.bdf"}};
        request.logLine = QStringLiteral("upload\n");
        rapidjson::Document answer;
        QCOMPARE(client->sendRequest(request, answer), 6); // no such route: 404
        const QJsonObject seen = requestOf(waitRequest(QStringLiteral("/upload")));
        const QJsonObject form = seen.value(QStringLiteral("form")).toObject();
        QCOMPARE(form.value(QStringLiteral("record_type")).toString(), QStringLiteral("1"));
        QCOMPARE(form.value(QStringLiteral("meta")).toString(), QStringLiteral("{\"a\": \"Я\"}"));
        // For a file the simulator reports name, size and SHA-256 of what it received, so one
        // changed byte in the binary content would show.
        QCOMPARE(form.value(QStringLiteral("bdf_file")).toString(),
                 QStringLiteral("file:run.bdf:9:") + QString::fromLatin1(QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex()));
        QCOMPARE(seen.value(QStringLiteral("auth")).toString(), QStringLiteral("Token tok-0123456789abcdef"));
    }

    void everyAnswerChunked()
    {
        // Set before the log-in, so that the log-in answer too arrives in chunks and the token has
        // to be put together from them.
        command(QStringLiteral("framing chunked"));
        auto client = loggedInClient();
        QVERIFY(client->isLoggedIn());
        QVERIFY(client->getUserInfo());
        QCOMPARE(client->respondentName(), QStringLiteral("Анна"));
    }

    void malformedSwitchAndOnlineCheck()
    {
        WebService client(QStringLiteral("chat"), nullptr);
        QVERIFY(client.init(serviceUrl(*m_sim), false, QString(), QString(), 0, false));
        QVERIFY(client.checkVerifying((serviceUrl(*m_sim) + QStringLiteral("/api/check_online")).toUtf8()));
        command(QStringLiteral("malformed on"));
        QVERIFY(!client.checkVerifying((serviceUrl(*m_sim) + QStringLiteral("/api/check_online")).toUtf8()));
        // Code 5 is the one for malformed content, which shows that an answer did arrive.
        QCOMPARE(client.lastResult(), 5);
        QVERIFY(!client.login(QStringLiteral("user"), QStringLiteral("secret")));
        QVERIFY(!client.isLoggedIn());
        command(QStringLiteral("malformed off"));
        // The same client recovers without another init(): the failed attempt must leave nothing
        // behind that blocks the next one.
        QVERIFY(client.login(QStringLiteral("user"), QStringLiteral("secret")));
    }

    void serverGoesAwayAndComesBack()
    {
        WebService client(QStringLiteral("chat"), nullptr);
        QVERIFY(client.init(serviceUrl(*m_sim), false, QString(), QString(), 0, true));
        QVERIFY(client.checkConnection());
        command(QStringLiteral("away"));
        QVERIFY(!client.checkVerifying((serviceUrl(*m_sim) + QStringLiteral("/api/check_online")).toUtf8()));
        // Code 1 stands for no usable answer at all, in contrast to the malformed answers, which
        // give 5.
        QCOMPARE(client.lastResult(), 1);
        QVERIFY(client.connectionError());
        QVERIFY(!client.checkConnection());
        command(QStringLiteral("back"));
        // A successful check also has to clear the error state left by the failed request, which
        // the next line verifies.
        QVERIFY(client.checkConnection());
        QVERIFY(!client.connectionError());
        QVERIFY(client.checkVerifying((serviceUrl(*m_sim) + QStringLiteral("/api/check_online")).toUtf8()));
        // A port that takes connections but no answer that serves: the check is a real request.
        command(QStringLiteral("malformed on"));
        QVERIFY(!client.checkConnection());
        command(QStringLiteral("malformed off"));
        QVERIFY(client.checkConnection());
    }

    void loginFormAndHeaders()
    {
        // Contains '&', '=', '+', ';' and '%', which have a meaning in a form body, besides a
        // blank and Cyrillic letters. An encoding mistake in any of them would change what the
        // simulator decodes.
        const QString password = QStringLiteral("p&a=s+s;w%rd Пароль");
        // Takes the place of the simulator from init(), which does not know this password.
        m_sim = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
        QVERIFY(m_sim->start({QStringLiteral("--password"), password}));
        WebService client(QStringLiteral("chat"), nullptr);
        QVERIFY(client.init(serviceUrl(*m_sim), false, QString(), QString(), 0, false));
        QVERIFY(client.login(QStringLiteral("user"), password));
        QVERIFY(client.isLoggedIn());
        QCOMPARE(client.userId(), qint64(42));
        const QJsonObject login = requestOf(waitRequest(QStringLiteral("/api/login/")));
        QCOMPARE(login.value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
        QCOMPARE(login.value(QStringLiteral("form")).toObject().value(QStringLiteral("password")).toString(), password);
        QCOMPARE(login.value(QStringLiteral("form")).toObject().value(QStringLiteral("username")).toString(), QStringLiteral("user"));
        // No token exists before the log-in. isNull() is true for a JSON null but not for a
        // missing key, so the simulator must have reported the header as absent.
        QVERIFY(login.value(QStringLiteral("auth")).isNull());
        QCOMPARE(login.value(QStringLiteral("agent")).toString(), QStringLiteral("Tessaline application"));

        QVERIFY(client.getUserInfo());
        QCOMPARE(client.respondentName(), QStringLiteral("Анна"));
        const QJsonObject info = requestOf(waitRequest(QStringLiteral("/api/get_user_info/")));
        QCOMPARE(info.value(QStringLiteral("auth")).toString(), QStringLiteral("Token tok-0123456789abcdef"));
        QCOMPARE(info.value(QStringLiteral("charset")).toString(), QStringLiteral("utf-8"));
    }

    void loginFailures_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<qint64>("userId");
        QTest::newRow("wrong password") << QString() << "wrong" << false << qint64(-1);
        // Without a usable token the whole answer counts for nothing: the user id 7 in it is not
        // taken over either.
        QTest::newRow("no token") << "200 length {\"status\": \"OK\", \"user_id\": 7}" << "secret" << false << qint64(-1);
        QTest::newRow("token not a string") << "200 length {\"status\": \"OK\", \"token\": 5, \"user_id\": 7}" << "secret" << false << qint64(-1);
        // The token is kept although login() reports failure, so the client counts as logged in
        // while the user id stays at -1.
        QTest::newRow("no user id") << "200 length {\"status\": \"OK\", \"token\": \"abc\"}" << "secret" << true << qint64(-1);
        // A numeric string is not converted; the id has to be a JSON number.
        QTest::newRow("user id a string") << "200 length {\"status\": \"OK\", \"token\": \"abc\", \"user_id\": \"7\"}" << "secret" << true << qint64(-1);
    }

    void loginFailures()
    {
        QFETCH(QString, reply);
        QFETCH(QString, password);
        QFETCH(bool, loggedIn);
        QFETCH(qint64, userId);
        // The first row leaves the simulator's own log-in check in place, which refuses the wrong
        // password; the other rows replace its answer.
        if (!reply.isEmpty())
            command(QStringLiteral("reply /api/login/ ") + reply);
        WebService client(QStringLiteral("chat"), nullptr);
        QVERIFY(client.init(serviceUrl(*m_sim), false, QString(), QString(), 0, false));
        QVERIFY(!client.login(QStringLiteral("user"), password));
        QCOMPARE(client.isLoggedIn(), loggedIn);
        QCOMPARE(client.userId(), userId);
    }

    // An answer nested deeper than a thread's stack could follow is refused like any malformed one.
    void deeplyNestedAnswers_data()
    {
        // The two paths lead through the two ways of judging an answer, by the status field in the
        // body and by the HTTP status. Both must refuse the nesting.
        QTest::addColumn<QString>("path");
        QTest::newRow("plain answer (log-in)") << "/api/login/";
        QTest::newRow("answer judged by HTTP status (chats)") << "/core/api/chat/";
    }

    void deeplyNestedAnswers()
    {
        QFETCH(QString, path);
        QFile file(QDir(qEnvironmentVariable("TESSALINE_TEST_DATA")).filePath(QStringLiteral("web/deep_nesting.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // arg() with two strings replaces both places in one pass, so a percent sign in the file
        // could not be taken for another placeholder.
        command(QStringLiteral("reply %1 200 length %2").arg(path, QString::fromLatin1(file.readAll())));
        WebService client(QStringLiteral("chat"), nullptr);
        QVERIFY(client.init(serviceUrl(*m_sim), false, QString(), QString(), 0, false));
        if (path == QLatin1String("/api/login/")) {
            QVERIFY(!client.login(QStringLiteral("user"), QStringLiteral("secret")));
            QCOMPARE(client.lastResult(), 5);
        } else {
            // Only the chat path has a scripted reply, so the log-in is answered normally and
            // getChats() gets as far as its request.
            QVERIFY(client.login(QStringLiteral("user"), QStringLiteral("secret")));
            QList<ContactInfo> chats;
            QVERIFY(!client.getChats(chats, 0));
            QCOMPARE(client.lastResult(), 5);
            QVERIFY(chats.isEmpty());
        }
    }

    void refusalsBeforeAnyRequest()
    {
        WebService client(QStringLiteral("chat"), nullptr);
        // Before init() there is no address to talk to, so log-in and deinit() both have to report
        // failure.
        QVERIFY(!client.login(QStringLiteral("user"), QStringLiteral("secret")));
        QVERIFY(!client.deinit(true));
        QVERIFY(client.init(QStringLiteral("127.0.0.1:%1").arg(m_sim->port()), false, QString(), QString(), 0, false));
        QCOMPARE(client.webServiceAddress(), QStringLiteral("https://127.0.0.1:%1").arg(m_sim->port()));
        // An initialised client refuses another init() and keeps its address until deinit() has
        // been called.
        QVERIFY(!client.init(serviceUrl(*m_sim), false, QString(), QString(), 0, false));
        QCOMPARE(client.webServiceAddress(), QStringLiteral("https://127.0.0.1:%1").arg(m_sim->port()));
        QVERIFY(!client.getUserInfo());
        QVERIFY(client.deinit(true));
        QVERIFY(client.init(serviceUrl(*m_sim), false, QString(), QString(), 0, false));
        QCOMPARE(client.webServiceAddress(), serviceUrl(*m_sim));
        // Refused although the address is now valid, because nobody has logged in on this client
        // since its init().
        QVERIFY(!client.getUserInfo());
        // Gives a request sent by mistake time to reach the simulator; checking at once could miss
        // it.
        QTest::qWait(200);
        QVERIFY(m_sim->linesMatching(QRegularExpression(QStringLiteral("^REQUEST"))).isEmpty());
    }

    // The token goes to the service's own origin and to the classifier, not to a host an answer named.
    void authorizationOnlyToOwnOrigins()
    {
        // All three simulators run on the same host and differ only by port, so the port must
        // count as part of the origin.
        SimulatorProcess classifier(QStringLiteral("websim.py"));
        SimulatorProcess foreign(QStringLiteral("websim.py"));
        QVERIFY(classifier.start());
        QVERIFY(foreign.start());
        WebService client(QStringLiteral("chat"), nullptr);
        // The classifier is configured with the path /classify but probed at /api/check_online, so
        // the token decision cannot depend on the configured path.
        QVERIFY(client.init(serviceUrl(*m_sim), false, serviceUrl(classifier) + QStringLiteral("/classify"), QString(), 0, false));
        QVERIFY(client.login(QStringLiteral("user"), QStringLiteral("secret")));
        const QRegularExpression any(QStringLiteral("^REQUEST "));
        for (SimulatorProcess *target : {m_sim.get(), &classifier, &foreign}) {
            WebService::Request request;
            request.url = serviceUrl(*target) + QStringLiteral("/api/check_online");
            request.logLine = QStringLiteral("probe\n");
            rapidjson::Document answer;
            QCOMPARE(client.sendRequest(request, answer), 0);
        }
        // Moves past the log-in request, which carries no token, so that the next REQUEST line
        // read from the own simulator is the probe.
        m_sim->waitForLine(QRegularExpression(QStringLiteral("/api/login/")));
        const QJsonObject own = requestOf(m_sim->waitForLine(any));
        const QJsonObject toClassifier = requestOf(classifier.waitForLine(any));
        const QJsonObject toForeign = requestOf(foreign.waitForLine(any));
        QCOMPARE(own.value(QStringLiteral("auth")).toString(), QStringLiteral("Token tok-0123456789abcdef"));
        QCOMPARE(toClassifier.value(QStringLiteral("auth")).toString(), QStringLiteral("Token tok-0123456789abcdef"));
        QVERIFY(toForeign.value(QStringLiteral("auth")).isNull());
        // The other headers are sent as usual; just the token is held back from the foreign host.
        QCOMPARE(toForeign.value(QStringLiteral("charset")).toString(), QStringLiteral("utf-8"));
    }

    void checkConnectionPorts()
    {
        WebService open(QStringLiteral("chat"), nullptr);
        QVERIFY(open.init(serviceUrl(*m_sim), false, QString(), QString(), 0, false));
        QVERIFY(open.checkConnection());
        QVERIFY(open.reConnect());
        QVERIFY(!open.connectionError());

        // A port nobody listens on: taken from a socket that is closed again.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        // Read before close(), because a closed server reports port 0.
        const quint16 closedPort = probe.serverPort();
        probe.close();
        WebService closed(QStringLiteral("chat"), nullptr);
        // init() succeeds although nobody listens at the address; the failure comes to light with
        // the connection check.
        QVERIFY(closed.init(QStringLiteral("http://127.0.0.1:%1").arg(closedPort), false, QString(), QString(), 0, false));
        QVERIFY(!closed.checkConnection());
        QVERIFY(closed.connectionError());
    }

    void logHoldsRequestIdsAndNoSecrets()
    {
        const QString password = QStringLiteral("Секрет&42");
        m_sim = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
        QVERIFY(m_sim->start({QStringLiteral("--password"), password}));
        QTemporaryDir dir;
        CLogger logger;
        QVERIFY(logger.Open(dir.path(), QStringLiteral("web.log"), 15));
        {
            // The inner block destroys the client, which was given a pointer to the logger, before
            // the logger is closed.
            WebService client(QStringLiteral("chat"), &logger);
            QVERIFY(client.init(serviceUrl(*m_sim), false, QString(), QString(), 0, true));
            QVERIFY(client.login(QStringLiteral("user"), password));
            QVERIFY(client.getUserInfo());
            QVERIFY(client.deinit(true));
        }
        // Closed before the file is opened for reading, so that the complete log is there.
        logger.Close();
        QFile file(dir.path() + QStringLiteral("/web.log"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Log lines that belong to a request start with eight upper-case hexadecimal digits in
        // brackets. The patterns below require this id in front of the log-in, status, answer,
        // user info and connection check entries.
        const QString id = QStringLiteral("\\[[0-9A-F]{8}\\] ");
        for (const QString &pattern : {id + QStringLiteral("WebService\\.Логин: POST на хост 'http://127\\.0\\.0\\.1:\\d+/api/login/', параметры 'username\\(censored!!!\\)=dXNlcg=='"),
                                       id + QStringLiteral("WebService: статус: OK"),
                                       id + QStringLiteral("WebService: ответ от сервера \\(за время: \\d+\\) \\(длина \\d+\\):\\n'\\{.*\"token\": \"\\*\\*\\*\""),
                                       id + QStringLiteral("WebService\\.Юзер инфо: POST на хост"),
                                       id + QStringLiteral("WebService\\.Верификация: GET на хост")})
            QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(pattern + QStringLiteral("\n") + text));
        QVERIFY(!text.contains(password));
        // The request body holds the password in its encoded form, in which the plain text would
        // not be found, so both spellings are searched for.
        QVERIFY(!text.contains(QString::fromUtf8(WebService::formValue(password))));
        QVERIFY(!text.contains(QStringLiteral("tok-0123456789abcdef")));
    }

    void brokenTransferLogsWhatArrived_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("expected");
        // The same broken transfer gives a different code in each mode, as in resultCodes(), but
        // the log must show the received bytes in both.
        QTest::newRow("plain") << int(WebService::AnswerMode::Plain) << 1;
        QTest::newRow("header") << int(WebService::AnswerMode::Header) << 4;
    }

    // A transfer that breaks off after some bytes: the failure and the bytes that came are both logged.
    void brokenTransferLogsWhatArrived()
    {
        QFETCH(int, mode);
        QFETCH(int, expected);
        // The "short" framing breaks off before the announced length, after the visible part of
        // the body has been sent.
        command(QStringLiteral("reply /t 200 short {\"status\": \"OK\", \"part\": \"arrived\"}"));
        QTemporaryDir dir;
        CLogger logger;
        QVERIFY(logger.Open(dir.path(), QStringLiteral("web.log"), 15));
        {
            WebService client(QStringLiteral("chat"), &logger);
            QVERIFY(client.init(serviceUrl(*m_sim), false, QString(), QString(), 0, false));
            QCOMPARE(requestT(client, mode), expected);
            QVERIFY(client.deinit(true));
        }
        logger.Close();
        QFile file(dir.path() + QStringLiteral("/web.log"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The [^']* cannot cross a quote, so the received text must stand inside the quoted answer
        // of this entry and not somewhere later in the log.
        const QString pattern = QStringLiteral("\\[[0-9A-F]{8}\\] WebService: ответ от сервера \\(за время: \\d+\\) \\(длина \\d+\\):\\n'[^']*\"part\": \"arrived\"");
        QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(text));
    }

    void formEncoding_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("reserved") << "a&b=c+d;e%f" << QByteArray("a%26b%3Dc%2Bd%3Be%25f");
        // A blank becomes '+', and a percent sign in the input is encoded itself: "%20" turns into
        // "%2520" and decodes back to the three typed characters.
        QTest::newRow("blank and literal %20") << "a b%20" << QByteArray("a+b%2520");
        // Encoded byte by byte from UTF-8, so this one letter yields the two groups D0 and AF.
        QTest::newRow("cyrillic") << "Я" << QByteArray("%D0%AF");
        QTest::newRow("unreserved") << "AZaz09-._~" << QByteArray("AZaz09-._~");
    }

    void formEncoding()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, encoded);
        QCOMPARE(WebService::formValue(value), encoded);
        // Pairs are joined with '&' in the order given. For the value "Я" the body is
        // "k=%D0%AF&n=1", so an '&' inside a value has to be encoded to avoid starting a new pair.
        QCOMPARE(WebService::formBody({{"k", value}, {"n", QStringLiteral("1")}}), QByteArray("k=") + encoded + "&n=1");
    }
};

QTEST_GUILESS_MAIN(TestWebService)
#include "tst_webservice.moc"
