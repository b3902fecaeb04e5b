/*
 * Packs the arguments into six generic slots and calls the function directly, so its result is
 * ready on return; unused slots stay empty and do not count as arguments.
 */
#include "qmlrootcall.h"

#include <QQuickItem>

QVariant callQmlRoot(QQuickItem *root, const char *function, const QVariantList &arguments)
{
    QVariant result;
    if (!root || arguments.size() > 6)
        return result;
    QGenericArgument a[6];
    // Q_ARG keeps a pointer to the list's own element, so the list must live until the call
    // returns.
    for (int i = 0; i < arguments.size(); ++i)
        a[i] = Q_ARG(QVariant, arguments.at(i));
    if (!QMetaObject::invokeMethod(root, function, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result), a[0], a[1],
                                   a[2], a[3], a[4], a[5]))
        return QVariant();
    return result;
}
