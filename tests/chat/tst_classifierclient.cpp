// The transport a packet to the classifier takes, for every program that sends one: HTTP through the
// web-service client only when use-HTTP is on and nothing is emulated.
#include <QtTest>

#include "classifierclient.h"
#include "programconfig.h"
#include "webservice.h"

class TestClassifierClient : public QObject
{
    Q_OBJECT
private slots:
    void transport_data();
    void transport();
};

void TestClassifierClient::transport_data()
{
    QTest::addColumn<int>("useHttp");
    QTest::addColumn<int>("webServiceEmulation");
    QTest::addColumn<int>("classifierEmulation");
    QTest::addColumn<bool>("http");
    QTest::newRow("http") << 1 << 0 << 0 << true;
    QTest::newRow("udp") << 0 << 0 << 0 << false;
    QTest::newRow("http, web service emulated") << 1 << 1 << 0 << false;
    QTest::newRow("http, classifier emulated") << 1 << 0 << 1 << false;
    QTest::newRow("http, both emulated") << 1 << 1 << 1 << false;
    QTest::newRow("udp, classifier emulated") << 0 << 0 << 1 << false;
}

void TestClassifierClient::transport()
{
    QFETCH(int, useHttp);
    QFETCH(int, webServiceEmulation);
    QFETCH(int, classifierEmulation);
    QFETCH(bool, http);
    ProgramConfig config;
    config.useHttp = useHttp;
    config.webServiceEmulation = webServiceEmulation;
    config.classifierEmulation = classifierEmulation;
    WebService client(QStringLiteral("test"), nullptr);
    QCOMPARE(classifierClient(config, &client), http ? &client : nullptr);
}

QTEST_GUILESS_MAIN(TestClassifierClient)
#include "tst_classifierclient.moc"
