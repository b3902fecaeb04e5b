// The classifier's failure count: the limit reported once per stretch of failures, cleared by a
// success, and a new run's clearing that keeps the count.
#include <QtTest>

#include "classifiererrorcount.h"

class TestClassifierErrorCount : public QObject
{
    Q_OBJECT

private slots:
    void limitOnceUntilSuccess();
    void newRunKeepsTheCount();
};

void TestClassifierErrorCount::limitOnceUntilSuccess()
{
    ClassifierErrorCount errors;
    QCOMPARE(errors.onSuccess(), ClassifierErrorCount::Change::None);
    for (int i = 1; i < ClassifierErrorCount::LIMIT; ++i)
        QCOMPARE(errors.onError(), ClassifierErrorCount::Change::None);
    QVERIFY(!errors.limitReached());
    QCOMPARE(errors.onError(), ClassifierErrorCount::Change::LimitReached);
    QVERIFY(errors.limitReached());
    QCOMPARE(CEvent::toJsonObject(errors.limitEventArguments()), QJsonObject({{"packets_lost", 50}}));
    // Further failures stay at the limit without a second report.
    for (int i = 0; i < 60; ++i)
        QCOMPARE(errors.onError(), ClassifierErrorCount::Change::None);
    QCOMPARE(errors.count(), 110);
    QCOMPARE(errors.onSuccess(), ClassifierErrorCount::Change::Recovered);
    QCOMPARE(errors.count(), 0);
    QVERIFY(!errors.limitReached());
    QCOMPARE(errors.onSuccess(), ClassifierErrorCount::Change::None);
    // A new stretch is reported again.
    for (int i = 1; i < ClassifierErrorCount::LIMIT; ++i)
        errors.onError();
    QCOMPARE(errors.onError(), ClassifierErrorCount::Change::LimitReached);
}

void TestClassifierErrorCount::newRunKeepsTheCount()
{
    ClassifierErrorCount errors;
    for (int i = 0; i < ClassifierErrorCount::LIMIT; ++i)
        errors.onError();
    QVERIFY(errors.reported());
    errors.clearReport();
    QVERIFY(errors.limitReached());
    // The count is still at the limit: the next failure reports it for the new run.
    QCOMPARE(errors.onError(), ClassifierErrorCount::Change::LimitReached);
    QCOMPARE(CEvent::toJsonObject(errors.limitEventArguments()), QJsonObject({{"packets_lost", 51}}));
}

QTEST_GUILESS_MAIN(TestClassifierErrorCount)
#include "tst_classifiererrorcount.moc"
