#include "webcommandqueue.h"

#include "webrequestrunner.h"

#include <QDebug>
#include <QtEndian>

namespace {

bool isCheck(int command)
{
    return command == WebService::COMMAND_RECONNECT || command == WebService::COMMAND_CHECK_CONNECTION;
}

// Each argument list has one entry per queued command of its code, in queue order.
template <typename T>
T argumentAt(const WebCommandQueue::ArgumentList<T> &list, int index)
{
    return index < list.pending.size() ? list.pending.at(index) : T{};
}

} // namespace

int WebCommandQueue::takeNext(qint64 nowMs, bool serviceLost, bool classifierWaiting)
{
    for (int i = 0; i < m_commands.size(); ++i) {
        const int command = m_commands.at(i);
        // A delay holds every command of its code, so that messages keep their order.
        if (m_due.value(command) > nowMs)
            continue;
        // The classifier is another host: its packets wait only for their own check, and the
        // service's commands never wait for them.
        if (command == WebService::COMMAND_SEND_TO_CLASSIFIER ? classifierWaiting : serviceLost && !isCheck(command))
            continue;
        m_commands.removeAt(i);
        m_running = command;
        return command;
    }
    m_running = WebService::COMMAND_NONE;
    return WebService::COMMAND_NONE;
}

template <typename F>
void WebCommandQueue::withArguments(int command, F f)
{
    switch (command) {
    case WebService::COMMAND_WRITE_MESSAGE: f(messages); break;
    case WebService::COMMAND_PREDICT: f(predictorRequests); break;
    case WebService::COMMAND_SEND_ACTION: f(actions); break;
    case WebService::COMMAND_GET_UNREAD_MESSAGES: f(unreadRequests); break;
    case WebService::COMMAND_SEND_TO_CLASSIFIER: f(classifierPackets); break;
    case WebService::COMMAND_SEND_EVENT: f(events); break;
    case WebService::COMMAND_SEND_CALIBRATION: f(uploads); break;
    case WebService::COMMAND_GET_CHAT: f(chatRequests); break;
    default: break; // no argument list: a single slot or none
    }
}

void WebCommandQueue::putBack(int command, qint64 dueMs)
{
    withArguments(command, [](auto &list) { list.putBack(); });
    m_commands.prepend(command);
    m_due[command] = dueMs;
}

bool WebCommandQueue::dropFirst(int command)
{
    const int at = m_commands.indexOf(command);
    if (at < 0)
        return false;
    m_commands.removeAt(at);
    withArguments(command, [](auto &list) { list.takeNext(); });
    return true;
}

void WebCommandQueue::scheduleCheck(qint64 dueMs)
{
    m_commands.removeAll(WebService::COMMAND_RECONNECT);
    m_commands.removeAll(WebService::COMMAND_CHECK_CONNECTION);
    m_commands.prepend(WebService::COMMAND_RECONNECT);
    m_due[WebService::COMMAND_RECONNECT] = dueMs;
}

void WebCommandQueue::dropClassifierPackets()
{
    classifierPackets.pending.clear();
    if (m_running == WebService::COMMAND_SEND_TO_CLASSIFIER)
        m_running = WebService::COMMAND_NONE;
    m_commands.removeAll(WebService::COMMAND_SEND_TO_CLASSIFIER);
}

int WebCommandQueue::boundClassifierPackets()
{
    int dropped = 0;
    while (classifierPackets.pending.size() > m_timing.maxClassifierPackets && dropFirst(WebService::COMMAND_SEND_TO_CLASSIFIER)) {
        ++dropped;
        qDebug("WebService: классификатор не отвечает, самая старая эпоха (пакет %u) отброшена",
               classifierPackets.current.size() >= 4 ? qFromLittleEndian<quint32>(classifierPackets.current.constData()) : 0u);
    }
    return dropped;
}

void WebCommandQueue::clear()
{
    for (int command : m_commands)
        withArguments(command, [](auto &list) { list.pending.clear(); });
    m_commands.clear();
}

QList<WebService::SendMessageStruct> WebCommandQueue::queuedMessages() const
{
    return messages.pending;
}

QString WebCommandQueue::commandName(int command)
{
    switch (command) {
    case WebService::COMMAND_GET_USER_INFO: return QStringLiteral("данные пользователя");
    case WebService::COMMAND_WRITE_MESSAGE: return QStringLiteral("сообщение");
    case WebService::COMMAND_GET_MESSAGES: return QStringLiteral("история чата");
    case WebService::COMMAND_PREDICT: return QStringLiteral("предиктор");
    case WebService::COMMAND_RECONNECT: return QStringLiteral("проверка связи");
    case WebService::COMMAND_CHECK_CONNECTION: return QStringLiteral("проверка соединения");
    case WebService::COMMAND_SEND_ACTION: return QStringLiteral("быстрое действие");
    case WebService::COMMAND_GET_NEWS: return QStringLiteral("лента новостей");
    case WebService::COMMAND_GET_UNREAD_NEWS: return QStringLiteral("непрочитанные новости");
    case WebService::COMMAND_GET_UNREAD_MESSAGES: return QStringLiteral("непрочитанные сообщения");
    case WebService::COMMAND_SEND_TO_CLASSIFIER: return QStringLiteral("пакет классификатору");
    case WebService::COMMAND_SEND_EVENT: return QStringLiteral("событие");
    case WebService::COMMAND_SEND_CALIBRATION: return QStringLiteral("калибровка");
    case WebService::COMMAND_GET_CHAT: return QStringLiteral("чат");
    default: return QStringLiteral("команда %1").arg(command);
    }
}

