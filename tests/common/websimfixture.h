#pragma once

// The web-service simulator with the helpers the request tests share: canned answers, the requests it
// saw, and a client with short intervals, logged in as the simulator's account.

#include "simulatorprocess.h"
#include "webservice.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringList>
#include <QRegularExpression>

#include <memory>

// A map as "key=value,..." in key order.
template <typename K, typename V>
QString describeMap(const QMap<K, V> &map)
{
    QStringList out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    return out.join(QLatin1Char(','));
}

class WebSimFixture
{
public:
    bool start(const QStringList &args = {})
    {
        m_sim = std::make_unique<SimulatorProcess>(QStringLiteral("websim.py"));
        return m_sim->start(args);
    }
    void stop() { m_sim.reset(); }
    SimulatorProcess &sim() { return *m_sim; }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_sim->port()); }

    // Sends a control command and waits for its acknowledgement.
    bool command(const QString &line)
    {
        m_sim->send(line);
        return !m_sim->waitForLine(QRegularExpression(QStringLiteral("^DONE "))).isEmpty();
    }
    // Every request on the path is answered with the text, framed with a Content-Length.
    bool reply(const QString &path, const QString &body, int status = 200)
    {
        return command(QStringLiteral("reply %1 %2 length %3").arg(path).arg(status).arg(body));
    }

    // The next request seen on the path (consumed); an empty object when none came.
    QJsonObject waitRequest(const QString &path, int timeoutMs = 5000)
    {
        const QString line = m_sim->waitForLine(pathPattern(path), timeoutMs);
        return QJsonDocument::fromJson(line.mid(int(qstrlen("REQUEST "))).toUtf8()).object();
    }
    int requestCount(const QString &path) { return m_sim->linesMatching(pathPattern(path)).size(); }
    int requestCount() { return m_sim->linesMatching(QRegularExpression(QStringLiteral("^REQUEST "))).size(); }

    static WebService::Timing fastTiming()
    {
        WebService::Timing t;
        t.observerIntervalMs = 10;
        t.reconnectPauseMs = 300;
        t.connectTimeoutMs = 1000;
        t.longPollBackoffFirstMs = 200;
        t.longPollBackoffMaxMs = 800;
        return t;
    }

    std::unique_ptr<WebService> client(bool login = true)
    {
        auto c = std::make_unique<WebService>(QStringLiteral("chat"), nullptr);
        c->setTiming(fastTiming());
        c->init(url(), false, QString(), QString(), 0, false);
        if (login)
            c->login(QStringLiteral("user"), QStringLiteral("secret"));
        return c;
    }

    static QString token() { return QStringLiteral("Token tok-0123456789abcdef"); }

private:
    static QRegularExpression pathPattern(const QString &path)
    {
        return QRegularExpression(QStringLiteral("^REQUEST .*\"path\": \"%1\"").arg(QRegularExpression::escape(path)));
    }

    std::unique_ptr<SimulatorProcess> m_sim;
};
