#pragma once

#include <QList>
#include <QRegularExpression>
#include <QStringList>

// Collects every warning and error that Qt and QML print while it lives, so a QML test fails on
// any message it did not expect. One guard at a time (it owns the message handler).
class QmlMessageGuard
{
public:
    QmlMessageGuard();
    ~QmlMessageGuard();
    QmlMessageGuard(const QmlMessageGuard &) = delete;
    QmlMessageGuard &operator=(const QmlMessageGuard &) = delete;

    // A message matching this is allowed once (and must come: see takeMissingExpected()).
    void expect(const QRegularExpression &pattern);
    // The messages nobody expected, and the expected ones that never came; both then start afresh.
    QStringList takeUnexpected();
    QStringList takeMissingExpected();
    // Both of the above as one text for a test failure; empty when all went as expected.
    QString takeReport();
};
