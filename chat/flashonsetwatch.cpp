/*
 * Times each flash with a small state machine: await() arms it at Rendering, the scene's
 * afterRendering signal moves it to Flushing, and the next update request of the watched window
 * ends in frameShown(), which runs the stored callback. The stage gates these steps, so a flush
 * that comes before the scene has rendered is counted but gives no onset. Each step also stamps
 * the hub's clock. When the callback returns a real onset and a timing file is open, the stamps
 * are written out as one line.
 */
#include "flashonsetwatch.h"

#include <QEvent>
#include <QFile>
#include <QMutex>
#include <QQuickWindow>
#include <QWidget>
#include <QtDebug>

#include <time.h>

#include "Logger.h"
#include "epochcutter.h"

FlashOnsetWatch::FlashOnsetWatch(std::function<qint64()> clockUs, CLogger *logger, QObject *parent)
    : QObject(parent)
    , m_clockUs(std::move(clockUs))
    , m_logger(logger)
{
}

FlashOnsetWatch::~FlashOnsetWatch()
{
    // m_window is a QPointer, so a window destroyed before this object reads as null here.
    if (m_window)
        m_window->removeEventFilter(this);
}

void FlashOnsetWatch::watchWindow(QWidget *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

void FlashOnsetWatch::await(QQuickWindow *scene, Take take)
{
    if (m_stage != Stage::None)
        qDebug("FlashOnsetWatch: a flash's frame never reached the screen before the next flash; it has no onset");
    m_take = std::move(take);
    m_stage = Stage::Rendering;
    m_flashRequestUs = m_clockUs();
    if (!scene)
        return;
    // The connection is kept while the scene stays the same. Connecting anew for each flash would
    // run onSceneRendered() several times a frame and inflate m_scenesRendered.
    if (m_hookedScene != scene) {
        disconnect(m_sceneConnection);
        m_hookedScene = scene;
        // The view renders on this thread.
        m_sceneConnection = connect(scene, &QQuickWindow::afterRendering, this, &FlashOnsetWatch::onSceneRendered,
                                    Qt::DirectConnection);
    }
    // A group that lights no cell changes nothing in the scene; a frame is asked for all the same, so
    // that every flash gets its onset.
    scene->update();
}

void FlashOnsetWatch::cancel()
{
    if (m_stage == Stage::None)
        return;
    qDebug("FlashOnsetWatch: a flash's frame never reached the screen; it has no onset");
    m_stage = Stage::None;
    m_take = nullptr;
}

void FlashOnsetWatch::onSceneRendered()
{
    ++m_scenesRendered;
    // Further frames rendered at Flushing are counted but do not move the rendered time, which
    // belongs to the first frame after the request.
    if (m_stage != Stage::Rendering)
        return;
    m_stage = Stage::Flushing;
    m_flashRenderedUs = m_clockUs();
}

bool FlashOnsetWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::UpdateRequest)
        return false;
    ++m_windowFlushes;
    // Returning false passes the request on to the window, which then flushes as usual.
    if (m_stage != Stage::Flushing)
        return false;
    m_flushBeginUs = m_clockUs();
    // The window's own handling syncs the backing store and flushes it to the screen; the onset is
    // taken once that has returned.
    watched->event(event);
    m_flushEndUs = m_clockUs();
    frameShown();
    // The request was already handled by the direct event() call; returning true keeps Qt from
    // delivering it a second time.
    return true;
}

void FlashOnsetWatch::frameShown()
{
    if (m_stage == Stage::None)
        return;
    // The flush comes from the event loop, never from inside a locked tick or switch; should it ever,
    // the onset waits for the next flush rather than lock twice.
    if (m_lock && !m_lock->tryLock()) {
        qDebug("FlashOnsetWatch: the window was flushed inside a locked section; the flash onset waits");
        // Stage and callback are left as they were, so at Flushing the next update request tries
        // again and overwrites the flush times.
        return;
    }
    // The state is cleared before the callback runs, so that a callback which arms the next flash
    // through await() does not have it wiped afterwards.
    m_stage = Stage::None;
    const Take take = std::move(m_take);
    m_take = nullptr;
    // Read right before the callback, because writeOnsetTiming() pairs this hub time with the
    // returned onset to relate the two clocks.
    m_onsetUs = m_clockUs();
    const qint64 onset = take ? take() : EpochCutter::ONSET_PENDING;
    if (onset != EpochCutter::ONSET_PENDING)
        writeOnsetTiming(onset);
    if (m_lock)
        m_lock->unlock();
}

QFile *FlashOnsetWatch::timingFile()
{
    if (m_timingChecked)
        return m_timing;
    // Set whatever the outcome, so a missing variable or a failed open is not tried again and the
    // warning comes once.
    m_timingChecked = true;
    const QString path = qEnvironmentVariable("TESSALINE_ONSET_TIMING");
    if (path.isEmpty())
        return nullptr;
    m_timing = new QFile(path, this);
    if (!m_timing->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        const QString line = QStringLiteral("Не удалось открыть файл времён вспышек '%1'\n").arg(path);
        if (m_logger)
            m_logger->WarningText(line);
        else
            qWarning().noquote() << line.trimmed();
        delete m_timing;
        m_timing = nullptr;
        return nullptr;
    }
    m_timing->write("# per flash, in ms on the EEG clock: flash requested, scene rendered, flush begun, "
                    "flush ended, recorded onset; then the onset in CLOCK_MONOTONIC ms, the frames the scene "
                    "rendered and the window flushes since the line before\n"
                    "# per epoch sent: epoch, its flash's onset and the send on the EEG clock, the send in "
                    "CLOCK_MONOTONIC ms\n");
    return m_timing;
}

double FlashOnsetWatch::monotonicMsOf(qint64 hubUs) const
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    // Subtracts the age of hubUs from the current monotonic time, so the two clocks may have
    // different zeros. With 5000 ms now and hubUs 2500 us ago, the result is 4997.5.
    return nowMs - double(m_clockUs() - hubUs) / 1000.0;
}

void FlashOnsetWatch::writeOnsetTiming(qint64 onset)
{
    QFile *timing = timingFile();
    if (!timing)
        return;
    // Around the onset the EEG clock runs with the hub's clock.
    const double shift = double(onset) - double(m_onsetUs) / 1000.0;
    // With an onset of 5000 ms taken at hub time 2000000 us the shift is 3000, so a request at
    // 1990000 us is written as 4990.000.
    auto ms = [shift](qint64 us) { return QByteArray::number(double(us) / 1000.0 + shift, 'f', 3); };
    timing->write(ms(m_flashRequestUs) + ' ' + ms(m_flashRenderedUs) + ' ' + ms(m_flushBeginUs) + ' '
                  + ms(m_flushEndUs) + ' ' + QByteArray::number(onset) + ' '
                  + QByteArray::number(monotonicMsOf(m_onsetUs), 'f', 3) + ' ' + QByteArray::number(m_scenesRendered)
                  + ' ' + QByteArray::number(m_windowFlushes) + '\n');
    // Reset only after a line is written: frames and flushes of a flash without an onset go into
    // the next line.
    m_scenesRendered = 0;
    m_windowFlushes = 0;
    timing->flush();
}

void FlashOnsetWatch::writeEpochTiming(qint64 onset, qint64 eegNow)
{
    QFile *timing = timingFile();
    if (!timing)
        return;
    timing->write("epoch " + QByteArray::number(onset) + ' ' + QByteArray::number(eegNow) + ' '
                  + QByteArray::number(monotonicMsOf(m_clockUs()), 'f', 3) + '\n');
    timing->flush();
}
