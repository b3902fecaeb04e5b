/*
 * Checks how a named event argument keeps its value and how lists of arguments turn into JSON. The
 * first tests build CEvent objects from numbers, strings and bytes and compare their text, text
 * flag and typed variant; the later ones pass lists to the static JSON functions. A slot with a
 * _data partner runs once per row of that table, and no slot relies on state left by another.
 */
#include "cevent.h"

#include <QDate>
#include <QDateTime>
#include <QJsonDocument>
#include <QPoint>
#include <QTest>
#include <QTime>

#include <cstdint>

// QTest stores table cells by meta-type, so a CEvent column and its QFETCH compile only with this
// declaration.
Q_DECLARE_METATYPE(CEvent)

class TestCEvent : public QObject
{
    Q_OBJECT

private slots:
    void constructors_data();
    void constructors();
    void cStringAndStringAgree();
    void jsonValues_data();
    void jsonValues();
    void eventBodyText();
    void laterNameWins();
    void refusedLoginArgument();
};

void TestCEvent::constructors_data()
{
    QTest::addColumn<CEvent>("event");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isText");
    QTest::addColumn<int>("variantType");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("int") << CEvent("cl0", 73) << "73" << false << int(QMetaType::Int) << QVariant(73);
    // The text is rounded to six significant digits, 0.1234567 giving 0.123457, while the variant
    // must keep the full double.
    QTest::newRow("double six digits") << CEvent("x", 0.1234567) << "0.123457" << false
                                       << int(QMetaType::Double) << QVariant(0.1234567);
    QTest::newRow("float widens") << CEvent("x", 0.5f) << "0.5" << false << int(QMetaType::Double)
                                  << QVariant(0.5);
    QTest::newRow("short widens") << CEvent("x", short(-3)) << "-3" << false << int(QMetaType::Int)
                                  << QVariant(-3);
    QTest::newRow("64-bit") << CEvent("user", qint64(1) << 40) << "1099511627776" << false
                            << int(QMetaType::LongLong) << QVariant(qlonglong(1) << 40);
    // std::int64_t is long on some platforms and long long on others; either way the variant must
    // end up as LongLong.
    QTest::newRow("std int64") << CEvent("user", std::int64_t(-7)) << "-7" << false
                               << int(QMetaType::LongLong) << QVariant(qlonglong(-7));
    QTest::newRow("string") << CEvent("window", QStringLiteral("чат")) << "чат" << true
                            << int(QMetaType::QString) << QVariant(QStringLiteral("чат"));
    // The explicit length 5 carries the zero byte and "cd" into the array. The text stops at the
    // zero, but the variant keeps all five bytes.
    QTest::newRow("bytes up to zero") << CEvent("b", QByteArray("ab\0cd", 5)) << "ab" << true
                                      << int(QMetaType::QByteArray) << QVariant(QByteArray("ab\0cd", 5));
}

void TestCEvent::constructors()
{
    QFETCH(CEvent, event);
    QFETCH(QString, text);
    QFETCH(bool, isText);
    QFETCH(int, variantType);
    QFETCH(QVariant, value);
    QCOMPARE(event.text, text);
    QCOMPARE(event.isText, isText);
    // Compared on its own because QVariant equality may convert between numeric types, so an int
    // 73 could pass for a double 73.
    QCOMPARE(int(event.value.type()), variantType);
    QCOMPARE(event.value, value);
}

void TestCEvent::cStringAndStringAgree()
{
    const CEvent a("window", "chat");
    const CEvent b("window", QStringLiteral("chat"));
    QCOMPARE(a.name, b.name);
    QCOMPARE(a.text, b.text);
    QCOMPARE(a.isText, b.isText);
    QCOMPARE(a.value, b.value);
    // These four bytes are the UTF-8 form of two Cyrillic letters, so a C string read as Latin-1
    // would give four characters and fail.
    QCOMPARE(CEvent("t", "\xd0\xb4\xd0\xb0").text, QStringLiteral("да"));
}

