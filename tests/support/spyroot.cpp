#include "spyroot.h"

QVariant SpyRoot::record(const char *name, const QVariantList &args)
{
    m_calls.append({QString::fromLatin1(name), args});
    return {};
}

QStringList SpyRoot::callTexts() const
{
    QStringList texts;
    for (const Call &call : m_calls) {
        QStringList args;
        for (const QVariant &arg : call.args) {
            // The type shows too: a colour must travel as text, a width as an int, the opacity as a double.
            const char *type = arg.type() == QVariant::String ? "s" : arg.type() == QVariant::Int ? "i"
                             : arg.type() == QVariant::Double ? "d" : arg.typeName();
            args << QStringLiteral("%1:%2").arg(QString::fromLatin1(type), arg.toString());
        }
        texts << call.name + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return texts;
}
