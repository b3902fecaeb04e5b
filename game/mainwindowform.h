#pragma once

class OpenGLVsyncWidget;
class QGridLayout;
class QMainWindow;
class QQuickWidget;
class QWidget;

// The game hub's form: the QML view filling the window, beside it the vsync widget that is never seen.
class Ui_MainWindow
{
public:
    void setupUi(QMainWindow *window);
    // The title is set once the translator is installed; the form is built before that.
    void retranslateUi(QMainWindow *window);

    QWidget *centralWidget = nullptr;
    QGridLayout *gridLayout = nullptr;
    QQuickWidget *quickWidget = nullptr;
    OpenGLVsyncWidget *openGLWidgetVsync = nullptr;
};
