#pragma once

#include "webservice.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QStringList>

// The web-service client's command queue: the commands waiting with their arguments, which of them
// may start now, and what becomes of a command whose request failed. It makes no request and emits
// nothing; the client's observer drives it. One lock guards it, held only for these list operations.
class WebCommandQueue
{
public:
    template <typename T>
    struct ArgumentList {
        QList<T> pending;
        T current{};
        bool takeNext()
        {
            if (pending.isEmpty())
                return false;
            current = pending.takeFirst();
            return true;
        }
        void putBack() { pending.prepend(current); }
    };

    // What becomes of a command after its request.
    enum class Verdict {
        Done,       // report it (accepted, refused by the server, or never sent)
        RetryLater, // the answer was unusable: again after a growing delay
        CheckHost,  // the transfer failed: again once the host it went to is known to be there
        Failed,     // the last attempt failed: report the failure, drop it
    };

    explicit WebCommandQueue(const WebService::Timing &timing) : m_timing(timing) {}

    QMutex &lock() { return m_lock; }

    // --- Under lock() ---------------------------------------------------------------------------
    void append(int command) { m_commands.append(command); }
    bool contains(int command) const { return m_commands.contains(command); }
    bool firstIs(int command) const { return !m_commands.isEmpty() && m_commands.first() == command; }
    const QList<int> &commands() const { return m_commands; }
    int running() const { return m_running; }
    void setRunning(int command) { m_running = command; }
    // The first command that may start now: not waiting out a delay, not bound for a host being
    // checked. Taken off the queue and marked running; COMMAND_NONE when none may start.
    int takeNext(qint64 nowMs, bool serviceLost, bool classifierWaiting);
    // Back at the head, with its argument, not to start before dueMs.
    void putBack(int command, qint64 dueMs);
    // Takes the first queued command of the code off the queue, its argument into the current slot.
    bool dropFirst(int command);
    // A reconnection check at the head, instead of every waiting check, due at dueMs.
    void scheduleCheck(qint64 dueMs);
    void setDue(int command, qint64 dueMs) { m_due[command] = dueMs; }
    // Drops every classifier packet still waiting (a choice was made).
    void dropClassifierPackets();
    // At most maxClassifierPackets unanswered epochs: the oldest are dropped; their count.
    int boundClassifierPackets();
    // One line for each queued command: its kind and its recipient, never a text.
    QStringList describeQueued() const;
    QString describeCurrent(int command) const;
    QList<WebService::SendMessageStruct> queuedMessages() const;
    void clear();

    // The verdict on the command's request result (WebRequestOutcome::NOT_SENT or a result code);
    // counts its failed attempts.
    Verdict judge(int command, int result, int *delayMs);
    // A failed attempt of the command, not yet counted: RetryLater with its delay, or Failed.
    Verdict countFailure(int command, int *delayMs);
    int attempts(int command) const { return m_attempts.value(command); }

    static QString commandName(int command);

    ArgumentList<WebService::SendMessageStruct> messages;
    ArgumentList<WebService::SendMessageStruct> predictorRequests;
    ArgumentList<int> actions;
    ArgumentList<quint64> unreadRequests;
    ArgumentList<QByteArray> classifierPackets;
    ArgumentList<WebService::SendEventStruct> events;
    ArgumentList<WebService::SendCalibrationStruct> uploads;
    ArgumentList<qint64> chatRequests;
    WebService::GetMessagesStruct historyRequest;
    qint64 feedRequest = -1;

private:
    QString describe(int command, int index) const;
    // Calls f with the argument list of the command's code, when it has one.
    template <typename F>
    void withArguments(int command, F f);

    const WebService::Timing &m_timing;
    QMutex m_lock;
    QList<int> m_commands;
    int m_running = WebService::COMMAND_NONE;
    QHash<int, qint64> m_due;
    QHash<int, int> m_attempts;
};
