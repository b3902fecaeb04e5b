// The onset of each flash: the EEG time at which the frame with its newly lit cells went to the
// screen. The QML view renders the scene into its own frame buffer (afterRendering, once per frame);
// the cells reach the screen only when the hub window's backing store is flushed, which the window's
// update request does after that rendering. Neither the view's nor the vsync widget's swap waits for
// the screen, so the flush is the moment to take.
#include "mainwindow.h"

#include <QEvent>
#include <QFile>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QtDebug>

#include <time.h>

#include "mainwindowform.h"
#include "mainwindowproceedabstract.h"

void MainWindow::awaitFlashOnset(MainWindowProceedAbstract *proceed)
{
    m_onsetProceed = proceed;
    m_onsetStage = OnsetStage::Rendering;
    m_flashRequestUs = clockUs();
    QQuickWindow *scene = ui && ui->quickWidget ? ui->quickWidget->quickWindow() : nullptr;
    if (!scene)
        return;
    if (!m_onsetRenderHooked) {
        m_onsetRenderHooked = true;
        // The view renders on this thread.
        connect(scene, &QQuickWindow::afterRendering, this, &MainWindow::onSceneRendered, Qt::DirectConnection);
    }
    // A group that lights no cell changes nothing in the scene; a frame is asked for all the same, so
    // that every flash gets its onset.
    scene->update();
}

void MainWindow::onSceneRendered()
{
    ++m_scenesRendered;
    if (m_onsetStage != OnsetStage::Rendering)
        return;
    m_onsetStage = OnsetStage::Flushing;
    m_flashRenderedUs = clockUs();
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::UpdateRequest)
        ++m_windowFlushes;
    if (event->type() != QEvent::UpdateRequest || m_onsetStage != OnsetStage::Flushing)
        return QMainWindow::event(event);
    m_flushBeginUs = clockUs();
    // The base syncs the backing store and flushes it to the screen.
    const bool handled = QMainWindow::event(event);
    m_flushEndUs = clockUs();
    flashFrameShown();
    return handled;
}

void MainWindow::flashFrameShown()
{
    if (m_onsetStage == OnsetStage::None)
        return;
    // The flush comes from the event loop, never from inside a locked tick or switch; should it ever,
    // the onset waits for the next flush rather than lock the window mutex twice.
    if (!m_windowMutex.tryLock()) {
        qDebug() << "MainWindow: the window was flushed inside a locked section; the flash onset waits";
        return;
    }
    m_onsetStage = OnsetStage::None;
    // A screen left since the flash dropped its records; there is nothing to set.
    if (m_onsetProceed && m_onsetProceed == m_currentProceed) {
        m_onsetUs = clockUs();
        const qint64 onset = calculateCurrEegTime();
        m_onsetProceed->setFlashOnset(onset);
        writeOnsetTiming(onset);
    }
    m_onsetProceed = nullptr;
    m_windowMutex.unlock();
}

qint64 MainWindow::clockUs() const { return m_runClock.nsecsElapsed() / 1000 + m_clockOffsetMs * 1000; }

QFile *MainWindow::onsetTimingFile()
{
    if (m_onsetTimingChecked)
        return m_onsetTiming;
    m_onsetTimingChecked = true;
    const QString path = qEnvironmentVariable("TESSALINE_ONSET_TIMING");
    if (path.isEmpty())
        return nullptr;
    m_onsetTiming = new QFile(path, this);
    if (!m_onsetTiming->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        m_logger.WarningText(QStringLiteral("Не удалось открыть файл времён вспышек '%1'\n").arg(path));
        delete m_onsetTiming;
        m_onsetTiming = nullptr;
        return nullptr;
    }
    m_onsetTiming->write("# per flash, in ms on the EEG clock: flash requested, scene rendered, flush begun, "
                         "flush ended, recorded onset; then the onset in CLOCK_MONOTONIC ms, the frames the scene "
                         "rendered and the window flushes since the line before\n"
                         "# per epoch sent: epoch, its flash's onset and the send on the EEG clock, the send in "
                         "CLOCK_MONOTONIC ms\n");
    return m_onsetTiming;
}

double MainWindow::monotonicMsOf(qint64 hubUs, qint64 hubNowUs)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    return nowMs - double(hubNowUs - hubUs) / 1000.0;
}

void MainWindow::writeOnsetTiming(qint64 onset)
{
    QFile *timing = onsetTimingFile();
    if (!timing)
        return;
    // Around the onset the EEG clock runs with the hub's clock.
    const double shift = double(onset) - double(m_onsetUs) / 1000.0;
    auto ms = [shift](qint64 us) { return QByteArray::number(double(us) / 1000.0 + shift, 'f', 3); };
    timing->write(ms(m_flashRequestUs) + ' ' + ms(m_flashRenderedUs) + ' ' + ms(m_flushBeginUs) + ' '
                  + ms(m_flushEndUs) + ' ' + QByteArray::number(onset) + ' '
                  + QByteArray::number(monotonicMsOf(m_onsetUs, clockUs()), 'f', 3) + ' '
                  + QByteArray::number(m_scenesRendered) + ' ' + QByteArray::number(m_windowFlushes) + '\n');
    m_scenesRendered = 0;
    m_windowFlushes = 0;
    timing->flush();
}
