#include "contactsrefresh.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "webservicedrain.h"

#include <memory>

#include "cevent.h"
#include "programconfig.h"

namespace {

// As long as the chat program's closing waits for its queue.
constexpr int QUEUE_DRAIN_MS = 3000;
constexpr int QUEUE_POLL_MS = 20;

// Holds a client until its queue is empty or the bound has passed, then deletes it (its destructor
// gives a command on the wire its grace). Parented to the application, so it is not the caller's.
class QueuedClientKeeper : public QObject
{
public:
    explicit QueuedClientKeeper(std::unique_ptr<WebService> client)
        : QObject(QCoreApplication::instance())
        , m_client(std::move(client))
    {
        s_kept.append(this);
        m_waited.start();
        connect(&m_poll, &QTimer::timeout, this, &QueuedClientKeeper::check);
        m_poll.start(QUEUE_POLL_MS);
    }
    ~QueuedClientKeeper() override { s_kept.removeAll(this); }

    // The hub goes, and with it the log the client writes to: what is left gets the rest of the
    // bound, then the client goes too.
    void finishNow()
    {
        m_poll.stop();
        if (m_client)
            drainWebServiceQueue(*m_client, int(qMax<qint64>(0, QUEUE_DRAIN_MS - m_waited.elapsed())));
        m_client.reset();
    }

    static QList<QueuedClientKeeper *> s_kept;

private:
    void check()
    {
        // A command that has left the queue may still be on the wire.
        const bool idle = m_client->queuedCommands().isEmpty() && !m_client->commandInFlight();
        if (!idle && m_waited.elapsed() < QUEUE_DRAIN_MS)
            return;
        m_poll.stop();
        m_client.reset();
        deleteLater();
    }

    std::unique_ptr<WebService> m_client;
    QTimer m_poll;
    QElapsedTimer m_waited;
};

QList<QueuedClientKeeper *> QueuedClientKeeper::s_kept;

} // namespace

namespace ContactsRefresh {

void finishPending()
{
    const QList<QueuedClientKeeper *> kept = QueuedClientKeeper::s_kept;
    for (QueuedClientKeeper *keeper : kept) {
        keeper->finishNow();
        delete keeper;
    }
}

Outcome refresh(const ProgramConfig &config, const QString &classifierAddress, CLogger *logger,
                QList<ContactInfo> &contacts)
{
    auto client = std::make_unique<WebService>(QStringLiteral("admin"), logger);
    Outcome outcome = Outcome::Read;
    // Blocking, bounded by the client's time-outs: the editor waits for the list.
    if (!client->init(config.webServiceAddress, false, classifierAddress, config.classifierParameters,
                      config.deviceKind, true)) {
        outcome = Outcome::NoService;
    } else if (!client->login(config.login, config.password)) {
        outcome = client->connectionError() ? Outcome::NoService : Outcome::Refused;
        if (outcome == Outcome::Refused)
            client->sendApplicationEventInThread(10001, {CEvent::refusedLoginArgument(config.login)});
    } else {
        client->sendApplicationEventInThread(1, {});
        QList<ContactInfo> persons;
        QList<ContactInfo> chats;
        if (!client->getContacts(persons) || !client->getChats(chats, 0)) {
            outcome = Outcome::ReadFailed;
        } else {
            persons += chats;
            sortContactsList(persons);
            contacts = persons;
        }
    }
    if (client->isInitialized())
        new QueuedClientKeeper(std::move(client));
    return outcome;
}

} // namespace ContactsRefresh
