// The updater's rules without a server: which versions are newer, how "config.xml" is read, the
// progress line, the publisher's signature (with keys this test makes) and the deployment settings.
#include <QTemporaryDir>
#include <QtTest>

#include "tessalinelauncher.h"
#include "testfiles.h"
#include "updatepki.h"

// Checks the updater's static functions by table: each test that has a _data partner runs once per
// row, and the row holds both the input and the expected answer. The tests share one scratch
// directory, filled with keys and certificates before the first of them runs, and the signature
// and settings tests write their own files into it. No server is contacted. Where a function
// reports an error text, the tests also require that text to be empty exactly when the call
// succeeds.
class TestTessalineLauncher : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this once before the tests. If either check fails, no test runs, so the others
    // can use the key paths in m_pki without checking them again.
    void initTestCase();
    void versions_data();
    void versions();
    void description_data();
    void description();
    void progressLine();
    void signatures_data();
    void signatures();
    void source_data();
    void source();

private:
    // Removed with its contents when the test object goes. It is declared before m_pki, so it is
    // destroyed after it.
    QTemporaryDir m_dir;
    UpdatePki m_pki;
};

void TestTessalineLauncher::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_pki.make(m_dir.path()));
}

void TestTessalineLauncher::versions_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("newer");
    QTest::newRow("1.0.13.2") << "1.0.13.2" << true;
    QTest::newRow("1.0.13.1") << "1.0.13.1" << false;
    QTest::newRow("1.1") << "1.1" << false;
    QTest::newRow("2.0.0.0") << "2.0.0.0" << true;
    QTest::newRow("1.0.13.x") << "1.0.13.x" << false;
    QTest::newRow("1.0.12.9") << "1.0.12.9" << false;
    QTest::newRow("1.0.14.0") << "1.0.14.0" << true;
    QTest::newRow("0.9.99.99") << "0.9.99.99" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("1.0.13.1.1") << "1.0.13.1.1" << false;
}

void TestTessalineLauncher::versions()
{
    QFETCH(QString, other);
    QFETCH(bool, newer);
    QString current = TessalineLauncher::getCurrentAppVersion();
    // The whole table is written relative to this version, so a new program version stops here
    // first, and the rows must then be moved along with the number.
    QCOMPARE(current, QStringLiteral("1.0.13.1"));
    QCOMPARE(TessalineLauncher::compareVersions(current, other), newer);
}

void TestTessalineLauncher::description_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("wellFormed");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("md5");
    QTest::addColumn<QString>("ubuntu");
    QTest::newRow("flat") << QByteArray("<update><version>1.0.13.2</version><md5_hash>aa</md5_hash>"
                                        "<ubuntu_md5_hash>bb</ubuntu_md5_hash></update>")
                          << true << "1.0.13.2" << "aa" << "bb";
    QTest::newRow("nested") << QByteArray("<a><b><c><version>2.0.0.0</version></c></b><x><ubuntu_md5_hash>cc"
                                          "</ubuntu_md5_hash></x></a>")
                            << true << "2.0.0.0" << "" << "cc";
    QTest::newRow("repeated: the last wins") << QByteArray("<a><version>1.0.13.9</version><v><version>1.0.13.0</version>"
                                                           "</v></a>")
                                             << true << "1.0.13.0" << "" << "";
    QTest::newRow("no version") << QByteArray("<a><md5_hash>aa</md5_hash></a>") << true << "" << "aa" << "";
    // The byte E9 on its own is not valid UTF-8 and the text declares no encoding, yet the row
    // expects it to be read as the Latin-1 letter rather than refused.
    QTest::newRow("Latin-1") << QByteArray("<a><version>1.0.13.2</version><md5_hash>\xe9</md5_hash></a>") << true
                             << "1.0.13.2" << QString::fromLatin1("\xe9") << "";
    // The version element is complete before the text breaks off, but the expected fields are all
    // empty: a failed parse must hand out nothing of what it had read so far.
    QTest::newRow("not well-formed") << QByteArray("<a><version>1.0.13.2</version>") << false << "" << "" << "";
    QTest::newRow("crossed tags") << QByteArray("<a><version>1.0.13.2</a></version>") << false << "" << "" << "";
}

void TestTessalineLauncher::description()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, wellFormed);
    QFETCH(QString, version);
    QFETCH(QString, md5);
    QFETCH(QString, ubuntu);
    // Starts out fresh for each row, so a field that the parser leaves alone compares as empty and
    // not as a value from the row before.
    TessalineLauncher::ActualVersion read;
    QString error;
    QCOMPARE(TessalineLauncher::parseDescription(xml, read, &error), wellFormed);
    QCOMPARE(error.isEmpty(), wellFormed);
    QCOMPARE(read.version, version);
    QCOMPARE(read.md5_hash, md5);
    QCOMPARE(read.ubuntu_md5_hash, ubuntu);
}

void TestTessalineLauncher::progressLine()
{
    // A megabyte here is 1,000,000 bytes, and numbers carry at most six significant digits:
    // 123456789 bytes is 123.456789, shown as 123.457.
    QCOMPARE(TessalineLauncher::progressText(1500000, 123456789), QStringLiteral("Загружено 1.5 из 123.457 МБайт"));
    // A total of zero, as before the size is known, must still give a plain line.
    QCOMPARE(TessalineLauncher::progressText(0, 0), QStringLiteral("Загружено 0 из 0 МБайт"));
    // 1234567890123 bytes is about 1234567.89 megabytes, which has more than six digits before the
    // point, so the number switches to exponent form.
    QCOMPARE(TessalineLauncher::progressText(2000000, 1234567890123), QStringLiteral("Загружено 2 из 1.23457e+06 МБайт"));
}

