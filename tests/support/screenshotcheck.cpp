#include "screenshotcheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScreen>
#include <QTest>
#include <QVariant>
#include <QWidget>

QQuickItem *showDocument(QQuickWidget &view, const QString &document, const QSize &size)
{
    view.setWindowFlags(Qt::FramelessWindowHint);
    view.setResizeMode(QQuickWidget::SizeRootObjectToView);
    view.setGeometry(QRect(QPoint(0, 0), size));
    view.setSource(QUrl(QStringLiteral("qrc:/QML/") + document));
    if (view.status() != QQuickWidget::Ready) {
        qWarning("%s does not load", qPrintable(document));
        return nullptr;
    }
    view.show();
    QQuickItem *root = view.rootObject();
    if (!QTest::qWaitForWindowExposed(&view) || !QMetaObject::invokeMethod(root, "init")) {
        qWarning("%s is not shown", qPrintable(document));
        return nullptr;
    }
    return root;
}

bool colourNear(QRgb a, const QColor &b, int tolerance)
{
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
           && qAbs(qBlue(a) - b.blue()) <= tolerance;
}

QColor colourOf(QObject *item, const char *property) { return QColor(item->property(property).toString()); }

QStringList grabUntilShown(QWidget &view, const std::function<QStringList(const QImage &)> &check,
                           const QString &file, int timeoutMs)
{
    QImage shot;
    QStringList failures;
    QElapsedTimer timer;
    timer.start();
    do {
        QTest::qWait(100);
        QCoreApplication::processEvents();
        shot = view.screen()->grabWindow(0, view.x(), view.y(), view.width(), view.height()).toImage();
        failures = check(shot);
        failures.removeAll(QString());
    } while (!failures.isEmpty() && timer.elapsed() < timeoutMs);
    if (!shot.save(file))
        failures << QStringLiteral("cannot save the screenshot ") + file;
    return failures;
}
