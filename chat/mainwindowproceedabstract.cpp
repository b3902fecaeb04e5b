/*
 * Runs the life of a shown screen from its timer: code asks for a state by number, and the next
 * tick replaces the state object. A classification answer passes through newClassificationData and
 * predictFinished to the screen's onButtonClick, which highlights the cell or starts a new answer
 * cycle. Alongside this, each flash opens a stimulus record that waits for its onset, is logged
 * when the onset arrives, and is then fed with EEG samples until its epoch is complete and goes to
 * the hub.
 */
#include "mainwindowproceedabstract.h"

#include <QCoreApplication>
#include <QDir>
#include <QtDebug>

#include "Logger.h"
#include "datanetworkworker.h"
#include "epochcutter.h"
#include "messageformat.h"
#include "maintimerstatebeforeblink.h"
#include "maintimerstateblink.h"
#include "maintimerstateconnecteeg.h"
#include "maintimerstatecontactsread.h"
#include "maintimerstatefreeze.h"
#include "maintimerstateshowerror.h"
#include "maintimerstateshowinfomessage.h"
#include "maintimerstateshowselect.h"
#include "maintimerstateshowwrongmemorycards.h"
#include "maintimerstatewaitdialog.h"
#include "proceedhub.h"

namespace {

// These numbers have to agree with the cases of createState.
constexpr int STATE_COUNTDOWN = 1;
constexpr int STATE_BLINK = 2;
constexpr int STATE_SHOW_SELECT = 4;
constexpr int STATE_PAUSE = 5;

} // namespace

MainWindowProceedAbstract::MainWindowProceedAbstract(ProceedHub *hub) : m_mainWindow(hub)
{
    m_predictRequestTime = QTime::currentTime();
    ResetPredicts();
}

MainWindowProceedAbstract::~MainWindowProceedAbstract()
{
    // The state and the stimulus records are raw pointers owned by this object; copying is deleted
    // in the header so that they are freed only once.
    delete m_state;
    dropStimulRecords();
}

int MainWindowProceedAbstract::getCellsToFlashCount() { return m_cellsToFlashCount; }
void MainWindowProceedAbstract::prepareBeforeShow() {}
void MainWindowProceedAbstract::prepareBeforeBlink() {}
void MainWindowProceedAbstract::onNewMessages(const QList<ContactMessage> &) {}
void MainWindowProceedAbstract::onNewsFeedMessages(const QList<NewsMessage> &) {}
void MainWindowProceedAbstract::onMessageSent() {}
void MainWindowProceedAbstract::onPredictsReceived(QStringList, bool, QString) {}
void MainWindowProceedAbstract::keyPressEventRelease() {}
void MainWindowProceedAbstract::onNewsListScrolled(int) {}
void MainWindowProceedAbstract::sendTypingMessageRequest() {}

void MainWindowProceedAbstract::onMainTimer()
{
    // Requests take effect here only, so a state can ask for its successor from inside its own
    // onTimer without being deleted while it runs. Asking for the current number creates nothing:
    // the same state object goes on. Both numbers start at 0, so no state exists until another
    // number is requested.
    if (m_requestedStateId != m_currentStateId) {
        const int id = m_requestedStateId;
        // The new state is created before the old one is deleted, so an unknown number leaves the
        // screen with a working state.
        if (MainTimerStateBase *next = createState(id)) {
            delete m_state;
            m_state = next;
            m_currentStateId = id;
        } else {
            qWarning("MainWindowProceedAbstract: screen %d asked for the unknown state %d; it keeps state %d",
                     m_windowId, id, m_currentStateId);
            // Taking the request back keeps the warning from repeating on every tick.
            m_requestedStateId = m_currentStateId;
        }
    }
    if (m_state)
        m_state->onTimer();
}

MainTimerStateBase *MainWindowProceedAbstract::createState(int id)
{
    switch (id) {
    case 0: return new MainTimerStateFreeze(this);
    case 1: return new MainTimerStateWaitDialog(this);
    case 2: return new MainTimerStateBlink(this, m_rows, m_cols);
    case 3: return new MainTimerStateShowError(this, m_errorText);
    case 4: return new MainTimerStateShowSelect(this, m_selectedId);
    case 5: {
        // The keyboards and the news feed give the user longer to read before flashing resumes.
        const bool chatKeyboard = m_windowId == PROCEED_ID_CHAT || m_windowId == PROCEED_ID_CHAT_PIE_LOADING
                                  || m_windowId == PROCEED_ID_CALIBRATION_PIE || m_windowId == PROCEED_ID_CHAT_PIE;
        const bool newsFeed = m_windowId == PROCEED_ID_NEWS_FEED;
        // The limit is static and shared by all screens, so it is set each time the state is
        // created; otherwise the value of the previous screen would remain.
        MainTimerStateBeforeBlink::m_maxCount = chatKeyboard ? MainTimerStateBeforeBlink::DEFAULT_CHAT_MAX_COUNT
                                                : newsFeed   ? MainTimerStateBeforeBlink::DEFAULT_NEWS_FEED_MAX_COUNT
                                                             : MainTimerStateBeforeBlink::DEFAULT_MAX_COUNT;
        if ((chatKeyboard || newsFeed) && m_mainWindow)
            m_mainWindow->unFlashAllButtons();
        return new MainTimerStateBeforeBlink(this);
    }
    case 6: return new MainTimerStateConnectEeg(this);
    case 7: return new MainTimerStateShowInfoMessage(this, m_infoText);
    case 8: return new MainTimerStateContactsRead(this);
    case 9: return new MainTimerStateShowWrongMemoryCards(this, m_selectedId);
    default: return nullptr;
    }
}

