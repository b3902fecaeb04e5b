/*
 * Builds the hub window's widget tree: a central widget whose layout, without margins or spacing,
 * stacks the QML view above a second widget held at zero size. Names are given as the widgets are
 * created, and the title and the slot connections come last.
 */
#include "mainwindowform.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QQuickWidget>
#include <QVBoxLayout>

#include "openglvsyncwidget.h"

void Ui_MainWindow::setupUi(QMainWindow *window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow"));
    window->resize(815, 588);
    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    verticalLayout = new QVBoxLayout(centralWidget);
    verticalLayout->setSpacing(0);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    quickWidget = new QQuickWidget(centralWidget);
    quickWidget->setObjectName(QStringLiteral("quickWidget"));
    quickWidget->setResizeMode(QQuickWidget::SizeRootObjectToView);
    verticalLayout->addWidget(quickWidget);
    openGLWidgetVsync = new OpenGLVsyncWidget(centralWidget);
    openGLWidgetVsync->setObjectName(QStringLiteral("openGLWidgetVsync"));
    // A maximum of 0 by 0 keeps this widget in the layout without taking room from the QML view.
    openGLWidgetVsync->setMinimumSize(0, 0);
    openGLWidgetVsync->setMaximumSize(0, 0);
    verticalLayout->addWidget(openGLWidgetVsync);
    window->setCentralWidget(centralWidget);
    retranslateUi(window);
    // Slots are matched by object name, so this has to follow the setObjectName calls above.
    QMetaObject::connectSlotsByName(window);
}

void Ui_MainWindow::retranslateUi(QMainWindow *window)
{
    window->setWindowTitle(QCoreApplication::translate("MainWindow", "Тессалин"));
}
