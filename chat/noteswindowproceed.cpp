/*
 * Shows the user's notes as a scrollable list with the current one in bold, and carries out the
 * screen's nine buttons. Scrolling and changes in the notes manager settle m_currentNote, after
 * which updateMessageList rebuilds the lines and hands a new model to the hub. m_currentNote is an
 * index into the manager's list, while m_shownNotes keeps the plain texts as last drawn, so the
 * same note can be found again after a change. The manager calls back through a listener that is
 * set in the constructor and cleared in the destructor.
 */
#include "noteswindowproceed.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QStringListModel>

#include "Logger.h"
#include "chatproceedhub.h"
#include "cnotesmanager.h"
#include "graphicalparamsupdater.h"

namespace {

constexpr int STATE_PAUSE = 5;
constexpr int STATE_INFO = 7;
constexpr int ALARM_ACTION = 6;

} // namespace

NotesWindowProceed::NotesWindowProceed(ChatProceedHub *hub)
    : MainWindowProceedAbstract(hub)
    , m_chatHub(hub)
{
    m_windowId = PROCEED_ID_NOTES;
    m_rows = 3;
    m_cols = 3;
    m_buttonCount = 9;
    m_singleIdMode = true;
    // The listener captures this object, so it may stay registered only as long as the object
    // lives; the destructor clears it.
    if (CNotesManager *notes = m_chatHub ? m_chatHub->getNotesManager() : nullptr)
        notes->setChangeListener([this] { onNotesChanged(); });
}

NotesWindowProceed::~NotesWindowProceed()
{
    // Cleared first: a listener left behind would call into a destroyed object at the next change
    // of the notes.
    if (CNotesManager *notes = m_chatHub ? m_chatHub->getNotesManager() : nullptr)
        notes->setChangeListener({});
    // Deleting a null pointer does nothing, so this also holds when no list was ever shown.
    delete m_listModel.data();
}

void NotesWindowProceed::onNotesChanged()
{
    QQuickItem *root = m_chatHub->getRootQQuickItem();
    // On another screen there is no list to redraw; prepareBeforeShow builds it afresh at the next
    // showing.
    if (!root || root->objectName() != QLatin1String("noteswindow"))
        return;
    // Must run before updateMessageList overwrites m_shownNotes. Example: the current note is at
    // index 2 and one is inserted ahead of it; its text is now found at 3. Of equal texts the
    // first is taken, and if the text is gone the index stays, so it then points at whatever holds
    // that place.
    const int kept = m_chatHub->getNotesManager()->notes().indexOf(m_shownNotes.value(m_currentNote));
    if (kept >= 0)
        m_currentNote = kept;
    updateMessageList();
    // Pairs with refusedOnChangedList, which both click handlers ask before they act.
    markShownListChanged();
}

void NotesWindowProceed::log(const QString &line)
{
    if (CLogger *logger = m_mainWindow ? m_mainWindow->getLoggerInstance() : nullptr)
        logger->PrintText(line);
}

bool NotesWindowProceed::onButtonClick(int id)
{
    if (refusedOnChangedList(false))
        return false;
    return standardButtonClick(id);
}

void NotesWindowProceed::prepareBeforeShow()
{
    if (!m_chatHub)
        return;
    QQuickItem *root = m_chatHub->getRootQQuickItem();
    if (!root)
        return;
    log(QStringLiteral("Инициализация окна заметок\n"));
    WorkScheme scheme = m_chatHub->getCurrentScheme();
    GraphicalParamsUpdater::notesWin(scheme, root);
    // Each showing starts at the first note, whatever was current before.
    m_currentNote = 0;
    onNewsListScrolled(0);
    log(QStringLiteral("\tМатрица: %1x%2\n\tКоличество кнопок: %3\n").arg(m_rows).arg(m_cols).arg(m_buttonCount));
}

void NotesWindowProceed::onNewsListScrolled(int index)
{
    CNotesManager *notes = m_chatHub ? m_chatHub->getNotesManager() : nullptr;
    // An index outside the list keeps the former note current; the lines are rebuilt all the same.
    if (notes && index >= 0 && index < notes->count())
        m_currentNote = index;
    updateMessageList();
}

void NotesWindowProceed::updateMessageList()
{
    CNotesManager *notes = m_chatHub ? m_chatHub->getNotesManager() : nullptr;
    if (!notes)
        return;
    QStringList lines = notes->notes();
    // Stored before escaping and markup, because onNotesChanged compares these texts with the
    // manager's plain ones.
    m_shownNotes = lines;
    for (int i = 0; i < lines.size(); ++i) {
        // A note is the user's text: shown as text, its smiley tokens as pictures.
        QString line = lines.at(i).toHtmlEscaped();
        // With m_currentNote at -1 no line matches and none is bold.
        if (i == m_currentNote)
            line = QStringLiteral("<b>") + line + QStringLiteral("</b>");
        lines[i] = ParseSmiles(line) + QStringLiteral("<br>");
    }
    // The list the screen shows stays alive until the next one replaces it.
    QStringListModel *old = m_listModel.data();
    m_listModel = new QStringListModel(lines);
    m_chatHub->setMessageForHistory(m_listModel, true);
    delete old;
    // Comes after the new model is handed over, so the index refers to the new lines.
    m_chatHub->newsListScrollingTo(m_currentNote, 0);
}