void MainWindowProceedAbstract::newClassificationData(QMap<int, int> answer)
{
    // Once an answer is taken, later ones are ignored until prepareToPredict opens the next cycle.
    if (m_answerTaken)
        return;
    bool found = false;
    int value = 0;
    for (auto it = answer.constBegin(); it != answer.constEnd(); ++it) {
        if (it.value() == 1000) {
            // The rest screen is asked for; the flag keeps a later answer from selecting on the old
            // screen before the switch.
            m_answerTaken = true;
            // On the rest screen itself the value 1000 becomes a choice of id 1; on other screens
            // it leads to the rest screen.
            if (m_windowId == PROCEED_ID_BLOCKED)
                predictFinished(1);
            else if (m_mainWindow)
                m_mainWindow->showNewWindow(PROCEED_ID_BLOCKED);
            return;
        }
        // The key decides whether the entry belongs to this screen, and the value is what gets
        // selected. Keys come in ascending order, so the last match wins: with eight cells, {2: 5,
        // 4: 7} selects 7.
        if (it.key() >= 0 && it.key() < m_buttonCount) {
            value = it.value();
            found = true;
        }
    }
    // An answer that names no cell of this screen is no choice of the user's: nothing is selected and
    // the next answer is taken.
    if (!found)
        return;
    // Has to be set before the call: a refused choice can reach prepareToPredict, which clears the
    // flag for the new cycle. Set afterwards, it would block every answer of that cycle.
    m_answerTaken = true;
    predictFinished(value);
}

void MainWindowProceedAbstract::prepareToPredict()
{
    if (m_mainWindow)
        m_mainWindow->processUnreadNotification();
    // Answers are accepted again and the cycle's flashing time restarts before the hub is told of
    // the new cycle.
    m_answerTaken = false;
    m_cycleFlashingMs = 0;
    // The new cycle flashes the page as it is drawn now.
    m_shownListChanged = false;
    if (m_mainWindow)
        m_mainWindow->sendNewStimulusCycle();
}

void MainWindowProceedAbstract::predictFinished(int id)
{
    qDebug() << "MainWindowProceedAbstract::predictFinished" << id;
    if (onButtonClick(id) && m_mainWindow)
        m_mainWindow->hideDialog();
}

bool MainWindowProceedAbstract::standardButtonClick(int id)
{
    if (canClickOnButton(id)) {
        // During the countdown the choice is dropped without refuseAnswer, so no new answer cycle
        // is started.
        if (!m_mainWindow || m_currentStateId == STATE_COUNTDOWN)
            return false;
        m_mainWindow->unFlashAllButtons();
        m_mainWindow->showButton(id);
        // createState hands this id to the selection state on the next tick, so it has to be
        // stored by then.
        m_selectedId = id;
        m_requestedStateId = STATE_SHOW_SELECT;
        return true;
    }
    refuseAnswer();
    return false;
}

bool MainWindowProceedAbstract::refusedOnChangedList(bool acting)
{
    if (!m_shownListChanged)
        return false;
    // A choice by hand outside the flashing is made on the page as it is drawn now.
    if (!acting && m_currentStateId != STATE_BLINK) {
        m_shownListChanged = false;
        return false;
    }
    // Cleared so that one change of the list refuses one selection, not the following ones as
    // well.
    m_shownListChanged = false;
    // In phase one no cell has been stored yet, so the log line carries -1 as the cell.
    if (CLogger *logger = m_mainWindow ? m_mainWindow->getLoggerInstance() : nullptr)
        logger->PrintText(QStringLiteral("Список на экране #%1 изменился: выбор ячейки #%2 отменён, цикл начинается заново\n")
                              .arg(m_windowId)
                              .arg(acting ? m_selectedId : -1));
    // In phase two the screen is past its flashing, so it goes through the pause first. Phase one
    // gets here only while flashing: the request for state 2 keeps the running state, and the new
    // cycle has to be opened directly.
    if (acting) {
        m_requestedStateId = STATE_PAUSE;
    } else {
        m_requestedStateId = STATE_BLINK;
        prepareToPredict();
    }
    return true;
}

