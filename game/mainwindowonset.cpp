// The flash onsets of the game hub.
#include "mainwindow.h"

#include "mainwindowproceedabstract.h"

void MainWindow::awaitFlashOnset(MainWindowProceedAbstract *proceed)
{
    if (proceed)
        proceed->setFlashOnset(calculateCurrEegTime());
}
