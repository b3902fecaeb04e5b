// The classifier address the administration program leaves in "used_classificator.txt", as the chat
// and game programs read it back at their log-in.
#include <QtTest>

#include "Logger.h"
#include "testfiles.h"
#include "usedclassifierfile.h"

// Each row is checked twice: read tells a missing file from an empty one, and addressInUse looks
// for the file in the working directory and turns a missing one into the fallback.
class TestUsedClassifierFile : public QObject
{
    Q_OBJECT
private slots:
    void addressInUse_data();
    void addressInUse();
};

void TestUsedClassifierFile::addressInUse_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    QTest::newRow("missing: the fallback") << false << QByteArray() << "fallback";
    QTest::newRow("address") << true << QByteArray("http://127.0.0.1:9/c") << "http://127.0.0.1:9/c";
    // An empty file still counts as present, so the fallback is not used.
    QTest::newRow("empty file: an empty address") << true << QByteArray() << "";
    // The length 17 (8 + 1 + 8) keeps the NUL and the second address in the content; the first 8
    // characters are the answer.
    QTest::newRow("up to the first NUL") << true << QByteArray("http://a\0http://b", 17) << "http://a";
    QTest::newRow("line end kept") << true << QByteArray("http://a\n") << "http://a\n";
    QTest::newRow("UTF-8") << true << QByteArray("http://хост/") << "http://хост/";
}

void TestUsedClassifierFile::addressInUse()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(UsedClassifierFile::fileName());
    QCOMPARE(UsedClassifierFile::fileName(), QStringLiteral("used_classificator.txt"));
    if (present)
        QVERIFY(writeFileBytes(path, content));
    QCOMPARE(UsedClassifierFile::read(path), present ? std::optional<QString>(expected) : std::nullopt);

    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    // Restores the working directory even when a QCOMPARE below returns early. Declared after dir,
    // it runs before dir deletes its folder, which is then no longer the current one.
    const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
    QTemporaryDir logDir;
    CLogger logger;
    QVERIFY(logger.Open(logDir.path(), QStringLiteral("log.txt"), CLogger::LevelPrint));
    // Attached after Open, so lines logged while opening are not counted.
    QSignalSpy lines(&logger, &CLogger::logMessage);
    QCOMPARE(UsedClassifierFile::addressInUse(QStringLiteral("fallback"), &logger), expected);
    // The file's address is logged; the fallback is the caller's to log.
    QCOMPARE(lines.size(), present ? 1 : 0);
    if (present)
        QVERIFY(lines.first().first().toString().contains(QStringLiteral("classificatorHost=") + expected));
}

QTEST_GUILESS_MAIN(TestUsedClassifierFile)
#include "tst_usedclassifierfile.moc"