void MainWindowProceedAbstract::refuseAnswer()
{
    // A selection already on its way keeps its request and its answer flag.
    if (m_currentStateId == STATE_BLINK && m_requestedStateId != STATE_SHOW_SELECT) {
        // Every refused answer starts a new answer cycle, so selection never stays dead.
        m_requestedStateId = STATE_BLINK;
        prepareToPredict();
    }
}

bool MainWindowProceedAbstract::canClickOnButton(int id)
{
    // No cell has a negative id. While a selection is shown (or about to be), another would move the
    // highlight away from the cell that state 4 acts on.
    if (id < 0 || id >= m_buttonCount)
        return false;
    // Both numbers are checked because the selection is requested now but becomes current only on
    // the next tick; a second choice could arrive in between.
    if (m_currentStateId == STATE_SHOW_SELECT || m_requestedStateId == STATE_SHOW_SELECT)
        return false;
    if (!m_mainWindow)
        return true;
    return !m_mainWindow->dialogIsDisplayed() && m_mainWindow->buttonIsEnabled(id);
}

// Clears what the last run left and asks for the countdown. The records go too, so flashes made
// before the reset cannot be completed with later samples.
void MainWindowProceedAbstract::resetWork()
{
    m_needNewGroup = 1;
    m_blinkTime = 0;
    dropStimulRecords();
    m_errorText.clear();
    m_requestedStateId = STATE_COUNTDOWN;
}

void MainWindowProceedAbstract::ResetPredicts()
{
    m_predicts = QStringList{QCoreApplication::translate("QWidget", "ПРИВЕТ!"),
                             QCoreApplication::translate("QWidget", "КАК ДЕЛА?"),
                             QCoreApplication::translate("QWidget", "ОТЛИЧНО"),
                             QCoreApplication::translate("QWidget", "ПОКА")};
    m_predictWord.clear();
}

// This set differs from the one in createState: the calibration pie gets the long pause there but
// is no chat here, and the three-keyboard chat is the other way round.
bool MainWindowProceedAbstract::isChatWindow() const
{
    return m_windowId == PROCEED_ID_CHAT || m_windowId == PROCEED_ID_THREE_KEYBOARD_CHAT
           || m_windowId == PROCEED_ID_CHAT_PIE_LOADING || m_windowId == PROCEED_ID_CHAT_PIE;
}

MainWindowProceedAbstract::FlashMarks MainWindowProceedAbstract::calibrationFlashMarks(bool targetAmongIds)
{
    FlashMarks marks;
    marks.packetType = targetAmongIds ? DataNetworkWorker::CalibrationTarget : DataNetworkWorker::CalibrationNonTarget;
    marks.recordWindowId = 0;
    marks.logType = StimulLogger::CalibrationFlash;
    marks.logWindowId = PROCEED_ID_NONE;
    marks.yesNo = targetAmongIds ? 1 : 0;
    // With this false, fixNewStimul and logFlash use the window ids given above; left true, both
    // would take the screen's own id.
    marks.ownWindow = false;
    return marks;
}

void MainWindowProceedAbstract::fixNewStimul(const QList<int> &ids, StimulLogger::EventType type)
{
    fixNewStimul(ids, type, FlashMarks());
}

void MainWindowProceedAbstract::fixNewStimul(const QList<int> &ids, StimulLogger::EventType type,
                                             const FlashMarks &marks)
{
    if (!m_mainWindow)
        return;
    // Ids at or above the cell count are left out: with eight cells, {6, 7, 8} becomes {6, 7}.
    QList<int> kept;
    for (int id : ids) {
        if (id < m_buttonCount)
            kept.append(id);
    }
    if (type != StimulLogger::CalibrationFlash) {
        logStimulEvent(type, kept, m_mainWindow->calculateCurrEegTime());
        return;
    }
    // A flash whose frame never reached the screen before this one replaced it has no onset.
    for (int i = m_stimulDataList.size() - 1; i >= 0; --i) {
        // The list is walked from its end, so taking out an entry does not shift those still to be
        // visited.
        if (m_stimulDataList.at(i)->eegTime == EpochCutter::ONSET_PENDING) {
            qDebug("MainWindowProceedAbstract: screen %d: a flash never reached the screen; its record is dropped",
                   m_windowId);
            // The marks are keyed by the record's address, so they go before the record is
            // deleted; a leftover entry could be mistaken for a later record at the same address.
            m_pendingMarks.remove(m_stimulDataList.at(i));
            delete m_stimulDataList.takeAt(i);
        }
    }
    auto *record = new EegStimulData;
    record->ids = kept;
    record->eegTime = EpochCutter::ONSET_PENDING;
    record->type = marks.packetType;
    // Only the low byte of the window id is kept, so -1 would be stored as 255.
    record->windowId = quint8((marks.ownWindow ? m_windowId : marks.recordWindowId) & 0xff);
    m_stimulDataList.append(record);
    m_pendingMarks.insert(record, marks);
    // Comes last: the watch reports through setFlashOnset, which finds the flash only if its
    // record is already listed and its marks are stored.
    m_mainWindow->awaitFlashOnset(this);
}

