/*
 * Speaks phrases one process at a time. add and onEngineStateChanged call moveQueue, which runs
 * process at once or after a delay; process takes the oldest phrase and keeps its QProcess in
 * m_process, which isSpeaking tests. When that process ends or fails to start, release clears it
 * and calls moveQueue again, so the chain runs until the queue is empty. A delayed call may find
 * the state changed, hence process repeats the checks.
 */
#include "speechqueue.h"

#include "Logger.h"
#include "programconfig.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtDebug>

namespace {
constexpr int LANGUAGE_RUSSIAN = 0;
constexpr int LANGUAGE_ENGLISH = 1;
constexpr int KILL_WAIT_MS = 500;
}

SpeechQueue::SpeechQueue(const ProgramConfig *config, CLogger *logger, QObject *parent)
    : QObject(parent), m_config(config), m_logger(logger)
{
}

SpeechQueue::~SpeechQueue()
{
    // A phrase still being spoken ends with the program; its process must not call back into a
    // queue that is going away.
    if (QProcess *process = m_process.data()) {
        disconnect(process, nullptr, this, nullptr);
        process->kill();
        process->waitForFinished(KILL_WAIT_MS);
        delete process;
    }
}

void SpeechQueue::add(const SpeechData &phrase)
{
    // With sounds off the phrase is dropped; with the engine not ready it is kept until
    // onEngineStateChanged(true).
    if (!m_config || m_config->soundsOff)
        return;
    m_queue.append(phrase);
    if (m_engineReady)
        moveQueue();
}

void SpeechQueue::onEngineStateChanged(bool ready)
{
    m_engineReady = ready;
    if (ready)
        moveQueue();
}

void SpeechQueue::moveQueue()
{
    if (!m_engineReady || m_queue.isEmpty())
        return;
    // If B and C are added while A is spoken, B calls process, which returns at once, and C sets a
    // timer. A timer that fires during speech takes nothing, since the release of A moves the
    // queue again.
    if (m_queue.size() == 1)
        process();
    else
        QTimer::singleShot(SPACING_MS, this, &SpeechQueue::process);
}

QStringList SpeechQueue::festivalArguments(const QString &festival, int language)
{
    if (language == LANGUAGE_RUSSIAN)
        return {festival, QStringLiteral("--tts"), QStringLiteral("--language"), QStringLiteral("russian")};
    if (language == LANGUAGE_ENGLISH)
        return {festival, QStringLiteral("--tts")};
    return {};
}

void SpeechQueue::process()
{
    if (!m_engineReady || m_queue.isEmpty() || !m_config || m_config->soundsOff || isSpeaking())
        return;
    // Taken before the checks below, so a failure loses this phrase only, and moveQueue goes on
    // with the next.
    const SpeechData phrase = m_queue.takeFirst();

    const QString festival = QStandardPaths::findExecutable(QStringLiteral("festival"));
    const QStringList arguments = festivalArguments(festival, m_config->language);
    if (arguments.isEmpty()) {
        qDebug() << "SpeechQueue: no voice for language" << m_config->language << "- phrase dropped";
        moveQueue();
        return;
    }
    const QString padsp = QStandardPaths::findExecutable(QStringLiteral("padsp"));
    // Tested apart from the arguments: without festival the list still holds an empty first
    // element and so is not empty.
    if (festival.isEmpty() || padsp.isEmpty()) {
        warn(QStringLiteral("Speech synthesiser not started: %1 not found on PATH, phrase dropped")
                 .arg(festival.isEmpty() ? QStringLiteral("festival") : QStringLiteral("padsp")));
        moveQueue();
        return;
    }

    // The phrase is data on standard input; it never reaches a command line or a shell.
    auto *process = new QProcess(this);
    // Its output is not read: the speaking runs beside the program.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const QByteArray input = phrase.text.toUtf8() + '\n';
    connect(process, &QProcess::started, process, [process, input] {
        process->write(input);
        // Signals the end of the input; without it festival would wait for more text and finished
        // would not come.
        process->closeWriteChannel();
    });
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, process] { release(process); });
    connect(process, &QProcess::errorOccurred, this, [this, process, padsp](QProcess::ProcessError error) {
        // After a crash finished comes as well and does the release; only a failed start has no
        // finished signal.
        if (error != QProcess::FailedToStart)
            return;
        warn(QStringLiteral("Speech synthesiser %1 could not start: %2, phrase dropped").arg(padsp, process->errorString()));
        release(process);
    });
    // Stored before start(), which may report a failure while still running; release must find the
    // process here to clear it.
    m_process = process;
    process->start(padsp, arguments);
}

void SpeechQueue::release(QProcess *process)
{
    process->deleteLater();
    if (m_process == process)
        m_process = nullptr;
    emit synthesiserReleased();
    // Outside the signal of the ended process, which may still be inside start().
    QMetaObject::invokeMethod(this, &SpeechQueue::moveQueue, Qt::QueuedConnection);
}

void SpeechQueue::clear()
{
    // A pending timer is not cancelled; it finds the queue empty or takes a phrase added since.
    m_queue.clear();
}

void SpeechQueue::warn(const QString &text)
{
    if (m_logger)
        m_logger->WarningText(text);
    else
        qWarning().noquote() << text;
}
