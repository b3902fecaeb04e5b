/*
 * Lays out the main window as a grid without margins, where the QML view takes all the room and a
 * hidden vsync widget takes none. Setting up ends with the title, which can be set again on its
 * own after a language change.
 */
#include "mainwindowform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QMainWindow>
#include <QQuickWidget>

#include "openglvsyncwidget.h"

void Ui_MainWindow::setupUi(QMainWindow *window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow"));
    window->resize(674, 608);
    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    gridLayout = new QGridLayout(centralWidget);
    gridLayout->setSpacing(0);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    openGLWidgetVsync = new OpenGLVsyncWidget(centralWidget);
    openGLWidgetVsync->setObjectName(QStringLiteral("openGLWidgetVsync"));
    // Zero minimum and maximum sizes keep column 1 from taking width from the QML view.
    openGLWidgetVsync->setMinimumSize(0, 0);
    openGLWidgetVsync->setMaximumSize(0, 0);
    openGLWidgetVsync->hide();
    gridLayout->addWidget(openGLWidgetVsync, 0, 1);
    quickWidget = new QQuickWidget(centralWidget);
    quickWidget->setObjectName(QStringLiteral("quickWidget"));
    // The QML root follows the view's size, so screens fill the window when it is resized.
    quickWidget->setResizeMode(QQuickWidget::SizeRootObjectToView);
    gridLayout->addWidget(quickWidget, 0, 0, 3, 1);
    window->setCentralWidget(centralWidget);
    retranslateUi(window);
}

void Ui_MainWindow::retranslateUi(QMainWindow *window)
{
    window->setWindowTitle(QCoreApplication::translate("MainWindow", "Игра Тессалин"));
}
