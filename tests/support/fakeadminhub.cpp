/*
 * Answers the hub's interface from plain fields and writes the calls it records into one ordered
 * list of strings. A test sets the fields, runs the code under test, then compares calls() or
 * count(). Flashes take a separate path: with m_holdOnsets set, awaitFlashOnset() parks the
 * callback until showFlashFrame() runs it. The headset is touched only with m_liveDevice set;
 * otherwise starting and stopping it are merely recorded.
 */
#include "fakeadminhub.h"

#include "contactsrefresh.h"

#include <QTimer>

#include <memory>

FakeAdminHub::FakeAdminHub()
{
    m_applicationDir = m_dir.path();
    // Connected before Open(), so lines logged while opening are kept as well.
    QObject::connect(&m_logger, &CLogger::logMessage, [this](const QString &line) { m_logLines << line; });
    m_logger.Open(m_dir.path(), QStringLiteral("fakeadminhub.log"), 15);
    m_config.LoadDefaultBlackSchemeIfNoSchemesPresent();
    g_mainWin = this;
}

FakeAdminHub::~FakeAdminHub()
{
    // The contact refresh's clients write to this hub's log.
    ContactsRefresh::finishPending();
    // Cleared only if it still points here: a hub created later may have taken the pointer over.
    if (g_mainWin == this)
        g_mainWin = nullptr;
    m_logger.Close();
}

// Without arguments the bare name is stored, otherwise the values joined by commas without spaces:
// OnCalibrationEnd with 1 and 2 becomes "OnCalibrationEnd(1,2)".
void FakeAdminHub::record(const QString &name, const QVariantList &arguments)
{
    if (arguments.isEmpty()) {
        m_calls << name;
        return;
    }
    QStringList parts;
    for (const QVariant &v : arguments)
        parts << v.toString();
    m_calls << name + QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

QStringList FakeAdminHub::calls(const QStringList &names) const
{
    if (names.isEmpty())
        return m_calls;
    QStringList out;
    for (const QString &call : m_calls) {
        // The name is the text before the first bracket. The match is case-sensitive, which keeps
        // OnCalibrationEnd and onCalibrationEnd apart.
        const QString name = call.section(QLatin1Char('('), 0, 0);
        if (names.contains(name))
            out << call;
    }
    return out;
}

int FakeAdminHub::count(const QString &name) const
{
    return calls({name}).size();
}

void FakeAdminHub::showNewWindow(WindowType type) { record(QStringLiteral("showNewWindow"), {int(type)}); }
void FakeAdminHub::updateConfig(ProgramConfig &config)
{
    record(QStringLiteral("updateConfig"));
    // Copied into the same object, so pointers handed out by getConfig() stay valid and see the
    // new values.
    m_config = config;
}
void FakeAdminHub::updateLanguage(int language) { record(QStringLiteral("updateLanguage"), {language}); }

void FakeAdminHub::awaitFlashOnset(QQuickWidget *, QObject *receiver, std::function<qint64()> take)
{
    if (!m_holdOnsets) {
        // The time returned by `take` is discarded; without a receiver it is not called at all.
        if (receiver && take)
            take();
        return;
    }
    // As the hub's watch: a flash still held is replaced, its frame never shown.
    m_onsetReceiver = receiver;
    m_onsetTake = std::move(take);
}

bool FakeAdminHub::showFlashFrame()
{
    // The slot is emptied before the callback runs, so `take` may register the next flash through
    // awaitFlashOnset() without it being wiped here. The explicit nullptr is needed because a
    // moved-from std::function has no specified content.
    const std::function<qint64()> take = std::move(m_onsetTake);
    m_onsetTake = nullptr;
    const bool receiverThere = !m_onsetReceiver.isNull();
    m_onsetReceiver.clear();
    if (!take || !receiverThere)
        return false;
    take();
    return true;
}
bool FakeAdminHub::startEegDevice()
{
    record(QStringLiteral("startEegDevice"));
    return m_startEegResult;
}
void FakeAdminHub::startEegDeviceAsync(QObject *receiver, std::function<void(bool)> done)
{
    record(QStringLiteral("startEegDeviceAsync"));
    // If the facade refuses the attempt, control falls through to the scripted result below.
    if (m_liveDevice && m_eegDevice.ConnectAsync(m_config.headsetAddress)) {
        QPointer<QObject> guard(receiver);
        // Held in a shared pointer so the lambda can disconnect itself: each attempt answers once,
        // and a later connect does not call an old `done`.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(&m_eegDevice, &KeltoEegDevice::OnConnectFinished,
                                       [this, connection, guard, done](bool connected) {
                                           QObject::disconnect(*connection);
                                           const bool started = m_eegDevice.Start();
                                           if (guard)
                                               done(connected && started);
                                       });
        return;
    }
    // Read now, not when the timer fires, so changing m_startEegResult afterwards does not alter a
    // pending answer. With `receiver` as the timer's context, `done` is dropped if it is destroyed
    // first.
    const bool result = m_startEegResult;
    QTimer::singleShot(0, receiver, [done, result] { done(result); });
}
bool FakeAdminHub::stopEegDevice()
{
    record(QStringLiteral("stopEegDevice"));
    if (m_liveDevice)
        m_eegDevice.Stop();
    return true;
}
void FakeAdminHub::onEegConnected() { record(QStringLiteral("onEegConnected")); }
void FakeAdminHub::onEegDisconnected() { record(QStringLiteral("onEegDisconnected")); }
bool FakeAdminHub::IsCustomScreenDisplayed()
{
    record(QStringLiteral("IsCustomScreenDisplayed"));
    return m_customScreenDisplayed;
}
bool FakeAdminHub::CheckChangesInConfiguration()
{
    record(QStringLiteral("CheckChangesInConfiguration"));
    return m_configurationChanged;
}
int FakeAdminHub::CheckConnections(const bool &force)
{
    record(QStringLiteral("CheckConnections"), {force});
    return m_checkConnectionsResult;
}
void FakeAdminHub::OnCalibrationReset() { record(QStringLiteral("OnCalibrationReset")); }
void FakeAdminHub::OnCalibrationEnd(int cl0, int cl1) { record(QStringLiteral("OnCalibrationEnd"), {cl0, cl1}); }
void FakeAdminHub::onCalibrationEnd(int cl0, int cl1)
{
    record(QStringLiteral("onCalibrationEnd"), {cl0, cl1});
    // Packs both classes into one number, 1 and 2 giving 102; they can be separated again while
    // cl1 is between 0 and 99. OnCalibrationEnd above records only and leaves this value alone.
    m_calibrationResult = cl0 * 100 + cl1;
}
bool FakeAdminHub::CanBeSavedByUsedClassificator(int index)
{
    record(QStringLiteral("CanBeSavedByUsedClassificator"), {index});
    return m_canBeSaved;
}
void FakeAdminHub::SaveUsedClassificator(int index) { record(QStringLiteral("SaveUsedClassificator"), {index}); }
void FakeAdminHub::SaveElectrodeReplaces() { record(QStringLiteral("SaveElectrodeReplaces")); }
QStringList FakeAdminHub::BuildStartArguments()
{
    record(QStringLiteral("BuildStartArguments"));
    return m_startArguments;
}
void FakeAdminHub::startChatting() { record(QStringLiteral("startChatting")); }
void FakeAdminHub::startGame() { record(QStringLiteral("startGame")); }