void NotesWindowProceed::onAfterButtonClick(int id)
{
    // Asked a second time, since the notes can change between the press and the moment its action
    // is carried out.
    if (!m_chatHub || refusedOnChangedList(true))
        return;
    ProgramConfig *config = m_chatHub->getConfigInstance();
    // Without a configuration the service counts as real, so events are still sent if there is a
    // web service.
    const bool emulated = config && config->webServiceEmulation;
    WebService *web = m_chatHub->getWebserviceInstance();
    if (!emulated && web)
        web->sendApplicationEventInThread(3003, {CEvent(QStringLiteral("window"), int(PROCEED_ID_NOTES)),
                                                 CEvent(QStringLiteral("stimulId"), id)});
    m_chatHub->unFlashAllButtons();
    CNotesManager *notes = m_chatHub->getNotesManager();
    // An empty text means there is no usable note. It also covers a missing manager, so the
    // branches that require a non-empty text use notes without a null check.
    const QString current = notes ? notes->Get(m_currentNote) : QString();
    switch (id) {
    case 0:
        log(QStringLiteral("Скроллинг вверх (#%1) на экране заметок\n").arg(id));
        m_requestedStateId = STATE_PAUSE;
        m_chatHub->newsListScrolling(true);
        break;
    case 1:
        log(QStringLiteral("Выбор кнопки 'на главный экран' (#%1) на экране заметок\n").arg(id));
        m_chatHub->showNewWindow(PROCEED_ID_MAIN);
        break;
    case 2:
        log(QStringLiteral("Выбор кнопки 'к списку чатов' (#%1) на экране заметок\n").arg(id));
        m_chatHub->showNewWindow(PROCEED_ID_CONTACTS);
        break;
    case 3:
        log(QStringLiteral("Выбор кнопки 'Выбрать заметку' (#%1) на экране заметок\n").arg(id));
        if (!current.isEmpty()) {
            // The note is registered before the switch, so it is already set when the contacts
            // screen comes up.
            notes->setNoteForForwarding(m_currentNote);
            m_chatHub->showNewWindow(PROCEED_ID_CONTACTS);
        } else {
            m_infoText = QCoreApplication::translate("QWidget", "Список заметок пуст!");
            m_requestedStateId = STATE_INFO;
        }
        break;
    case 4:
        log(QStringLiteral("Выбор кнопки 'Сохранить заметку' (#%1) на экране заметок\n").arg(id));
        if (!current.isEmpty()) {
            // The file name goes into the success text and the failure text alike, so the user
            // learns which file was meant.
            const CNotesManager::TextFileResult result = notes->SaveNoteToFile(current);
            m_infoText = (result.saved ? QCoreApplication::translate("QWidget", "Заметка сохранена в файл: %1")
                                       : QCoreApplication::translate("QWidget", "Не удалось сохранить заметку в файл: %1"))
                             .arg(result.name);
        } else {
            // Two cases lead here: no notes at all, or notes present while the current index
            // yields an empty text. Each gets its own message.
            m_infoText = !notes || notes->count() == 0
                             ? QCoreApplication::translate("QWidget", "Список заметок пуст!")
                             : QCoreApplication::translate("QWidget", "Заметка не выбрана!");
        }
        m_requestedStateId = STATE_INFO;
        break;
    case 5:
        log(QStringLiteral("Выбор кнопки 'Сохранить все заметки' (#%1) на экране заметок\n").arg(id));
        // Saving everything does not depend on the current note, so only the count is checked.
        if (!notes || notes->count() == 0) {
            m_infoText = QCoreApplication::translate("QWidget", "Список заметок пуст!");
        } else {
            const CNotesManager::TextFileResult result = notes->SaveAllNotesToFile();
            m_infoText = (result.saved ? QCoreApplication::translate("QWidget", "Все заметки сохранены в файл: %1")
                                       : QCoreApplication::translate("QWidget", "Не удалось сохранить заметки в файл: %1"))
                             .arg(result.name);
        }
        m_requestedStateId = STATE_INFO;
        break;
    case 6:
        log(QStringLiteral("Скроллинг вниз (#%1) на экране заметок\n").arg(id));
        m_requestedStateId = STATE_PAUSE;
        m_chatHub->newsListScrolling(false);
        break;
    case 7: {
        const int keyboard = m_chatHub->getCurrentScheme().keyboardType;
        log(QStringLiteral("Выбор кнопки 'Новая заметка' (#%1) на экране заметок, использование клавиатуры: %2\n")
                .arg(id)
                .arg(keyboard));
        // No existing note is current while a new one is being written.
        m_currentNote = -1;
        // Sets an empty interrupted message under the notepad key, replacing a text left there
        // earlier.
        m_chatHub->setInterruptedMessage({ConversationKey::NOTEPAD, 0}, QString());
        // The three contact fields describe the notepad as the open conversation and are set
        // before the window switch, so the chat screen starts with them.
        m_chatHub->m_currentContactId = 0;
        m_chatHub->m_currentContactType = ConversationKey::NOTEPAD;
        m_chatHub->m_currentContactName = QStringLiteral("Notepad");
        m_chatHub->showNewWindow(PROCEED_ID_CHAT_NOTES);
        break;
    }
    case 8:
        log(QStringLiteral("Выбор кнопки 'Тревога' (#%1) на экране заметок\n").arg(id));
        m_infoText = QCoreApplication::translate("QWidget", "Тревога!!!");
        m_requestedStateId = STATE_INFO;
        // The alarm text appears in emulation too; only the action sent to the service is left
        // out.
        if (!emulated && web)
            web->sendActionInThread(ALARM_ACTION);
        break;
    default:
        m_requestedStateId = STATE_PAUSE;
        break;
    }
}
