/*
 * Starts the administration program under a single-instance lock, has the hub show its start
 * window and runs the event loop until the program ends.
 */
#include <QApplication>
#include <QIcon>
#include <QLockFile>
#include <QThreadPool>

#include "applicationfonts.h"
#include "mainwindow.h"
#include "singleinstance.h"
#include "terminationhandler.h"

int main(int argc, char *argv[])
{
    // Has to come before the QApplication constructor.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QApplication app(argc, argv);

    const std::unique_ptr<QLockFile> lock = lockSingleInstance(1000);
    if (!lock)
        return 1;
    QThreadPool::globalInstance()->setMaxThreadCount(30);
    app.setWindowIcon(QIcon(QStringLiteral("tessaline.ico")));
    app.setApplicationVersion(QStringLiteral("1.0.13.1"));
    registerApplicationFonts();
    closeWindowsOnTerminationSignal();

    auto *hub = new MainWindow(QCoreApplication::arguments());
    g_mainWin = hub;
    hub->showNewWindow(AdminHub::StartWindowType);
    const int code = app.exec();
    // Deleted while app still exists, because widgets need a living application object.
    delete hub;
    return code;
}
