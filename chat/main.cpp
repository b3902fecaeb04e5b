#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QThreadPool>
#include <QtWebView>

#include <unistd.h>

#include "applicationfonts.h"
#include "mainwindow.h"
#include "singleinstance.h"
#include "startupoptions.h"
#include "terminationhandler.h"

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    // The web engine's sandbox refuses to run as root (a kiosk or CI account); users never are.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The web view shares OpenGL contexts with the QML view; set before the application exists.
    QtWebView::initialize();
    QApplication app(argc, argv);

    const std::unique_ptr<QLockFile> lock = lockSingleInstance(5000);
    if (!lock)
        return 1;
    QThreadPool::globalInstance()->setMaxThreadCount(20);
    app.setWindowIcon(QIcon(QStringLiteral("tessaline.ico")));
    registerApplicationFonts();

    MainWindow window(nullptr);
    closeWindowsOnTerminationSignal();
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    if (wantsMaximized(QCoreApplication::arguments())) {
        window.showMaximized();
    } else {
        window.showFullScreen();
        // Without a window manager full screen keeps the window's own size: fill the screen ourselves.
        if (QScreen *screen = window.screen())
            window.setGeometry(screen->geometry());
    }
    return app.exec();
}