QString WebCommandQueue::describe(int command, int index) const
{
    // Message texts are the user's own: only their length is written.
    auto message = [](const WebService::SendMessageStruct &m) {
        return QStringLiteral("получатель %1 (тип %2), длина текста %3").arg(m.id).arg(int(m.type)).arg(m.text.size());
    };
    const QString name = commandName(command);
    switch (command) {
    case WebService::COMMAND_WRITE_MESSAGE:
        return name + QStringLiteral(": ") + message(index < 0 ? messages.current : argumentAt(messages, index));
    case WebService::COMMAND_PREDICT:
        return name + QStringLiteral(": длина текста %1")
                          .arg((index < 0 ? predictorRequests.current : argumentAt(predictorRequests, index)).text.size());
    case WebService::COMMAND_SEND_ACTION:
        return name + QStringLiteral(" %1").arg(index < 0 ? actions.current : argumentAt(actions, index));
    case WebService::COMMAND_GET_MESSAGES:
        return name + QStringLiteral(" %1").arg(historyRequest.id);
    case WebService::COMMAND_GET_NEWS:
        return name + QStringLiteral(" %1").arg(feedRequest);
    case WebService::COMMAND_SEND_TO_CLASSIFIER: {
        const QByteArray packet = index < 0 ? classifierPackets.current : argumentAt(classifierPackets, index);
        return name + QStringLiteral(" %1").arg(packet.size() >= 4 ? qFromLittleEndian<quint32>(packet.constData()) : 0u);
    }
    case WebService::COMMAND_SEND_EVENT:
        return name + QStringLiteral(" %1").arg((index < 0 ? events.current : argumentAt(events, index)).eventCode);
    case WebService::COMMAND_SEND_CALIBRATION: {
        // Both files of a recording that did not go, so they can be found and sent by hand.
        const WebService::SendCalibrationStruct &upload = index < 0 ? uploads.current : argumentAt(uploads, index);
        return name + QStringLiteral(" '%1', '%2'").arg(upload.bdfPath, upload.csvPath);
    }
    case WebService::COMMAND_GET_CHAT:
        return name + QStringLiteral(" %1").arg(index < 0 ? chatRequests.current : argumentAt(chatRequests, index));
    default:
        return name;
    }
}

QString WebCommandQueue::describeCurrent(int command) const
{
    return describe(command, -1);
}

QStringList WebCommandQueue::describeQueued() const
{
    QStringList lines;
    QHash<int, int> seen;
    for (int command : m_commands) {
        // The checks carry nothing of the user's.
        if (!isCheck(command))
            lines << describe(command, seen[command]);
        ++seen[command];
    }
    return lines;
}

WebCommandQueue::Verdict WebCommandQueue::countFailure(int command, int *delayMs)
{
    const bool epoch = command == WebService::COMMAND_SEND_TO_CLASSIFIER;
    // An epoch is worth a second try at once and no more: the next flash brings a new one.
    const int allowed = epoch ? 2 : qMax(1, m_timing.maxAttempts);
    const int attempt = ++m_attempts[command];
    if (attempt >= allowed) {
        m_attempts.remove(command);
        return Verdict::Failed;
    }
    int delay = epoch ? 0 : m_timing.retryFirstMs;
    for (int i = 1; i < attempt && delay < m_timing.retryMaxMs; ++i)
        delay *= 2;
    *delayMs = qMin(delay, m_timing.retryMaxMs);
    return Verdict::RetryLater;
}

WebCommandQueue::Verdict WebCommandQueue::judge(int command, int result, int *delayMs)
{
    *delayMs = 0;
    // Sent and answered as the service meant (accepted, or refused in so many words), or never sent
    // because the client was not ready: reported, never repeated.
    if (result == 0 || result == WebRequestOutcome::NOT_SENT || result == 6) {
        m_attempts.remove(command);
        return Verdict::Done;
    }
    // Events and calibration uploads are judged by their HTTP status alone and are not sent twice:
    // the service may have kept what it did not acknowledge.
    if (command == WebService::COMMAND_SEND_EVENT || command == WebService::COMMAND_SEND_CALIBRATION) {
        m_attempts.remove(command);
        return Verdict::Done;
    }
    if (result == 1 || result == 2)
        return Verdict::CheckHost;
    // The classifier answered, badly: the request has reported it, the epoch is over.
    if (command == WebService::COMMAND_SEND_TO_CLASSIFIER) {
        m_attempts.remove(command);
        return Verdict::Done;
    }
    return countFailure(command, delayMs);
}
