#pragma once

class OpenGLVsyncWidget;
class QMainWindow;
class QQuickWidget;
class QVBoxLayout;
class QWidget;

// The hub's form: the QML view filling the window, and below it the vsync widget that is never seen.
class Ui_MainWindow
{
public:
    void setupUi(QMainWindow *window);
    // The title is set once the translator is installed; the form is built before that.
    void retranslateUi(QMainWindow *window);

    QWidget *centralWidget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QQuickWidget *quickWidget = nullptr;
    OpenGLVsyncWidget *openGLWidgetVsync = nullptr;
};
