#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTime>

#include "proceedid.h"
#include "stimullogger.h"
#include "taqeegdata.h"
#include "webservice.h"

class ProceedHub;
class MainTimerStateBase;
struct EegStimulData;

// The base of every screen controller: the main-timer state machine, the selection cycle and the
// stimulus records of the flashes. It reaches its hub only through ProceedHub.
class MainWindowProceedAbstract
{
public:
    explicit MainWindowProceedAbstract(ProceedHub *hub = nullptr);
    virtual ~MainWindowProceedAbstract();
    MainWindowProceedAbstract(const MainWindowProceedAbstract &) = delete;
    MainWindowProceedAbstract &operator=(const MainWindowProceedAbstract &) = delete;

    virtual int getCellsToFlashCount();
    // Phase one of a selection: true when the cell was taken and is now shown.
    virtual bool onButtonClick(int id) = 0;
    // Phase two: the screen's action for the chosen cell.
    virtual void onAfterButtonClick(int id) = 0;
    virtual void prepareBeforeShow();
    virtual void prepareBeforeBlink();
    virtual void onMainTimer();
    virtual void onNewMessages(const QList<ContactMessage> &messages);
    virtual void onNewsFeedMessages(const QList<NewsMessage> &messages);
    virtual void onMessageSent();
    virtual void onPredictsReceived(QStringList predicts, bool endOfWord, QString lastWord);
    virtual void newClassificationData(QMap<int, int> answer);
    virtual void prepareToPredict();
    virtual void keyPressEventRelease();
    virtual void onNewsListScrolled(int index);
    virtual void sendTypingMessageRequest();
    virtual void predictFinished(int id);

    // The phase one that the screens share: a cell that may be taken outside the countdown is
    // highlighted and state 4 requested; a refused one during flashing starts a new answer cycle.
    bool standardButtonClick(int id);

    bool canClickOnButton(int id);
    void resetWork();
    void ResetPredicts();
    bool isChatWindow() const;

    // What a flash's record and its log line carry. A screen's flash (the default) is a stimulus
    // packet of its screen, logged as type 3 with no target; a training flash names whether the
    // target is among its cells in both.
    struct FlashMarks
    {
        quint16 packetType = 0;
        int recordWindowId = PROCEED_ID_NONE; // the screen's own id when none
        StimulLogger::EventType logType = StimulLogger::ScreenFlash;
        int logWindowId = PROCEED_ID_NONE;    // the screen's own id when none
        int yesNo = 0;
        bool ownWindow = true;                // the window ids above are the screen's
    };
    // The marks of a training flash: packet type 11 with the target among the ids, else 10; record
    // window 0; logged as type 2 of window -1 with yes/no 1 or 0.
    static FlashMarks calibrationFlashMarks(bool targetAmongIds);

    // A flash (type 2) opens its record with the onset still to come and is logged at the onset;
    // other types are logged at once.
    void fixNewStimul(const QList<int> &ids, StimulLogger::EventType type);
    void fixNewStimul(const QList<int> &ids, StimulLogger::EventType type, const FlashMarks &marks);
    // The frame with the flash's cells went to the screen at this EEG time: the record of the flash
    // takes it and the flash is logged.
    void setFlashOnset(qint64 eegTime);
    void proceedEegData(const QList<taqEegData> &samples);
    // The pending records of the flashes; the hub calls it when it leaves this screen, so no epoch
    // is completed with the samples of a later visit.
    void dropStimulRecords();
    QString ParseSmiles(QString text);
    QString RemoveSmiles(QString text);
    QStringList MessageListToStringList(const QList<ContactMessage> &messages, bool speak);

    ProceedHub *m_mainWindow = nullptr;
    int m_windowId = PROCEED_ID_NONE;
    qint64 m_blinkTime = 0;
    int m_needNewGroup = 1;
    QList<EegStimulData *> m_stimulDataList;
    bool m_answerTaken = false;
    // Flashing time of the answer cycle (ms); a cycle with no answer in CYCLE_WITHOUT_ANSWER_MS of it
    // starts a new one, so a lost or late answer never leaves selection dead.
    qint64 m_cycleFlashingMs = 0;
    static constexpr qint64 CYCLE_WITHOUT_ANSWER_MS = 60000;
    MainTimerStateBase *m_state = nullptr;
    int m_currentStateId = 0;
    int m_requestedStateId = 0;
    int m_rows = 1;
    int m_cols = 1;
    QString m_errorText;
    int m_selectedId = -1;
    QString m_infoText;
    int m_buttonCount = 0;
    QStringList m_predicts;
    bool m_endOfWord = false;
    QString m_predictWord;
    QTime m_predictRequestTime;
    bool m_cellsMode = false;
    int m_cellsToFlashCount = 0;
    bool m_singleIdMode = false;

    // Web-service events reaching the shown screen.
    // A new message or news item for the list on screen (chat keyboards, history, news feed).
    virtual void updateMessageList();
    // A refused answer while flashing starts a new answer cycle.
    void refuseAnswer();

    // The list the shown screen draws was rebuilt under its cells (and redrawn): a selection made
    // on the page as it was is refused, never applied to the new page, until the next answer cycle.
    void markShownListChanged() { m_shownListChanged = true; }
    // Called at the top of phase one (acting false) and of phase two (acting true): true when the
    // selection is refused because the list changed under it; the cycle then restarts.
    bool refusedOnChangedList(bool acting);

private:
    bool m_shownListChanged = false;

    MainTimerStateBase *createState(int id);
    void logStimulEvent(StimulLogger::EventType type, const QList<int> &ids, qint64 time);
    void logFlash(const EegStimulData *record, qint64 time);

    // The marks of the records whose onset is still to come.
    QHash<const EegStimulData *, FlashMarks> m_pendingMarks;
};
