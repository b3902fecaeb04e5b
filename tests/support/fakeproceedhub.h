#pragma once

#include <QSet>

#include "datanetworkworker.h"
#include "fakecallrecord.h"
#include "mainwindowproceedabstract.h"
#include "proceedhub.h"
#include "speechdata.h"
#include "stimullogger.h"
#include "stimullogreader.h"

// The screen framework's side of a fake hub, for any hub interface built on ProceedHub (the chat's,
// the game's): every operation recorded, answered from the fields below. The clock reads are not
// recorded.
template <class Hub>
class FakeProceedHub : public Hub, public FakeCallRecord
{
public:
    FakeProceedHub() { m_stimulLogger.path = m_logDir.filePath(QStringLiteral("stimuli.csv")); }

    // One main tick as the hub runs it: the tick length, the clock moved on, the controller ticked.
    void tick(MainWindowProceedAbstract &proceed, int ms = 10)
    {
        this->m_tickLength = ms;
        m_now += ms;
        proceed.onMainTimer();
    }
    void ticks(MainWindowProceedAbstract &proceed, int count, int ms = 10)
    {
        for (int i = 0; i < count; ++i)
            tick(proceed, ms);
    }

    qint64 monotonicMs() const override { return m_now; }
    ProgramConfig *getConfigInstance() override
    {
        record(QStringLiteral("getConfigInstance"));
        return &m_config;
    }
    WorkScheme getCurrentScheme() override
    {
        record(QStringLiteral("getCurrentScheme"));
        return m_scheme;
    }
    StimulLogger *getStimulLoggerInstance() override
    {
        record(QStringLiteral("getStimulLoggerInstance"));
        return &m_stimulLogger;
    }
    WebService *getWebserviceInstance() override
    {
        record(QStringLiteral("getWebserviceInstance"));
        return m_webService;
    }
    CLogger *getLoggerInstance() override
    {
        record(QStringLiteral("getLoggerInstance"));
        return &m_logger;
    }
    QQuickItem *getRootQQuickItem() override
    {
        record(QStringLiteral("getRootQQuickItem"));
        return m_root;
    }
    void showNewWindow(ProceedId id) override { record(QStringLiteral("showNewWindow"), {int(id)}); }
    void showDialog(QString text) override
    {
        m_dialogShown = true;
        record(QStringLiteral("showDialog"), {text});
    }
    void hideDialog() override
    {
        m_dialogShown = false;
        record(QStringLiteral("hideDialog"));
    }
    bool dialogIsDisplayed() override
    {
        record(QStringLiteral("dialogIsDisplayed"));
        return m_dialogShown || m_dialogAlwaysShown;
    }
    bool buttonIsEnabled(int id) override
    {
        record(QStringLiteral("buttonIsEnabled"), {id});
        return !m_disabledButtons.contains(id);
    }
    void showButton(int id) override { record(QStringLiteral("showButton"), {id}); }
    void flashButtons(QList<int> ids) override { record(QStringLiteral("flashButtons"), {idList(ids)}); }
    void unFlashButtons(QList<int> ids) override { record(QStringLiteral("unFlashButtons"), {idList(ids)}); }
    void unFlashAllButtons() override { record(QStringLiteral("unFlashAllButtons")); }
    void unMarkAllBtns() override { record(QStringLiteral("unMarkAllBtns")); }
    void setButtonVisible(int id, bool visible) override { record(QStringLiteral("setButtonVisible"), {id, visible}); }
    bool CheckErrorState() override
    {
        record(QStringLiteral("CheckErrorState"));
        return m_errorStateOk;
    }
    qint64 calculateCurrEegTime() override
    {
        record(QStringLiteral("calculateCurrEegTime"));
        return m_eegTime >= 0 ? m_eegTime : m_now;
    }
    void waitVSync() override { record(QStringLiteral("waitVSync")); }
    void sendEegStimulData(EegStimulData *data) override
    {
        record(QStringLiteral("sendEegStimulData"), {idList(data ? data->ids : QList<int>())});
    }
    void sendNewStimulusCycle() override { record(QStringLiteral("sendNewStimulusCycle")); }
    bool connectToEeg() override
    {
        record(QStringLiteral("connectToEeg"));
        return m_connectResult;
    }
    void lockEegOneSecDataMutex() override { record(QStringLiteral("lockEegOneSecDataMutex")); }
    void unlockEegOneSecDataMutex() override { record(QStringLiteral("unlockEegOneSecDataMutex")); }
    void sendApplicationEvent(int code, const QList<CEvent> &arguments) override
    {
        QVariantList values{code};
        for (const CEvent &argument : arguments)
            values.append(argument.name + QLatin1Char('=') + argument.text);
        record(QStringLiteral("sendApplicationEvent"), values);
    }
    void processUnreadNotification() override { record(QStringLiteral("processUnreadNotification")); }
    void SortContactsList(QList<ContactInfo> &list) override
    {
        // The order is kept: the real sorting belongs to the hub.
        record(QStringLiteral("SortContactsList"), {list.size()});
    }
    void AddToSpeechQueue(const SpeechData &data) override { record(QStringLiteral("AddToSpeechQueue"), {data.text}); }

    // Unless held, a flash's frame counts as shown at once: its onset is the EEG time of the flash.
    // Not recorded, so the call traces read as the flash step's own.
    void awaitFlashOnset(MainWindowProceedAbstract *proceed) override
    {
        if (!m_holdOnsets) {
            proceed->setFlashOnset(calculateCurrEegTime());
            return;
        }
        m_onsetProceed = proceed;
    }
    // The held flash's frame reached the screen now; false when no flash waits.
    bool showFlashFrame()
    {
        if (!m_onsetProceed)
            return false;
        MainWindowProceedAbstract *proceed = m_onsetProceed;
        m_onsetProceed = nullptr;
        proceed->setFlashOnset(calculateCurrEegTime());
        return true;
    }

    // What the stimulus log holds on disk.
    QList<StimulLogger::EventSample> stimulEvents() const { return readStimulLog(m_stimulLogger.path); }

    // What the fake answers and holds.
    WorkScheme m_scheme;
    ProgramConfig m_config;
    StimulLogger m_stimulLogger;
    WebService *m_webService = nullptr;
    bool m_dialogShown = false;      // set by showDialog, cleared by hideDialog
    bool m_dialogAlwaysShown = false;
    QSet<int> m_disabledButtons;
    bool m_errorStateOk = true;
    bool m_connectResult = true;
    // EEG time: the clock's milliseconds unless set.
    qint64 m_eegTime = -1;
    // The screen root the controllers call (none unless a test sets it).
    QQuickItem *m_root = nullptr;
    bool m_holdOnsets = false;

private:
    MainWindowProceedAbstract *m_onsetProceed = nullptr;
};
