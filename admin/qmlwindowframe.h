#pragma once

#include <QString>

class QPushButton;
class QQuickWidget;
class QVBoxLayout;
class QWidget;

// The designer-form layout of a window that shows one QML screen with a button below it: a vertical
// layout without spacing or margins ("verticalLayout"), the view whose root follows its size
// ("quickWidget") and the push button of the given object name, 25 high at least.
struct QmlWindowFrame
{
    QVBoxLayout *layout = nullptr;
    QQuickWidget *view = nullptr;
    QPushButton *button = nullptr;
};
QmlWindowFrame buildQmlWindowFrame(QWidget *window, const QString &buttonName);

// The view's load errors as one text, for the log line of a screen that did not load.
QString qmlErrorsText(const QQuickWidget &view);
