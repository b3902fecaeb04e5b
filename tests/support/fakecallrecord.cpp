/*
 * Stores calls as a name with its QVariant arguments and formats them only when calls() asks.
 * Filtering and counting therefore compare the stored name itself, not the printed text.
 */
#include "fakecallrecord.h"

namespace {

// Recurses into lists, so nesting stays visible: a list of 1 and the list 2, 3 prints as
// "[1,[2,3]]".
QString describeValue(const QVariant &value)
{
    if (value.type() == QVariant::List) {
        QStringList parts;
        for (const QVariant &v : value.toList())
            parts << describeValue(v);
        return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return value.toString();
}

} // namespace

FakeCallRecord::FakeCallRecord()
{
    QObject::connect(&m_logger, &CLogger::logMessage, [this](const QString &line) { m_logLines << line; });
    m_logger.Open(m_logDir.path(), QStringLiteral("fakehub.log"), 15);
}

FakeCallRecord::~FakeCallRecord()
{
    m_logger.Close();
}

// Wraps the ids as one argument: 3 and 5 print as "name([3,5])", distinct from two separate
// arguments, "name(3,5)".
QVariant FakeCallRecord::idList(const QList<int> &ids)
{
    QVariantList list;
    for (int id : ids)
        list.append(id);
    return list;
}

QString FakeCallRecord::describe(const Call &call)
{
    if (call.arguments.isEmpty())
        return call.name;
    QStringList parts;
    for (const QVariant &v : call.arguments)
        parts << describeValue(v);
    return call.name + QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

QStringList FakeCallRecord::calls(const QStringList &names) const
{
    QStringList out;
    for (const Call &call : m_calls) {
        // An empty filter lets every call through, in recorded order.
        if (names.isEmpty() || names.contains(call.name))
            out << describe(call);
    }
    return out;
}

int FakeCallRecord::count(const QString &name) const
{
    int n = 0;
    for (const Call &call : m_calls)
        n += call.name == name ? 1 : 0;
    return n;
}

void FakeCallRecord::record(const QString &name, const QVariantList &arguments)
{
    m_calls.append(Call{name, arguments});
}
