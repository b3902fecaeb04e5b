#pragma once

#include <QList>
#include <QMutex>
#include <QString>

#include "proceedid.h"
#include "programconfig.h"
#include "taqeegdata.h"
#include "webservice.h"

class CLogger;
class MainWindowProceedAbstract;
class QQuickItem;
class StimulLogger;
struct EegStimulData;
struct SpeechData;

// What a screen controller and its timer states may ask of the hub that runs them. The chat hub and
// the game hub implement it, and the tests a recording fake, so the controllers never see a window.
class ProceedHub
{
public:
    virtual ~ProceedHub() = default;

    // Milliseconds on a monotonic clock; every elapsed time of the selection cycle reads this one.
    virtual qint64 monotonicMs() const = 0;

    virtual ProgramConfig *getConfigInstance() = 0;
    virtual WorkScheme getCurrentScheme() = 0;
    virtual StimulLogger *getStimulLoggerInstance() = 0;
    virtual WebService *getWebserviceInstance() = 0;
    // The program's log; may be null before the hub has opened it.
    virtual CLogger *getLoggerInstance() = 0;
    virtual QQuickItem *getRootQQuickItem() = 0;

    virtual void showNewWindow(ProceedId id) = 0;

    // Calls of the shown screen's QML functions.
    virtual void showDialog(QString text) = 0;
    virtual void hideDialog() = 0;
    virtual bool dialogIsDisplayed() = 0;
    virtual bool buttonIsEnabled(int id) = 0;
    virtual void showButton(int id) = 0;
    virtual void flashButtons(QList<int> ids) = 0;
    virtual void unFlashButtons(QList<int> ids) = 0;
    virtual void unFlashAllButtons() = 0;
    virtual void unMarkAllBtns() = 0;
    virtual void setButtonVisible(int id, bool visible) = 0;

    // The EEG road.
    virtual bool CheckErrorState() = 0;
    virtual qint64 calculateCurrEegTime() = 0;
    virtual void waitVSync() = 0;
    virtual void sendEegStimulData(EegStimulData *record) = 0;
    virtual void sendNewStimulusCycle() = 0;
    virtual bool connectToEeg() = 0;
    virtual void lockEegOneSecDataMutex() = 0;
    virtual void unlockEegOneSecDataMutex() = 0;

    // An application event of the shown screen, queued on the web-service client; nothing under
    // web-service emulation.
    virtual void sendApplicationEvent(int code, const QList<CEvent> &arguments);

    virtual void processUnreadNotification() = 0;
    virtual void SortContactsList(QList<ContactInfo> &list) = 0;
    virtual void AddToSpeechQueue(const SpeechData &data) = 0;

    // Hub data the controllers and states read and write directly, on the GUI thread.
    int m_tickLength = 0;
    QList<taqEegData> m_eegHistory;
    QMutex m_eegHistoryMutex;
    int m_eegTimeIndex = taqEegData::DEVICE_TIME_INDEX;
    int m_eegWindowLength = 2000;
    QList<ContactInfo> m_contacts;
    QList<NewsFeedInfo> m_newsFeeds;
    qint64 m_currentContactId = -1;
    bool m_loggedIn = false;
    bool m_memoryMode = false;

    // Flash onsets.
    // The cells of a flash were lit and the controller holds its record open: once the frame that
    // shows them has gone to the screen, the hub calls proceed->setFlashOnset with the EEG time of it.
    virtual void awaitFlashOnset(MainWindowProceedAbstract *proceed) = 0;
};
