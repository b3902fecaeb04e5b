#pragma once

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopedPointer>
#include <QVariant>

// A QML document loaded into a real QQuickWindow (offscreen: software scene graph), so that tests
// can call its root's functions by name, find its parts and click them.
class QmlScreen
{
public:
    // qml is the document's text, given the base URL so that it sees its folder's types
    // (qrc:/QML/ for the shared parts); or load() a document by its URL.
    QmlScreen(const QByteArray &qml, const QUrl &base, const QSize &size = QSize(1920, 1080));
    explicit QmlScreen(const QUrl &url, const QSize &size = QSize(1920, 1080));
    ~QmlScreen();

    bool isReady() const { return m_root != nullptr; }
    QString errorString() const { return m_error; }
    QQuickItem *root() const { return m_root; }
    QQuickWindow *window() const { return m_window.data(); }
    QQmlEngine *engine() { return &m_engine; }

    // Calls a root function (or one of item) by name with its own argument count.
    QVariant call(const char *name, const QVariantList &args = {}) const;
    static QVariant call(QObject *item, const char *name, const QVariantList &args = {});
    // The first item below the root with this object name.
    QQuickItem *find(const QString &objectName) const;
    // The cell whose buttonId is id, or null.
    QQuickItem *cell(int id) const;
    // Shows the window and waits until it is drawn.
    bool show();
    // Clicks at the centre of an item.
    void click(QQuickItem *item);

private:
    void finish(QObject *created, const QString &error, const QSize &size);

    QQmlEngine m_engine;
    QScopedPointer<QQuickWindow> m_window;
    QQuickItem *m_root = nullptr;
    QString m_error;
};