void MainWindowProceedAbstract::setFlashOnset(qint64 eegTime)
{
    // The pending value is no time: accepting it would use up the marks while the record still
    // waited for its onset.
    if (!m_mainWindow || eegTime == EpochCutter::ONSET_PENDING)
        return;
    // The record and its log event carry the same time, so the log shows where each epoch was cut.
    for (EegStimulData *record : qAsConst(m_stimulDataList)) {
        if (record->eegTime == EpochCutter::ONSET_PENDING) {
            record->eegTime = eegTime;
            logFlash(record, eegTime);
        }
    }
}

void MainWindowProceedAbstract::logFlash(const EegStimulData *record, qint64 time)
{
    // take removes the marks, so a flash is logged once. A record without marks would get the
    // default ones and be logged as a flash of this screen.
    const FlashMarks marks = m_pendingMarks.take(record);
    if (marks.ownWindow) {
        logStimulEvent(StimulLogger::CalibrationFlash, record->ids, time);
        return;
    }
    StimulLogger *logger = m_mainWindow->getStimulLoggerInstance();
    if (!logger)
        return;
    // The target flag comes before the cells: a training flash of cells 3 and 5 with the target
    // among them gives 1, 3, 5.
    logger->addEvent(marks.logWindowId, time, marks.logType, QList<int>{marks.yesNo} + record->ids);
}

void MainWindowProceedAbstract::logStimulEvent(StimulLogger::EventType type, const QList<int> &ids, qint64 time)
{
    StimulLogger *logger = m_mainWindow->getStimulLoggerInstance();
    if (!logger)
        return;
    // Flashes and shown selections carry the yes/no column first: the chat screens have no target.
    QList<int> written;
    if (type == StimulLogger::CalibrationFlash || type == StimulLogger::SelectionShown)
        written.append(0);
    written += ids;
    // Callers pass CalibrationFlash for a screen's own flashes too, and here it is written as
    // ScreenFlash: cells 3 and 5 give 0, 3, 5.
    const StimulLogger::EventType logged = type == StimulLogger::CalibrationFlash ? StimulLogger::ScreenFlash : type;
    logger->addEvent(m_windowId, time, logged, written);
}

void MainWindowProceedAbstract::dropStimulRecords()
{
    // The keys point at the records deleted next, so the marks cannot outlive them.
    m_pendingMarks.clear();
    qDeleteAll(m_stimulDataList);
    m_stimulDataList.clear();
}

void MainWindowProceedAbstract::proceedEegData(const QList<taqEegData> &samples)
{
    if (!m_mainWindow || m_stimulDataList.isEmpty())
        return;
    const ProgramConfig *config = m_mainWindow->getConfigInstance();
    // Without a configuration the data counts as real, not emulated.
    const bool emulation = config && config->eegEmulation;
    const auto complete = EpochCutter::feed(m_stimulDataList, m_mainWindow->m_eegHistory, samples,
                                            m_mainWindow->m_eegWindowLength, m_mainWindow->m_eegTimeIndex, emulation);
    // The hub gets a plain pointer that is guaranteed only until the local list of completed
    // records goes out of scope.
    for (const auto &record : complete)
        m_mainWindow->sendEegStimulData(record.get());
}

QString MainWindowProceedAbstract::ParseSmiles(QString text)
{
    return MessageFormat::ParseSmiles(text, QDir::currentPath());
}

QString MainWindowProceedAbstract::RemoveSmiles(QString text) { return MessageFormat::RemoveSmiles(text); }

QStringList MainWindowProceedAbstract::MessageListToStringList(const QList<ContactMessage> &messages, bool speak)
{
    if (!m_mainWindow)
        return {};
    MessageFormat::MessageLines result = MessageFormat::MessageListToStringList(
        messages, speak, m_mainWindow->m_contacts, m_mainWindow->m_currentContactId, QDir::currentPath());
    // The formatter only returns the phrases; they are queued for speech here, in the order it
    // gave them.
    for (const SpeechData &phrase : qAsConst(result.phrases))
        m_mainWindow->AddToSpeechQueue(phrase);
    return result.lines;
}

void MainWindowProceedAbstract::updateMessageList() {}