void TestCEvent::jsonValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("json"); // the member's value as compact JSON; empty when absent

    QTest::newRow("bool") << QVariant(true) << QByteArray("true");
    QTest::newRow("int") << QVariant(-5) << QByteArray("-5");
    // All 32 bits set is 4294967295 unsigned, but the same bits read as a signed int are -1.
    QTest::newRow("unsigned as signed 32") << QVariant(uint(0xFFFFFFFFu)) << QByteArray("-1");
    QTest::newRow("64-bit") << QVariant(qlonglong(1) << 40) << QByteArray("1099511627776");
    QTest::newRow("unsigned as signed 64") << QVariant(qulonglong(0xFFFFFFFFFFFFFFFFull)) << QByteArray("-1");
    QTest::newRow("double") << QVariant(0.25) << QByteArray("0.25");
    QTest::newRow("string") << QVariant(QStringLiteral("a\"b")) << QByteArray("\"a\\\"b\"");
    QTest::newRow("bytes up to zero") << QVariant(QByteArray("ab\0cd", 5)) << QByteArray("\"ab\"");
    // Milliseconds follow a colon, padded to three digits: 42 becomes 042.
    QTest::newRow("time") << QVariant(QTime(7, 5, 9, 42)) << QByteArray("\"07:05:09:042\"");
    QTest::newRow("date") << QVariant(QDate(2026, 12, 6)) << QByteArray("\"06.12.2026\"");
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 1, 2), QTime(7, 5, 9, 42)))
                                   << QByteArray("\"02.01.2026 07:05:09:042\"");
    // A value that cannot be converted leaves its member out altogether; it does not become null.
    QTest::newRow("no JSON form") << QVariant(QPoint(1, 2)) << QByteArray();
    QTest::newRow("invalid") << QVariant() << QByteArray();
}

void TestCEvent::jsonValues()
{
    QFETCH(QVariant, value);
    QFETCH(QByteArray, json);
    CEvent event("v", 0);
    // Only the variant is replaced, so the event's text still stems from the 0 above. The expected
    // JSON can therefore come only from the value.
    event.value = value;
    const QJsonObject object = CEvent::toJsonObject({event});
    if (json.isEmpty()) {
        QVERIFY(object.isEmpty());
        return;
    }
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
    QCOMPARE(text, "{\"v\":" + json + "}");
}

void TestCEvent::eventBodyText()
{
    // The names are given in reverse alphabetical order on purpose: QJsonObject sorts its keys, so
    // the body starts with "source".
    const QList<CEvent> arguments{CEvent("window", 0), CEvent("stimulId", 5), CEvent("source", "chat")};
    QCOMPARE(CEvent::toJsonText(arguments),
             QStringLiteral("{\n    \"source\": \"chat\",\n    \"stimulId\": 5,\n    \"window\": 0\n}\n"));
    QCOMPARE(CEvent::toJsonText({}), QStringLiteral("{\n}\n"));
}

void TestCEvent::laterNameWins()
{
    const QList<CEvent> arguments{CEvent("source", "mine"), CEvent("x", 1), CEvent("source", "chat")};
    const QJsonObject object = CEvent::toJsonObject(arguments);
    // Three arguments with two distinct names leave two members.
    QCOMPARE(object.size(), 2);
    QCOMPARE(object.value("source").toString(), QStringLiteral("chat"));
}

void TestCEvent::refusedLoginArgument()
{
    // The login's UTF-8 bytes in Base64, as text, and nothing else.
    const QJsonObject body = CEvent::toJsonObject({CEvent::refusedLoginArgument(QStringLiteral("Анна"))});
    // Four Cyrillic letters take 8 UTF-8 bytes, which Base64 turns into 12 characters with one
    // padding sign.
    QCOMPARE(body, QJsonObject({{QStringLiteral("login"), QStringLiteral("0JDQvdC90LA=")}}));
}

QTEST_GUILESS_MAIN(TestCEvent)
#include "tst_cevent.moc"
