#include <QApplication>
#include <QScreen>
#include <QThreadPool>

#include "applicationfonts.h"
#include "mainwindow.h"
#include "singleinstance.h"
#include "startupoptions.h"
#include "terminationhandler.h"

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QApplication app(argc, argv);

    const std::unique_ptr<QLockFile> lock = lockSingleInstance(5000);
    if (!lock)
        return 1;
    QThreadPool::globalInstance()->setMaxThreadCount(20);
    registerApplicationFonts();

    MainWindow window(nullptr);
    closeWindowsOnTerminationSignal();
    if (wantsMaximized(QCoreApplication::arguments())) {
        window.showMaximized();
        // Without a window manager a maximised window keeps its own size: take the available area.
        if (QScreen *screen = window.screen())
            window.setGeometry(screen->availableGeometry());
    } else {
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.showFullScreen();
        // Without a window manager full screen keeps the window's own size: fill the screen ourselves.
        if (QScreen *screen = window.screen())
            window.setGeometry(screen->geometry());
    }
    return app.exec();
}
