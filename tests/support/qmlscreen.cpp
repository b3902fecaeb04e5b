#include "qmlscreen.h"

#include <QQmlComponent>
#include <QtTest>

QmlScreen::QmlScreen(const QByteArray &qml, const QUrl &base, const QSize &size)
{
    QQmlComponent component(&m_engine);
    component.setData(qml, base);
    finish(component.create(), component.errorString(), size);
}

QmlScreen::QmlScreen(const QUrl &url, const QSize &size)
{
    QQmlComponent component(&m_engine, url);
    finish(component.create(), component.errorString(), size);
}

void QmlScreen::finish(QObject *created, const QString &error, const QSize &size)
{
    m_window.reset(new QQuickWindow);
    m_window->resize(size);
    m_root = qobject_cast<QQuickItem *>(created);
    if (!m_root) {
        delete created;
        m_error = error.isEmpty() ? QStringLiteral("the root is no item") : error;
        return;
    }
    m_root->setParentItem(m_window->contentItem());
    m_root->setSize(size);
}

QmlScreen::~QmlScreen()
{
    delete m_root;
}

QVariant QmlScreen::call(const char *name, const QVariantList &args) const { return call(m_root, name, args); }

QVariant QmlScreen::call(QObject *item, const char *name, const QVariantList &a)
{
    QVariant ret;
    bool ok = false;
    const auto arg = [&a](int i) { return Q_ARG(QVariant, a.at(i)); };
    switch (a.size()) {
    case 0: ok = QMetaObject::invokeMethod(item, name, Q_RETURN_ARG(QVariant, ret)); break;
    case 1: ok = QMetaObject::invokeMethod(item, name, Q_RETURN_ARG(QVariant, ret), arg(0)); break;
    case 2: ok = QMetaObject::invokeMethod(item, name, Q_RETURN_ARG(QVariant, ret), arg(0), arg(1)); break;
    case 3: ok = QMetaObject::invokeMethod(item, name, Q_RETURN_ARG(QVariant, ret), arg(0), arg(1), arg(2)); break;
    case 4:
        ok = QMetaObject::invokeMethod(item, name, Q_RETURN_ARG(QVariant, ret), arg(0), arg(1), arg(2), arg(3));
        break;
    case 5:
        ok = QMetaObject::invokeMethod(item, name, Q_RETURN_ARG(QVariant, ret), arg(0), arg(1), arg(2), arg(3),
                                       arg(4));
        break;
    case 6:
        ok = QMetaObject::invokeMethod(item, name, Q_RETURN_ARG(QVariant, ret), arg(0), arg(1), arg(2), arg(3),
                                       arg(4), arg(5));
        break;
    default: break;
    }
    if (!ok)
        qWarning("QmlScreen: no function %s with %d arguments", name, int(a.size()));
    return ret;
}

QQuickItem *QmlScreen::find(const QString &objectName) const
{
    if (!m_root)
        return nullptr;
    return m_root->findChild<QQuickItem *>(objectName);
}

QQuickItem *QmlScreen::cell(int id) const
{
    if (!m_root)
        return nullptr;
    for (QQuickItem *item : m_root->childItems())
        if (item->objectName() == QLatin1String("button") && item->property("buttonId").toInt() == id)
            return item;
    return nullptr;
}

bool QmlScreen::show()
{
    m_window->show();
    return QTest::qWaitForWindowExposed(m_window.data());
}

void QmlScreen::click(QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window.data(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}
