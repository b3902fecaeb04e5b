#include "spydocument.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QVariant>

QStringList spyDocumentCalls(QQuickItem *root)
{
    if (!root)
        return {};
    QVariant calls;
    QMetaObject::invokeMethod(root, "callList", Q_RETURN_ARG(QVariant, calls));
    return calls.toString().split(QChar(0x1e), Qt::SkipEmptyParts);
}

QStringList spyDocumentCalls(QQuickItem *root, const QString &function)
{
    return spyDocumentCalls(root).filter(QRegularExpression(QStringLiteral("^") + function + QStringLiteral("\\(")));
}

void clearSpyDocument(QQuickItem *root)
{
    QVariant r;
    if (root)
        QMetaObject::invokeMethod(root, "clearCalls", Q_RETURN_ARG(QVariant, r));
}
