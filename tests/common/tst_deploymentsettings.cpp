// "deployment.ini" in the application folder: the default classifier address and its fallback.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "deploymentsettings.h"
#include "testfiles.h"

// The functions under test take the folder as an argument, so each case works in a fresh temporary
// folder, which is deleted when the case ends.
class TestDeploymentSettings : public QObject
{
    Q_OBJECT
private slots:
    void defaultClassifierAddress_data();
    void defaultClassifierAddress();
    void folderOfThatName();
};

void TestDeploymentSettings::defaultClassifierAddress_data()
{
    QTest::addColumn<QByteArray>("ini");  // null: no file
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("address");
    const QString fallback = QStringLiteral("localhost");
    QTest::newRow("no file") << QByteArray() << QString() << fallback;
    QTest::newRow("no key") << QByteArray("[update]\nkey=abc\n") << QString() << fallback;
    // The key is present but has no text. It counts as unset, so the address is the fallback here
    // too.
    QTest::newRow("empty") << QByteArray("[classifier]\ndefault_address=\n") << QString() << fallback;
    QTest::newRow("set") << QByteArray("[classifier]\ndefault_address=https://classifier.example/api\n")
                         << QStringLiteral("https://classifier.example/api")
                         << QStringLiteral("https://classifier.example/api");
    // Bytes that do not form a valid section or key must lead to the fallback, like a file that is
    // not there.
    QTest::newRow("damaged") << QByteArray("\x01\x02[[[=\n\xff") << QString() << fallback;
}

void TestDeploymentSettings::defaultClassifierAddress()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, value);
    QFETCH(QString, address);
    QTemporaryDir dir;
    // isNull() is true only for the "no file" row. isEmpty() would also be true for a row that
    // wants a file without content.
    if (!ini.isNull())
        QVERIFY(writeFileBytes(dir.filePath("deployment.ini"), ini));
    QCOMPARE(DeploymentSettings::value(dir.path(), "classifier/default_address"), value);
    QCOMPARE(DeploymentSettings::defaultClassifierAddress(dir.path()), address);
    // Reading never writes the file.
    if (!ini.isNull())
        QCOMPARE(readFileBytes(dir.filePath("deployment.ini")), ini);
    else
        QVERIFY(!QFile::exists(dir.filePath("deployment.ini")));
}

void TestDeploymentSettings::folderOfThatName()
{
    QTemporaryDir dir;
    // The name exists but belongs to a folder, so a check for existence alone would not notice
    // that there is nothing to read.
    QVERIFY(QDir(dir.path()).mkdir("deployment.ini"));
    QCOMPARE(DeploymentSettings::defaultClassifierAddress(dir.path()), QStringLiteral("localhost"));
}

QTEST_MAIN(TestDeploymentSettings)
#include "tst_deploymentsettings.moc"
