/*
 * Shows the history of the open conversation and handles its six cells. A showing first empties
 * the list and then asks for the messages; they arrive later in onNewMessages, are formatted and
 * go through publish into m_model, which the hub is given to display. Under emulation the request
 * returns a text at once, and that is published directly. The scrolling cells stay on this screen,
 * while the others lead to another window or raise the alarm.
 */
#include "viewmessageswindowproceed.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringListModel>
#include <QTime>

#include "chatproceedhub.h"
#include "messageformat.h"
#include "proceedhelpers.h"

using ProceedHelpers::log;

ViewMessagesWindowProceed::ViewMessagesWindowProceed(ChatProceedHub *hub)
    : MainWindowProceedAbstract(hub)
    , m_model(new QStringListModel)
    , m_chatHub(hub)
{
    m_windowId = PROCEED_ID_MESSAGES;
    m_buttonCount = 6;
    m_rows = 3;
    m_cols = 3;
    m_singleIdMode = true;
}

ViewMessagesWindowProceed::~ViewMessagesWindowProceed() = default;

bool ViewMessagesWindowProceed::onButtonClick(int id)
{
    return standardButtonClick(id);
}

void ViewMessagesWindowProceed::onAfterButtonClick(int id)
{
    if (!m_chatHub)
        return;
    ProceedHelpers::sendChoiceEvent(m_chatHub, PROCEED_ID_MESSAGES, id);
    switch (id) {
    case 0:
        log(m_chatHub, "Скроллинг вверх (#%i) на экране просмотра истории сообщений\n", id);
        // Scrolling keeps this screen open, so it has to request the next state itself; cells 3
        // and 4, which open another window, do not.
        m_requestedStateId = 5;
        m_chatHub->messagesListScrolling(true);
        break;
    case 2:
        log(m_chatHub, "Скроллинг вниз (#%i) на экране просмотра истории сообщений\n", id);
        m_requestedStateId = 5;
        m_chatHub->messagesListScrolling(false);
        break;
    case 1:
        log(m_chatHub,
            "Выбор кнопки 'перейти к чату' (#%i) на экране просмотра истории сообщений, тип клавиатуры: %i\n", id,
            m_chatHub->getCurrentScheme().keyboardType);
        ProceedHelpers::openChatKeyboard(m_chatHub, *this);
        break;
    case 3:
        log(m_chatHub, "Выбор кнопки 'перейти к списку контактов' (#%i) на экране просмотра истории сообщений\n", id);
        // Going to the contacts or to the main menu drops the conversation's interrupted note;
        // cell 1, which goes on to the chat keyboard, does not clear it here.
        m_chatHub->setInterruptedNote(m_chatHub->currentConversation(), QString());
        m_chatHub->showNewWindow(PROCEED_ID_CONTACTS);
        break;
    case 4:
        log(m_chatHub, "Выбор кнопки 'выйти на главный экран' (#%i) на экране просмотра истории сообщений\n", id);
        m_chatHub->setInterruptedNote(m_chatHub->currentConversation(), QString());
        m_chatHub->showNewWindow(PROCEED_ID_MAIN);
        break;
    case 5:
        log(m_chatHub, "Выбор кнопки 'тревога' (#%i) на экране просмотра истории сообщений\n", id);
        ProceedHelpers::raiseAlarm(*this);
        break;
    default:
        m_requestedStateId = 5;
        break;
    }
}

// Replaces all lines at once and hands the model to the hub, which must not be null. The model
// stays owned by this object, so the hub must not delete it.
void ViewMessagesWindowProceed::publish(const QStringList &lines)
{
    m_model->setStringList(lines);
    m_chatHub->setMessageForHistory(m_model.data(), false);
}

void ViewMessagesWindowProceed::updateMessageList()
{
    // The whole conversation is asked for.
    const QString emulated = ProceedHelpers::requestMessageList(m_chatHub, 2147483647);
    // A non-empty result is the emulation's text and becomes the only line. Otherwise the list
    // stays as it is until onNewMessages brings the answer.
    if (!emulated.isEmpty())
        publish({emulated});
}

void ViewMessagesWindowProceed::onNewMessages(const QList<ContactMessage> &messages)
{
    if (!m_chatHub)
        return;
    publish(MessageFormat::MessageListToStringList(messages, false, m_chatHub->m_contacts,
                                                   m_chatHub->m_currentContactId, QDir::currentPath())
                .lines);
}

void ViewMessagesWindowProceed::onMessageSent()
{
    // No line is added locally: a sent message appears once the list has been fetched again.
    updateMessageList();
}

void ViewMessagesWindowProceed::onPredictsReceived(QStringList, bool, QString) {}

void ViewMessagesWindowProceed::prepareBeforeShow()
{
    if (!ProceedHelpers::beginShow(*this, "Инициализация окна с историей сообщений\n"))
        return;
    // The screen never shows the previous contact's lines.
    publish({});
    // Has to come after the emptying: under emulation the text is published within this call, and
    // a later clear would wipe it.
    updateMessageList();
    ProceedHelpers::logMatrix(*this);
}
