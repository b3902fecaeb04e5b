#include "fakehub.h"

#include "stimullogreader.h"

#include "datanetworkworker.h"
#include "mainwindowproceedabstract.h"
#include "speechdata.h"

namespace {

QVariant idList(const QList<int> &ids)
{
    QVariantList list;
    for (int id : ids)
        list.append(id);
    return list;
}

QString describeValue(const QVariant &value)
{
    if (value.type() == QVariant::List) {
        QStringList parts;
        for (const QVariant &v : value.toList())
            parts << describeValue(v);
        return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return value.toString();
}

} // namespace

FakeHub::FakeHub()
{
    m_stimulLogger.path = m_logDir.filePath(QStringLiteral("stimuli.csv"));
    QObject::connect(&m_logger, &CLogger::logMessage, [this](const QString &line) { m_logLines << line; });
    m_logger.Open(m_logDir.path(), QStringLiteral("fakehub.log"), 15);
    m_notesManager.setWorkingDir(m_logDir.path());
    m_notesManager.setLogger(&m_logger);
}

QList<StimulLogger::EventSample> FakeHub::stimulEvents() const
{
    return readStimulLog(m_stimulLogger.path);
}

FakeHub::~FakeHub()
{
    m_logger.Close();
}

void FakeHub::tick(MainWindowProceedAbstract &proceed, int ms)
{
    m_tickLength = ms;
    m_now += ms;
    proceed.onMainTimer();
}

void FakeHub::ticks(MainWindowProceedAbstract &proceed, int count, int ms)
{
    for (int i = 0; i < count; ++i)
        tick(proceed, ms);
}

QString FakeHub::describe(const Call &call)
{
    if (call.arguments.isEmpty())
        return call.name;
    QStringList parts;
    for (const QVariant &v : call.arguments)
        parts << describeValue(v);
    return call.name + QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

QStringList FakeHub::calls(const QStringList &names) const
{
    QStringList out;
    for (const Call &call : m_calls) {
        if (names.isEmpty() || names.contains(call.name))
            out << describe(call);
    }
    return out;
}

int FakeHub::count(const QString &name) const
{
    int n = 0;
    for (const Call &call : m_calls)
        n += call.name == name ? 1 : 0;
    return n;
}

void FakeHub::record(const QString &name, const QVariantList &arguments)
{
    m_calls.append(Call{name, arguments});
}

ProgramConfig *FakeHub::getConfigInstance()
{
    record(QStringLiteral("getConfigInstance"));
    return &m_config;
}

WorkScheme FakeHub::getCurrentScheme()
{
    record(QStringLiteral("getCurrentScheme"));
    return m_scheme;
}

StimulLogger *FakeHub::getStimulLoggerInstance()
{
    record(QStringLiteral("getStimulLoggerInstance"));
    return &m_stimulLogger;
}

WebService *FakeHub::getWebserviceInstance()
{
    record(QStringLiteral("getWebserviceInstance"));
    return m_webService;
}

CLogger *FakeHub::getLoggerInstance()
{
    record(QStringLiteral("getLoggerInstance"));
    return &m_logger;
}

QQuickItem *FakeHub::getRootQQuickItem()
{
    record(QStringLiteral("getRootQQuickItem"));
    return m_root;
}

void FakeHub::showNewWindow(ProceedId id) { record(QStringLiteral("showNewWindow"), {int(id)}); }

void FakeHub::showDialog(QString text)
{
    m_dialogShown = true;
    record(QStringLiteral("showDialog"), {text});
}

void FakeHub::hideDialog()
{
    m_dialogShown = false;
    record(QStringLiteral("hideDialog"));
}

bool FakeHub::dialogIsDisplayed()
{
    record(QStringLiteral("dialogIsDisplayed"));
    return m_dialogShown || m_dialogAlwaysShown;
}

bool FakeHub::buttonIsEnabled(int id)
{
    record(QStringLiteral("buttonIsEnabled"), {id});
    return !m_disabledButtons.contains(id);
}

void FakeHub::showButton(int id) { record(QStringLiteral("showButton"), {id}); }
void FakeHub::flashButtons(QList<int> ids) { record(QStringLiteral("flashButtons"), {idList(ids)}); }
void FakeHub::unFlashButtons(QList<int> ids) { record(QStringLiteral("unFlashButtons"), {idList(ids)}); }
void FakeHub::unFlashAllButtons() { record(QStringLiteral("unFlashAllButtons")); }
void FakeHub::unMarkAllBtns() { record(QStringLiteral("unMarkAllBtns")); }
void FakeHub::setButtonVisible(int id, bool visible) { record(QStringLiteral("setButtonVisible"), {id, visible}); }

bool FakeHub::CheckErrorState()
{
    record(QStringLiteral("CheckErrorState"));
    return m_errorStateOk;
}

qint64 FakeHub::calculateCurrEegTime()
{
    record(QStringLiteral("calculateCurrEegTime"));
    return m_eegTime >= 0 ? m_eegTime : m_now;
}

void FakeHub::waitVSync() { record(QStringLiteral("waitVSync")); }

void FakeHub::sendEegStimulData(EegStimulData *record)
{
    this->record(QStringLiteral("sendEegStimulData"), {idList(record ? record->ids : QList<int>())});
}

void FakeHub::sendNewStimulusCycle() { record(QStringLiteral("sendNewStimulusCycle")); }

bool FakeHub::connectToEeg()
{
    record(QStringLiteral("connectToEeg"));
    return m_connectResult;
}

void FakeHub::lockEegOneSecDataMutex() { record(QStringLiteral("lockEegOneSecDataMutex")); }
void FakeHub::unlockEegOneSecDataMutex() { record(QStringLiteral("unlockEegOneSecDataMutex")); }
void FakeHub::processUnreadNotification() { record(QStringLiteral("processUnreadNotification")); }

void FakeHub::SortContactsList(QList<ContactInfo> &list)
{
    // The order is kept: the real sorting belongs to the hub.
    record(QStringLiteral("SortContactsList"), {list.size()});
}

void FakeHub::AddToSpeechQueue(const SpeechData &data) { record(QStringLiteral("AddToSpeechQueue"), {data.text}); }

void FakeHub::messagesListScrolling(bool up) { record(QStringLiteral("messagesListScrolling"), {up}); }
void FakeHub::newsListScrolling(bool up) { record(QStringLiteral("newsListScrolling"), {up}); }
void FakeHub::newsListScrollingTo(int index, int callEvent)
{
    record(QStringLiteral("newsListScrollingTo"), {index, callEvent});
}
void FakeHub::changeWriteButtonState(bool enabled) { record(QStringLiteral("changeWriteButtonState"), {enabled}); }
void FakeHub::setMessagesShortList(QStringListModel *) { record(QStringLiteral("setMessagesShortList")); }
void FakeHub::setMessageForHistory(QStringListModel *, bool up) { record(QStringLiteral("setMessageForHistory"), {up}); }
void FakeHub::setMemoryGameResult(QStringListModel *, QStringListModel *, QString text)
{
    record(QStringLiteral("setMemoryGameResult"), {text});
}
void FakeHub::showUnreadNotification(QString text) { record(QStringLiteral("showUnreadNotification"), {text}); }
void FakeHub::hideUnreadNotification() { record(QStringLiteral("hideUnreadNotification")); }
void FakeHub::onConnectionStateChanged(int state) { record(QStringLiteral("onConnectionStateChanged"), {state}); }

void FakeHub::setInterruptedMessage(const ConversationKey &key, QString text)
{
    record(QStringLiteral("setInterruptedMessage"), {key.toString(), text});
    m_interruptedMessages.insert(key, text);
}

QString FakeHub::getInterruptedMessage(const ConversationKey &key) { return m_interruptedMessages.value(key); }

void FakeHub::setInterruptedNote(const ConversationKey &key, QString text)
{
    record(QStringLiteral("setInterruptedNote"), {key.toString(), text});
    m_interruptedNotes.insert(key, text);
}

QString FakeHub::getInterruptedNote(const ConversationKey &key) { return m_interruptedNotes.value(key); }

// --- Start screen, main menu and rest screen ---------------------------------------------------------

bool FakeHub::eegConnected()
{
    record(QStringLiteral("eegConnected"));
    return m_eegConnected;
}

void FakeHub::sendApplicationEvent(int code, const QList<CEvent> &arguments)
{
    QVariantList values{code};
    for (const CEvent &argument : arguments)
        values.append(argument.name + QLatin1Char('=') + argument.text);
    record(QStringLiteral("sendApplicationEvent"), values);
}

void FakeHub::sendQuickAction(int action) { record(QStringLiteral("sendQuickAction"), {action}); }

// Contacts, history, news and browser screens.
QVariant FakeHub::callScreen(const char *function, const QVariantList &arguments)
{
    const QString name = QString::fromLatin1(function);
    record(QStringLiteral("callScreen:") + name, arguments);
    return m_screenResults.value(name);
}

// Flash onsets.
void FakeHub::awaitFlashOnset(MainWindowProceedAbstract *proceed)
{
    if (!m_holdOnsets) {
        proceed->setFlashOnset(calculateCurrEegTime());
        return;
    }
    m_onsetProceed = proceed;
}

bool FakeHub::showFlashFrame()
{
    if (!m_onsetProceed)
        return false;
    MainWindowProceedAbstract *proceed = m_onsetProceed;
    m_onsetProceed = nullptr;
    proceed->setFlashOnset(calculateCurrEegTime());
    return true;
}
