// The onset of each flash: the EEG time at which the frame with its newly lit cells went to the
// screen, as the onset watch takes it from the view's rendering and this window's flush.
#include "mainwindow.h"

#include <QQuickWidget>

#include "epochcutter.h"
#include "mainwindowform.h"
#include "mainwindowproceedabstract.h"

void MainWindow::awaitFlashOnset(MainWindowProceedAbstract *proceed)
{
    QQuickWindow *scene = ui && ui->quickWidget ? ui->quickWidget->quickWindow() : nullptr;
    m_onsetWatch.await(scene, [this, proceed]() -> qint64 {
        // A screen left since the flash dropped its records; there is nothing to set.
        if (!proceed || proceed != m_currentProceed)
            return EpochCutter::ONSET_PENDING;
        const qint64 onset = calculateCurrEegTime();
        proceed->setFlashOnset(onset);
        return onset;
    });
}

qint64 MainWindow::clockUs() const { return m_runClock.nsecsElapsed() / 1000 + m_clockOffsetMs * 1000; }
