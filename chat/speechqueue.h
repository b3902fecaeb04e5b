#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "speechdata.h"

class CLogger;
class ProgramConfig;
class QProcess;

// The phrases waiting to be spoken, handed one at a time to festival (started through padsp).
// The platform speech engine never speaks: its readiness, fed in by the hub, only lets the queue
// move. A phrase is started only once the synthesiser of the one before has ended, since phrases
// spoken over each other cannot be understood.
class SpeechQueue : public QObject
{
    Q_OBJECT

public:
    // The spacing of phrases that had to wait while the engine was not ready.
    static constexpr int SPACING_MS = 1000;

    // The configuration (sounds-off switch, language) is read at every call; it must outlive the queue.
    explicit SpeechQueue(const ProgramConfig *config, CLogger *logger = nullptr, QObject *parent = nullptr);
    ~SpeechQueue() override;

    void add(const SpeechData &phrase);
    // The engine's state: ready is true only when an engine exists and reports Ready. The hub feeds
    // the state once after creating the engine and then at each change.
    void onEngineStateChanged(bool ready);
    // Speaks (or drops, by language) the oldest phrase, unless a phrase is still being spoken.
    void process();
    // Empties the queue; a phrase already being spoken goes on.
    void clear();

    const QList<SpeechData> &phrases() const { return m_queue; }
    bool isSpeaking() const { return !m_process.isNull(); }

    // The synthesiser's command line for a language (padsp's arguments), empty when the language has no voice.
    static QStringList festivalArguments(const QString &festival, int language);

signals:
    // One synthesiser process ended (or could not start) and was released.
    void synthesiserReleased();

private:
    void moveQueue();
    void release(QProcess *process);
    void warn(const QString &text);

    const ProgramConfig *m_config;
    CLogger *m_logger;
    bool m_engineReady = false;
    QList<SpeechData> m_queue;
    QPointer<QProcess> m_process;
};