// Only the first row may verify. Each other row spoils one thing: the signing key, the archive,
// the signature or the key file. The kind selects the change made in signatures(), so a new kind
// needs its branch there.
void TestTessalineLauncher::signatures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("good");
    QTest::newRow("good") << "good" << true;
    QTest::newRow("another key") << "another key" << false;
    QTest::newRow("one archive byte changed") << "changed" << false;
    QTest::newRow("signature cut short") << "short" << false;
    QTest::newRow("RSA key as the key file") << "rsa" << false;
    QTest::newRow("no key file") << "no key" << false;
}

// Writes an archive, signs it properly, then spoils the one thing the row names and asks for the
// verdict. The order matters: the archive is changed only after signing, since a signature made
// over the changed bytes would match them.
void TestTessalineLauncher::signatures()
{
    QFETCH(QString, kind);
    QFETCH(bool, good);
    // Each row gets an archive name of its own, made from its tag with underscores for spaces, so
    // "no key file" uses archive_no_key_file.zip and rows do not overwrite one another's files.
    const QString archive = m_dir.filePath("archive_" + QString(QTest::currentDataTag()).replace(' ', '_') + ".zip");
    QByteArray bytes;
    if (kind != "empty")
        for (int i = 0; i < 100000; ++i)
            bytes.append(char(i * 7 + i / 256));
    QVERIFY(writeFileBytes(archive, bytes));
    const QString sigFile = archive + ".sig";
    QVERIFY(UpdatePki::sign(archive, kind == "another key" ? m_pki.otherSigningKey : m_pki.signingKey, sigFile));
    QByteArray signature = readFileBytes(sigFile);
    // An Ed25519 signature is 64 bytes long. Checking this first makes sure that the "short" row
    // really hands over 63 bytes.
    QCOMPARE(signature.size(), 64);
    if (kind == "changed") {
        // Flipping the lowest bit is certain to change the byte, whatever it was, and leaves the
        // file size as it was, so only the content can give the change away.
        bytes[50000] = char(bytes[50000] ^ 1);
        QVERIFY(writeFileBytes(archive, bytes));
    }
    if (kind == "short")
        signature.chop(1);
    QString key = m_pki.publicKey;
    if (kind == "rsa")
        key = m_pki.rsaPublicKey;
    if (kind == "no key")
        key = m_dir.filePath("missing.pem");
    QString error;
    QCOMPARE(TessalineLauncher::verifySignature(archive, signature, key, &error), good);
    // A refusal has to come with a reason, and a success must leave the text empty.
    QCOMPARE(error.isEmpty(), good);
}

// Each row is the full text of a deployment.ini, the server address expected from it and a piece
// of the message expected on refusal. The server stays empty for every refusal, even where the
// address itself is fine and only the key is at fault, so callers can take an empty server to mean
// that updates are off.
void TestTessalineLauncher::source_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("server"); // empty: no updates
    // Empty when the settings are good; otherwise it need only occur somewhere in the message.
    QTest::addColumn<QString>("problem");
    QTest::newRow("no file") << QByteArray() << "" << "no update server";
    QTest::newRow("no server") << QByteArray("[update]\npublic_key=publisher.pem\n") << "" << "no update server";
    QTest::newRow("http") << QByteArray("[update]\nserver=http://127.0.0.1:1\npublic_key=publisher.pem\n") << ""
                          << "is no https address";
    QTest::newRow("no key") << QByteArray("[update]\nserver=https://127.0.0.1:1\n") << "" << "no publisher key";
    QTest::newRow("RSA key") << QByteArray("[update]\nserver=https://127.0.0.1:1\npublic_key=rsa.pem\n") << ""
                             << "no Ed25519 public key";
    QTest::newRow("missing key") << QByteArray("[update]\nserver=https://127.0.0.1:1\npublic_key=none.pem\n") << ""
                                 << "cannot be read";
    // The expected address has lost its trailing slash. The bare file names in the settings are
    // expected to come back as full paths inside the settings directory.
    QTest::newRow("set") << QByteArray("[update]\nserver=https://127.0.0.1:1/\npublic_key=publisher.pem\nca_file=ca.pem\n")
                         << "https://127.0.0.1:1" << "";
}

void TestTessalineLauncher::source()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, server);
    QFETCH(QString, problem);
    // All rows share one directory, so the previous row's settings must go first, or "no file"
    // would read them. The result is not checked, as there may be nothing to remove.
    QFile::remove(m_dir.filePath("deployment.ini"));
    // An empty text means that no file is written at all, which is a different case from a file
    // without a server.
    if (!ini.isEmpty())
        QVERIFY(writeFileBytes(m_dir.filePath("deployment.ini"), ini));
    QString why;
    const TessalineLauncher::Source source = TessalineLauncher::Source::read(m_dir.path(), &why);
    QCOMPARE(source.server, server);
    if (problem.isEmpty()) {
        QVERIFY(why.isEmpty());
        QCOMPARE(source.publicKeyFile, m_pki.publicKey);
        QCOMPARE(source.caFile, m_pki.caCert);
    } else {
        QVERIFY2(why.contains(problem), qPrintable(why));
    }
}

QTEST_MAIN(TestTessalineLauncher)
#include "tst_tessalinelauncher.moc"
