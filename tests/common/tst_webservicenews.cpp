#include "websimfixture.h"

#include <QtTest>

namespace {

// id, name, up to date, count.
QString describeFeeds(const QList<NewsFeedInfo> &feeds)
{
    QStringList out;
    for (const NewsFeedInfo &f : feeds)
        out << QStringLiteral("%1|%2|%3|%4").arg(quint64(f.id)).arg(f.name).arg(f.upToDate).arg(f.newsCount);
    return out.join(QStringLiteral("; "));
}

// id, date, time, text, url, url show time.
QString describeNews(const QList<NewsMessage> &news)
{
    QStringList out;
    for (const NewsMessage &n : news)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(quint64(n.id))
                   .arg(n.date.isValid() ? n.date.toString(Qt::ISODate) : QStringLiteral("-"),
                        n.time.isValid() ? n.time.toString(QStringLiteral("hh:mm:ss")) : QStringLiteral("-"), n.text, n.url)
                   .arg(n.urlShowTime);
    return out.join(QStringLiteral("; "));
}

} // namespace

// News feeds, news items and unread news counts read from the simulator over real HTTP.
class TestWebServiceNews : public QObject
{
    Q_OBJECT

private:
    WebSimFixture m_web;

private slots:
    void init() { QVERIFY(m_web.start()); }
    void cleanup() { m_web.stop(); }

