#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include "Logger.h"

// What every fake hub keeps: each call of its hub interface, in order, as "name(arguments)"; a
// clock that only moves when the test steps it; and a real log in a temporary folder, its lines kept.
class FakeCallRecord
{
public:
    FakeCallRecord();
    virtual ~FakeCallRecord();

    void advance(qint64 ms) { m_now += ms; }

    // The recorded calls, all or only those with one of the names; clearCalls forgets them.
    QStringList calls(const QStringList &names = {}) const;
    int count(const QString &name) const;
    void clearCalls() { m_calls.clear(); }
    // Tests record their controllers' own calls in the same order.
    void record(const QString &name, const QVariantList &arguments = {});

    // The lines the hub's log received.
    QStringList logLines() const { return m_logLines; }

    qint64 m_now = 0;

    // A list of ids as one recorded argument ("[1,2]").
    static QVariant idList(const QList<int> &ids);

protected:
    // The temporary folder the log (and what a fake keeps on disk) lives in.
    QTemporaryDir m_logDir;
    CLogger m_logger;

private:
    struct Call {
        QString name;
        QVariantList arguments;
    };
    static QString describe(const Call &call);

    QList<Call> m_calls;
    QStringList m_logLines;
};
