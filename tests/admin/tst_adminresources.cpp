// The art the chat program shares with the administration program is served to it at the chat's
// paths: the warning sound, the contact picture the image provider falls back on, the memory faces
// the calibration's picture screen shows.
#include <QtTest>

class TestAdminResources : public QObject
{
    Q_OBJECT
private slots:
    void sharedArt_data();
    void sharedArt();
};

void TestAdminResources::sharedArt_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("warning sound") << ":/SOUNDS/error.wav" << QByteArray("RIFF");
    QTest::newRow("contact picture") << ":/PICTURES/unknown_contact.svg" << QByteArray("<svg");
    QTest::newRow("first face") << ":/PICTURES/memory/F_1_1.svg" << QByteArray("<svg");
    QTest::newRow("last face") << ":/PICTURES/memory/F_34_4.svg" << QByteArray("<svg");
    QTest::newRow("last animal") << ":/PICTURES/memory/A_22_4.svg" << QByteArray("<svg");
}

void TestAdminResources::sharedArt()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, start);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    QVERIFY(file.readAll().startsWith(start));
}

QTEST_GUILESS_MAIN(TestAdminResources)
#include "tst_adminresources.moc"
