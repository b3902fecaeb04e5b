#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLockFile>
#include <QMessageBox>
#include <QScreen>
#include <QThreadPool>
#include <QtWebView>

#include <unistd.h>

#include "applicationfonts.h"
#include "mainwindow.h"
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

    // One program of the system at a time.
    QLockFile lock(QDir::current().filePath(QStringLiteral("tessaline.lock")));
    if (!lock.tryLock(5000)) {
        QMessageBox::warning(nullptr, QStringLiteral("Launch error"),
                             QStringLiteral("An instance of the application is already running!"), QMessageBox::Ok);
        return 1;
    }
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
