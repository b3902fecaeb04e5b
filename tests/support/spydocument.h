#pragma once

#include <QString>
#include <QStringList>

class QQuickItem;

// The record of the hub tests' spy document (tests/data/chat/spyscreen.qml and the documents built
// on it): every root function the hub called, one "name(type:value,...)" a call.
QStringList spyDocumentCalls(QQuickItem *root);
// Only the calls of that function.
QStringList spyDocumentCalls(QQuickItem *root, const QString &function);
void clearSpyDocument(QQuickItem *root);
