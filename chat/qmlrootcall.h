#pragma once

#include <QVariant>
#include <QVariantList>

class QQuickItem;

// A controller's call of a function of the shown screen: by name, every argument a QVariant, as many
// arguments as the function takes (up to six). Nothing happens without a root; the result is the
// function's, an invalid QVariant when the call failed.
QVariant callQmlRoot(QQuickItem *root, const char *function, const QVariantList &arguments = {});
