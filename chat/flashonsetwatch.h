#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class CLogger;
class QFile;
class QMutex;
class QQuickWindow;
class QWidget;

// The onset of each flash: the moment the frame with its newly lit cells went to the screen. A QML
// view renders the scene into its own frame buffer (afterRendering, once per frame); the cells reach
// the screen only when the top-level window's backing store is flushed, which the window's update
// request does after that rendering. Neither the view's nor a vsync widget's swap waits for the
// screen, so the flush is the moment to take.
//
// With TESSALINE_ONSET_TIMING naming a file, one line per flash (and one per epoch sent, from the
// hub) goes there for the load tool.
class FlashOnsetWatch : public QObject
{
    Q_OBJECT
public:
    // Returns the onset it gave the flash's record (on the caller's EEG clock), or
    // EpochCutter::ONSET_PENDING when the flash's screen has gone and nothing was set.
    using Take = std::function<qint64()>;

    // `clockUs`: the hub's clock in microseconds, for the timing lines.
    explicit FlashOnsetWatch(std::function<qint64()> clockUs, CLogger *logger = nullptr, QObject *parent = nullptr);
    ~FlashOnsetWatch() override;

    // The top-level window whose flushes put the scene on the screen. Its update requests are watched
    // through an event filter: one installed before another filter's sees the request after it.
    void watchWindow(QWidget *window);
    // When set, the onset is taken only while this lock can be had at once; a flush inside a locked
    // section leaves the flash waiting for the next flush rather than lock twice.
    void setLock(QMutex *lock) { m_lock = lock; }

    // A flash waits for its frame: once `scene` has rendered and the watched window has flushed,
    // `take` runs. A flash still waiting is replaced (its frame never showed), with a debug line.
    // Without a scene the flash waits for frameShown().
    void await(QQuickWindow *scene, Take take);
    bool pending() const { return m_stage != Stage::None; }
    // The waiting flash's frame reached the screen now: the flush does this; tests of a window never
    // shown call it.
    void frameShown();
    // Nothing is to be shown any more (window closed, run restarted): a waiting flash is dropped
    // with a debug line.
    void cancel();

    // Whether TESSALINE_ONSET_TIMING names a file that could be opened.
    bool timingOn() { return timingFile() != nullptr; }
    // The load tool's line for an epoch sent: its flash's onset and the send, on the EEG clock.
    void writeEpochTiming(qint64 onset, qint64 eegNow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Stage { None, Rendering, Flushing };
    void onSceneRendered();
    void writeOnsetTiming(qint64 onset);
    // The timing file named by TESSALINE_ONSET_TIMING, opened at the first call; null without one.
    QFile *timingFile();
    // CLOCK_MONOTONIC ms of a time on the hub's clock.
    double monotonicMsOf(qint64 hubUs) const;

    std::function<qint64()> m_clockUs;
    CLogger *m_logger = nullptr;
    QMutex *m_lock = nullptr;
    QPointer<QWidget> m_window;
    QPointer<QQuickWindow> m_hookedScene;
    QMetaObject::Connection m_sceneConnection;
    Stage m_stage = Stage::None;
    Take m_take;
    QFile *m_timing = nullptr;
    bool m_timingChecked = false;
    qint64 m_flashRequestUs = 0;
    qint64 m_flashRenderedUs = 0;
    qint64 m_flushBeginUs = 0;
    qint64 m_flushEndUs = 0;
    qint64 m_onsetUs = 0;
    // For the timing file: frames since its last flash line.
    int m_scenesRendered = 0;
    int m_windowFlushes = 0;
};
