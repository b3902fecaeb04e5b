#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include "Logger.h"
#include "chatproceedhub.h"
#include "cnotesmanager.h"
#include "contactsimageprovider.h"
#include "stimullogger.h"

class MainWindowProceedAbstract;

// A chat hub without a window for the controller and state tests. Every call of the hub interface
// is recorded, in order, as "name(arguments)"; the clock (monotonicMs) only moves when the test steps
// it, so a selection of seconds runs in microseconds. The clock reads are not recorded.
class FakeHub : public ChatProceedHub
{
public:
    FakeHub();
    ~FakeHub() override;

    // One main tick as the hub runs it: the tick length, the clock moved on, the controller ticked.
    void tick(MainWindowProceedAbstract &proceed, int ms = 10);
    void ticks(MainWindowProceedAbstract &proceed, int count, int ms = 10);
    void advance(qint64 ms) { m_now += ms; }

    // The recorded calls, all or only those with one of the names; clearCalls forgets them.
    QStringList calls(const QStringList &names = {}) const;
    int count(const QString &name) const;
    void clearCalls() { m_calls.clear(); }
    // Tests record their controllers' own calls in the same order.
    void record(const QString &name, const QVariantList &arguments = {});

    // The lines the hub's log received (the log is opened into a temporary folder).
    QStringList logLines() const { return m_logLines; }

    qint64 monotonicMs() const override { return m_now; }
    ProgramConfig *getConfigInstance() override;
    WorkScheme getCurrentScheme() override;
    StimulLogger *getStimulLoggerInstance() override;
    WebService *getWebserviceInstance() override;
    CLogger *getLoggerInstance() override;
    QQuickItem *getRootQQuickItem() override;
    void showNewWindow(ProceedId id) override;
    void showDialog(QString text) override;
    void hideDialog() override;
    bool dialogIsDisplayed() override;
    bool buttonIsEnabled(int id) override;
    void showButton(int id) override;
    void flashButtons(QList<int> ids) override;
    void unFlashButtons(QList<int> ids) override;
    void unFlashAllButtons() override;
    void unMarkAllBtns() override;
    void setButtonVisible(int id, bool visible) override;
    bool CheckErrorState() override;
    qint64 calculateCurrEegTime() override;
    void waitVSync() override;
    void sendEegStimulData(EegStimulData *record) override;
    void sendNewStimulusCycle() override;
    bool connectToEeg() override;
    void lockEegOneSecDataMutex() override;
    void unlockEegOneSecDataMutex() override;
    void processUnreadNotification() override;
    void SortContactsList(QList<ContactInfo> &list) override;
    void AddToSpeechQueue(const SpeechData &data) override;

    void messagesListScrolling(bool up) override;
    void newsListScrolling(bool up) override;
    void newsListScrollingTo(int index, int callEvent) override;
    void changeWriteButtonState(bool enabled) override;
    void setMessagesShortList(QStringListModel *model) override;
    void setMessageForHistory(QStringListModel *model, bool up) override;
    void setMemoryGameResult(QStringListModel *attempts, QStringListModel *times, QString text) override;
    void showUnreadNotification(QString text) override;
    void hideUnreadNotification() override;
    void onConnectionStateChanged(int state) override;
    void setInterruptedMessage(const ConversationKey &key, QString text) override;
    QString getInterruptedMessage(const ConversationKey &key) override;
    void setInterruptedNote(const ConversationKey &key, QString text) override;
    QString getInterruptedNote(const ConversationKey &key) override;
    CNotesManager *getNotesManager() override { return &m_notesManager; }
    ContactsImageProvider *getContactsImageProvider() override { return &m_contactsImages; }
    ContactsImageProvider *getNewsFeedImageProvider() override { return &m_newsFeedImages; }
    bool memoryShorExist() override { return m_memoryShortExists; }

    // What the fake answers and holds.
    qint64 m_now = 0;
    WorkScheme m_scheme;
    ProgramConfig m_config;
    StimulLogger m_stimulLogger;
    // What the stimulus log holds on disk.
    QList<StimulLogger::EventSample> stimulEvents() const;
    WebService *m_webService = nullptr;
    bool m_dialogShown = false;      // set by showDialog, cleared by hideDialog
    bool m_dialogAlwaysShown = false;
    QSet<int> m_disabledButtons;
    bool m_errorStateOk = true;
    bool m_connectResult = true;
    // EEG time: the clock's milliseconds unless set.
    qint64 m_eegTime = -1;
    QMap<ConversationKey, QString> m_interruptedMessages;
    QMap<ConversationKey, QString> m_interruptedNotes;
    // Works in a temporary folder, so no test touches the working directory's notes.
    CNotesManager m_notesManager;
    ContactsImageProvider m_contactsImages{QQuickImageProvider::Image};
    ContactsImageProvider m_newsFeedImages{QQuickImageProvider::Image};
    bool m_memoryShortExists = false;

    // The screen root the controllers call (none unless a test sets it).
    QQuickItem *m_root = nullptr;

private:
    struct Call {
        QString name;
        QVariantList arguments;
    };
    static QString describe(const Call &call);

    QList<Call> m_calls;
    QTemporaryDir m_logDir;
    CLogger m_logger;
    QStringList m_logLines;

    // Start screen, main menu and rest screen.
public:
    bool eegConnected() override;
    void sendApplicationEvent(int code, const QList<CEvent> &arguments) override;
    void sendQuickAction(int action) override;
    bool m_eegConnected = false;

    // Contacts, history, news and browser screens.
public:
    // Recorded as "callScreen:NAME(arguments)"; answers from m_screenResults by name.
    QVariant callScreen(const char *function, const QVariantList &arguments) override;
    QMap<QString, QVariant> m_screenResults;

    // Flash onsets.
public:
    // Unless held, a flash's frame counts as shown at once: its onset is the EEG time of the flash.
    // Not recorded, so the call traces read as the flash step's own.
    void awaitFlashOnset(MainWindowProceedAbstract *proceed) override;
    // The held flash's frame reached the screen now; false when no flash waits.
    bool showFlashFrame();
    bool m_holdOnsets = false;

private:
    MainWindowProceedAbstract *m_onsetProceed = nullptr;
};
