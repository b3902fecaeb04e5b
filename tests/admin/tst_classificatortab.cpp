// The classifier tab: the row text of a tested classifier and the classifier address field.
#include <QValidator>
#include <QtTest>

#include <memory>

#include "classificatorlistitem.h"
#include "classificatorrow.h"

Q_DECLARE_METATYPE(ClassificatorListItem)

class TestClassificatorTab : public QObject
{
    Q_OBJECT
private slots:
    void rowText_data();
    void rowText();
    void addressValidator_data();
    void addressValidator();
};

static ClassificatorListItem item(int average, int minimum, int maximum, int cl0, int cl1)
{
    ClassificatorListItem c;
    c.id = 7;
    c.url = QStringLiteral("http://127.0.0.1:5/c");
    c.description = QStringLiteral("Main");
    c.pingAverage = average;
    c.pingMin = minimum;
    c.pingMax = maximum;
    c.cl0 = cl0;
    c.cl1 = cl1;
    return c;
}

void TestClassificatorTab::rowText_data()
{
    QTest::addColumn<ClassificatorListItem>("classifier");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<bool>("disabled");
    const QString head = QStringLiteral("Main     (http://127.0.0.1:5/c)     Ping: ");
    QTest::newRow("measured and calibrated, cl0 first")
        << item(12, 9, 20, 60, 30) << head + "12 (min: 9 max: 20)     Calibration: 60/30" << true << false;
    QTest::newRow("no ping answer") << item(-1, -1, -1, -1, -1) << head + "no info" << false << true;
    QTest::newRow("slower than measured") << item(-500, -1, -1, -1, -1) << head + ">500" << false << false;
    QTest::newRow("scores 0 and 0 count") << item(3, 2, 4, 0, 0) << head + "3 (min: 2 max: 4)     Calibration: 0/0"
                                          << true << false;
    QTest::newRow("one score missing") << item(3, 2, 4, 55, -1) << head + "3 (min: 2 max: 4)" << false << false;
}

void TestClassificatorTab::rowText()
{
    QFETCH(ClassificatorListItem, classifier);
    QFETCH(QString, text);
    QFETCH(bool, calibrated);
    QFETCH(bool, disabled);
    QCOMPARE(ClassificatorRow::text(classifier), text);
    QCOMPARE(ClassificatorRow::calibrated(classifier), calibrated);
    QCOMPARE(ClassificatorRow::disabled(classifier), disabled);
}

void TestClassificatorTab::addressValidator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");
    const int ok = QValidator::Acceptable;
    const int partial = QValidator::Intermediate;
    const int refused = QValidator::Invalid;
    QTest::newRow("whole address") << "192.168.1.20" << ok;
    QTest::newRow("limits") << "0.0.0.255" << ok;
    QTest::newRow("leading zeros") << "010.001.000.099" << ok;
    QTest::newRow("while typing") << "127.0." << partial;
    QTest::newRow("empty") << "" << partial;
    QTest::newRow("a fourth dot") << "1.2.3.4." << refused;
    QTest::newRow("256 first") << "256.1.1.1" << refused;
    QTest::newRow("256 last") << "1.1.1.256" << refused;
    QTest::newRow("four digits") << "1.1.1.0255" << refused;
    QTest::newRow("letters") << "a.1.1.1" << refused;
}

void TestClassificatorTab::addressValidator()
{
    QFETCH(QString, input);
    QFETCH(int, state);
    std::unique_ptr<QValidator> validator(ClassificatorRow::newAddressValidator(nullptr));
    int position = input.size();
    QCOMPARE(int(validator->validate(input, position)), state);
}

QTEST_MAIN(TestClassificatorTab)
#include "tst_classificatortab.moc"
