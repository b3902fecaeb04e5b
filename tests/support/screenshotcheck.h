#pragma once

// Screenshot checks of a screen document shown in a QQuickWidget under a real display: the colour
// comparison they share and the wait for a screen that has drawn what the check expects.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QQuickItem;
class QQuickWidget;
class QWidget;

// Loads qrc:/QML/<document> into the frameless view at the top left of the screen with the size,
// shows it and calls the root's init(); the root, or null (with a test warning) when that failed.
QQuickItem *showDocument(QQuickWidget &view, const QString &document, const QSize &size);

// Each channel of a within tolerance of b.
bool colourNear(QRgb a, const QColor &b, int tolerance = 8);
// A colour property of a QML item (kept there as a string).
QColor colourOf(QObject *item, const char *property);

// Grabs the widget's part of the screen until check reports no failure (empty texts do not count)
// or timeoutMs has passed, and
// saves the last grab as file (a failure to save is one more failure); gives the last failures.
QStringList grabUntilShown(QWidget &view, const std::function<QStringList(const QImage &)> &check,
                           const QString &file, int timeoutMs = 5000);