    void feeds_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("feeds");
        QTest::newRow("answer order, odd ids")
            << "{\"status\": \"OK\", \"data\": {\"9\": {\"name\": \"Город\", \"up_to_date\": 1700000000, \"news_count\": 4}, "
               "\"2\": {\"name\": \"Клиника\", \"up_to_date\": 0, \"news_count\": 0}, \"main\": {\"name\": \"x\"}, "
               "\"18446744073709551615\": {\"name\": \"y\"}}}"
            << true << 0 << "9|Город|1700000000|4; 2|Клиника|0|0; 0|x|0|0; 18446744073709551615|y|0|0";
        QTest::newRow("members of another type count as absent")
            << "{\"status\": \"OK\", \"data\": {\"1\": {\"name\": 5, \"up_to_date\": true, \"news_count\": 2.5}, "
               "\"2\": {\"up_to_date\": \"3\", \"news_count\": 4294967296}, \"3\": 7}}"
            << true << 0 << "1||0|0; 2||0|0; 3||0|0";
        QTest::newRow("data not an object") << "{\"status\": \"OK\", \"data\": [1, 2]}" << true << 0 << "";
        QTest::newRow("no data") << "{\"status\": \"OK\", \"feeds\": {}}" << false << 0 << "";
        QTest::newRow("refused") << "{\"status\": \"FAIL\", \"data\": {\"1\": {\"name\": \"a\"}}}" << false << 6 << "";
        QTest::newRow("not json") << "{\"data\": " << false << 5 << "";
    }

    void feeds()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        QFETCH(int, result);
        QFETCH(QString, feeds);
        QVERIFY(m_web.reply(QStringLiteral("/api/news/channels"), answer));
        auto client = m_web.client();
        QList<NewsFeedInfo> list{NewsFeedInfo()};
        QCOMPARE(client->getNewsFeeds(list), ok);
        QCOMPARE(client->lastResult(), result);
        QCOMPARE(describeFeeds(list), feeds);
        QCOMPARE(m_web.waitRequest(QStringLiteral("/api/news/channels")).value(QStringLiteral("auth")).toString(), WebSimFixture::token());
    }

    void news_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("news");
        QTest::newRow("dates with T, t or neither")
            << "{\"status\": \"OK\", \"data\": {\"3\": {\"date\": \"2024-03-05T10:20:30Z\", \"text\": \"t\", \"url\": \"u\"}, "
               "\"2\": {\"date\": \"2024-12-31t23:59:59Z\", \"text\": \"t\", \"url\": \"u\"}, "
               "\"1\": {\"date\": \"2024-03-05 10:20:30Z\"}, \"0\": {\"date\": \"abc\"}}}"
            << true << 0 << "3|2024-03-05|10:20:00|t|u|1; 2|2024-12-31|23:59:00|t|u|1; 1|-|-|||1; 0|-|-|||1";
        QTest::newRow("text escaped, then line feeds")
            << "{\"status\": \"OK\", \"data\": {\"1\": {\"text\": \"Обед <b>в 13:00</b> & ужин > 18\\nвторая строка\\n\"}}}"
            << true << 0 << "1|-|-|Обед &lt;b&gt;в 13:00&lt;/b&gt; &amp; ужин &gt; 18<br>вторая строка<br>||1";
        QTest::newRow("url show time")
            << QStringLiteral("{\"status\": \"OK\", \"data\": {\"7\": {\"url_show_time\": 0}, \"6\": {\"url_show_time\": -5}, \"5\": {\"url_show_time\": 25}, "
                              "\"4\": {\"url_show_time\": \"30\"}, \"3\": {\"url_show_time\": 2.5}, \"2\": {\"url_show_time\": 4294967296}, \"1\": {}}}")
            << true << 0 << "7|-|-|||10; 6|-|-|||10; 5|-|-|||25; 4|-|-|||1; 3|-|-|||1; 2|-|-|||1; 1|-|-|||1";
        QTest::newRow("sorted by id as unsigned, largest first")
            << "{\"status\": \"OK\", \"data\": {\"5\": {}, \"9223372036854775808\": {}, \"12\": {}, \"news\": {}, \"18446744073709551615\": {}, \"7\": 3}}"
            << true << 0 << "18446744073709551615|-|-|||1; 9223372036854775808|-|-|||1; 12|-|-|||1; 7|-|-|||1; 5|-|-|||1; 0|-|-|||1";
        QTest::newRow("members of another type")
            << "{\"status\": \"OK\", \"data\": {\"1\": {\"date\": 20240305, \"text\": [\"a\"], \"url\": 5}}}" << true << 0 << "1|-|-|||1";
        QTest::newRow("data not an object") << "{\"status\": \"OK\", \"data\": \"none\"}" << true << 0 << "";
        QTest::newRow("no data") << "{\"status\": \"OK\"}" << false << 0 << "";
        QTest::newRow("refused") << "{\"status\": \"FAIL\", \"data\": {\"1\": {}}}" << false << 6 << "";
        QTest::newRow("not json") << "<html></html>" << false << 5 << "";
    }

    void news()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        QFETCH(int, result);
        QFETCH(QString, news);
        QVERIFY(m_web.reply(QStringLiteral("/api/news/get"), answer));
        auto client = m_web.client();
        QList<NewsMessage> list{NewsMessage()};
        QCOMPARE(client->getNews(-3, list), ok);
        QCOMPARE(client->lastResult(), result);
        QCOMPARE(describeNews(list), news);
        QCOMPARE(m_web.waitRequest(QStringLiteral("/api/news/get")).value(QStringLiteral("query")).toString(),
                 QStringLiteral("channel=-3&is_deleted=false&expire_check=false"));
    }

    void unreadNews_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("counts");
        QTest::newRow("a feed twice keeps the later count")
            << "{\"status\": \"OK\", \"data\": {\"1\": 5, \"2\": 0, \"1\": 7}}" << true << "1=7,2=0";
        QTest::newRow("counts that are no integers")
            << "{\"status\": \"OK\", \"data\": {\"1\": \"5\", \"2\": 1.5, \"3\": null, \"4\": {\"n\": 1}, \"x\": 3}}" << true << "0=3";
        QTest::newRow("data not an object") << "{\"status\": \"OK\", \"data\": [1]}" << true << "";
        QTest::newRow("no data") << "{\"status\": \"OK\", \"unread\": {}}" << false << "";
        QTest::newRow("refused") << "{\"status\": \"FAIL\", \"data\": {\"1\": 5}}" << false << "";
        QTest::newRow("not json") << "" << false << "";
    }

    void unreadNews()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        QFETCH(QString, counts);
        QVERIFY(m_web.reply(QStringLiteral("/api/news/unread"), answer));
        auto client = m_web.client();
        QMap<quint64, quint64> map{{99, 1}};
        QCOMPARE(client->getUnreadNewsMessages(map), ok);
        QCOMPARE(describeMap(map), counts);
        QVERIFY(!m_web.waitRequest(QStringLiteral("/api/news/unread")).isEmpty());
    }

    // The queued form reports the escaped text as well.
    void queuedNewsItems()
    {
        QVERIFY(m_web.reply(QStringLiteral("/api/news/get"), QStringLiteral("{\"status\": \"OK\", \"data\": {\"4\": {\"text\": \"a<b\\nc\"}}}")));
        auto client = m_web.client();
        QList<QList<NewsMessage>> reported;
        connect(client.get(), &WebService::onNewsFeedMessages, this, [&reported](QList<NewsMessage> news) { reported << news; });
        client->getNewsMessagesInThread(4);
        QTRY_COMPARE(reported.size(), 1);
        QCOMPARE(describeNews(reported.first()), QStringLiteral("4|-|-|a&lt;b<br>c||1"));
    }

    void refusedBeforeAnyRequest()
    {
        auto client = m_web.client(false);
        QList<NewsFeedInfo> feeds{NewsFeedInfo()};
        QList<NewsMessage> news{NewsMessage()};
        QMap<quint64, quint64> unread{{1, 2}};
        QVERIFY(!client->getNewsFeeds(feeds));
        QVERIFY(!client->getNews(1, news));
        QVERIFY(!client->getUnreadNewsMessages(unread));
        QCOMPARE(feeds.size(), 1);
        QCOMPARE(news.size(), 1);
        QCOMPARE(describeMap(unread), QStringLiteral("1=2"));
        WebService idle(QStringLiteral("chat"), nullptr);
        QVERIFY(!idle.getNewsFeeds(feeds));
        QCOMPARE(feeds.size(), 1);
        QTest::qWait(100);
        QCOMPARE(m_web.requestCount(), 0);
    }

    void richText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rich");
        QTest::newRow("plain") << "abc" << "abc";
        QTest::newRow("already an entity") << "&amp;" << "&amp;amp;";
        QTest::newRow("markup") << "<i>x</i>" << "&lt;i&gt;x&lt;/i&gt;";
        QTest::newRow("line feeds last") << "a\n\nb" << "a<br><br>b";
        QTest::newRow("quotes kept") << "\"a\" 'b'" << "\"a\" 'b'";
    }

    void richText()
    {
        QFETCH(QString, text);
        QFETCH(QString, rich);
        QCOMPARE(WebService::newsRichText(text), rich);
    }
};

QTEST_GUILESS_MAIN(TestWebServiceNews)
#include "tst_webservicenews.moc"
