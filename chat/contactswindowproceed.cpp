#include "contactswindowproceed.h"

#include <QCoreApplication>
#include <QImage>

#include "chatproceedhub.h"
#include "cnotesmanager.h"
#include "contactsimageprovider.h"
#include "proceedhelpers.h"

using namespace ListPaging;
using ProceedHelpers::log;

ContactsWindowProceed::ContactsWindowProceed(ChatProceedHub *hub, QList<ContactInfo> &contacts)
    : MainWindowProceedAbstract(hub)
    , m_contacts(contacts)
    , m_chatHub(hub)
{
    m_windowId = PROCEED_ID_CONTACTS;
    m_buttonCount = 0;
    m_rows = 3;
    m_cols = 6;
    m_singleIdMode = true;
    updatePages();
}

ContactsWindowProceed::~ContactsWindowProceed() = default;

bool ContactsWindowProceed::isNotepad(const ContactInfo &contact)
{
    return quint64(contact.id) == NOTEPAD_ID;
}

bool ContactsWindowProceed::offered(const ContactInfo &contact, bool emulation)
{
    return emulation || isNotepad(contact)
           || ConversationKey::of(contact.type, contact.id).kind != ConversationKey::UNKNOWN;
}

QString ContactsWindowProceed::displayName(const ContactInfo &contact)
{
    if (contact.lastName.isEmpty())
        return contact.firstName;
    return contact.firstName + QLatin1Char(' ') + contact.lastName;
}

void ContactsWindowProceed::updatePages()
{
    if (!m_chatHub)
        return;
    const bool emulation = ProceedHelpers::webServiceEmulation(m_chatHub);
    QList<ContactInfo> shown;
    for (const ContactInfo &contact : qAsConst(m_contacts)) {
        if (offered(contact, emulation))
            shown.append(contact);
        else
            log(m_chatHub, "Контакт #%lld неизвестного типа %i не показан\n", contact.id, int(contact.type));
    }
    if (ContactsImageProvider *images = m_chatHub->getContactsImageProvider()) {
        images->images.clear();
        images->images.append(QImage(QStringLiteral(":/PICTURES/unknown_contact.svg")));
        for (const ContactInfo &contact : qAsConst(shown)) {
            if (!isNotepad(contact))
                images->images.append(contact.photo);
        }
    }
    int photo = 0;
    m_pages = buildPages<ContactButton>(shown, [&](ContactButton &button, const ContactInfo &contact) {
        button.contact = contact;
        // The photos were appended in list order without the notepad.
        if (!isNotepad(contact))
            ++photo;
        button.pictureIndex = emulation || isNotepad(contact) ? 0 : photo;
    });
    // A shorter list keeps the user on its last page rather than on none.
    m_currentPage = keptPage(m_currentPage, int(m_pages.size()));
}

void ContactsWindowProceed::drawPage(int page)
{
    if (!m_chatHub || !m_chatHub->getRootQQuickItem())
        return;
    const int drawn = drawCells(m_chatHub, m_pages, page, QStringLiteral(" "), [this](int id, const ContactButton &cell) {
        const QString picture = isNotepad(cell.contact)
                                    ? QStringLiteral("qrc:/PICTURES/Zametki.png")
                                    : QStringLiteral("image://contactsimageprovider/%1").arg(cell.pictureIndex);
        m_chatHub->callScreen("setButton", {id, true, 0, 0, displayName(cell.contact), picture});
        m_chatHub->callScreen("setUnreadedMessagesCount", {id, cell.contact.unreadCount});
    });
    if (drawn == 0)
        return;
    m_buttonCount = drawn;
    m_currentPage = page;
}

void ContactsWindowProceed::redrawChangedPage()
{
    drawPage(m_currentPage);
    markShownListChanged();
}

bool ContactsWindowProceed::onButtonClick(int id)
{
    if (refusedOnChangedList(false))
        return false;
    return standardButtonClick(id);
}

void ContactsWindowProceed::onAfterButtonClick(int id)
{
    if (refusedOnChangedList(true))
        return;
    if (!m_chatHub || m_currentPage < 0 || m_currentPage >= m_pages.size() || id < 0
        || id >= m_pages.at(m_currentPage).size())
        return;
    ProceedHelpers::sendChoiceEvent(m_chatHub, PROCEED_ID_CONTACTS, id);
    ContactButton &cell = m_pages[m_currentPage][id];
    CNotesManager *notes = m_chatHub->getNotesManager();
    const bool forwarding = notes && notes->noteForForwarding() >= 0;
    switch (cell.kind) {
    case CELL_PREVIOUS_PAGE:
    case CELL_NEXT_PAGE: {
        const int target = turnPage(m_chatHub, cell.kind, m_currentPage, int(m_pages.size()), id,
                                    "Скроллинг списка контактов вверх (#%i)\n",
                                    "Скроллинг списка контактов вниз (#%i)\n");
        if (target >= 0) {
            drawPage(target);
            m_currentPage = target;
        }
        // The screen is loaded again and draws the page shown after the countdown.
        m_chatHub->showNewWindow(PROCEED_ID_CONTACTS);
        return;
    }
    case CELL_BACK:
        if (!forwarding) {
            log(m_chatHub, "Выбор кнопки выхода на основной экран (#%i)\n", id);
            m_chatHub->showNewWindow(PROCEED_ID_MAIN);
        } else {
            notes->setNoteForForwarding(-1);
            log(m_chatHub, "Выбор кнопки выхода на экран выбора заметки (#%i)\n", id);
            m_chatHub->showNewWindow(PROCEED_ID_NOTES);
        }
        return;
    case CELL_ENTRY:
        if (isNotepad(cell.contact)) {
            if (m_chatHub->getCurrentScheme().keyboardType == 4) {
                log(m_chatHub,
                    "Выбор контакта для переадресации заметки (выбран контакт 'Заметки') для секторальной "
                    "клавиатуры заблокировано (#%i)\n",
                    id);
                m_infoText = QCoreApplication::translate("QWidget", "Выберите другого пользователя");
                m_requestedStateId = 7;
                return;
            }
            if (!forwarding) {
                log(m_chatHub, "Выбор контакта (выбран контакт 'Заметки') (#%i)\n", id);
                m_chatHub->showNewWindow(PROCEED_ID_NOTES);
                return;
            }
            log(m_chatHub, "Выбор контакта для переадресации заметки (выбран контакт 'Заметки') (#%i)\n", id);
            chooseContact(id, cell, true);
            return;
        }
        chooseContact(id, cell, false);
        return;
    default:
        m_requestedStateId = 5;
        return;
    }
}

void ContactsWindowProceed::chooseContact(int cellId, ContactButton &cell, bool noteHandOver)
{
    const int keyboardType = m_chatHub->getCurrentScheme().keyboardType;
    CNotesManager *notes = m_chatHub->getNotesManager();
    const qint64 contactId = cell.contact.id;
    const int kind = isNotepad(cell.contact) ? int(ConversationKey::NOTEPAD) : int(cell.contact.type);
    // Pages drawn from an older list are held to the same rule.
    if (!offered(cell.contact, ProceedHelpers::webServiceEmulation(m_chatHub))) {
        log(m_chatHub, "Контакт #%i неизвестного типа %i не выбран\n", cellId, kind);
        m_requestedStateId = 5;
        return;
    }
    if (!notes || notes->noteForForwarding() < 0) {
        log(m_chatHub, "Выбор контакта (#%i), использование клавиатуры: #%i\n", cellId, keyboardType);
    } else {
        log(m_chatHub, "Выбор контакта для переадресации заметки (#%i), использование клавиатуры: #%i\n", cellId,
            keyboardType);
        const QString text = notes->Get(notes->noteForForwarding());
        // The whole id and the kind key the texts, so two contacts that share their low 32 bits, or
        // a person and a chat of one number, never meet.
        const ConversationKey key = ConversationKey::of(kind, contactId);
        if (!text.isEmpty())
            m_chatHub->setInterruptedMessage(key, text);
        m_chatHub->setInterruptedNote(key, text);
        notes->setNoteForForwarding(-1);
    }
    if (contactId == 0 && !noteHandOver) {
        m_requestedStateId = 5;
        return;
    }
    cell.contact.unreadCount = 0;
    m_chatHub->m_currentContactId = contactId;
    // Never the previous contact's kind: a chat and a person of one number are two conversations.
    m_chatHub->m_currentContactType = kind;
    m_chatHub->m_currentContactName = displayName(cell.contact);
    if (noteHandOver)
        m_chatHub->showNewWindow(PROCEED_ID_CHAT_NOTES);
    else
        ProceedHelpers::openChatKeyboard(m_chatHub, *this);
}

void ContactsWindowProceed::setCounter(int page, int cellId, int count)
{
    if (page == m_currentPage && m_chatHub->getRootQQuickItem())
        m_chatHub->callScreen("setUnreadedMessagesCount", {cellId, count});
}

void ContactsWindowProceed::onNewMessage(qint64 id)
{
    if (!m_chatHub)
        return;
    for (int p = 0; p < m_pages.size(); ++p) {
        for (int c = 0; c < m_pages.at(p).size(); ++c) {
            ContactButton &cell = m_pages[p][c];
            if (cell.kind != CELL_ENTRY || cell.contact.id != id)
                continue;
            if (cell.contact.type == ContactInfo::CONTACT_TYPE_OPENED_CHAT)
                cell.contact.unreadCount = -1;
            else
                cell.contact.unreadCount = qMax(0, cell.contact.unreadCount) + 1;
            setCounter(p, c, cell.contact.unreadCount);
        }
    }
}

void ContactsWindowProceed::onUnreadMessages(QMap<quint64, qint64> counts)
{
    if (!m_chatHub)
        return;
    for (int p = 0; p < m_pages.size(); ++p) {
        for (int c = 0; c < m_pages.at(p).size(); ++c) {
            ContactButton &cell = m_pages[p][c];
            const auto found = counts.constFind(quint64(cell.contact.id));
            // The counts are by chat: a person of the same number keeps its own.
            if (cell.kind != CELL_ENTRY || found == counts.constEnd()
                || cell.contact.type == ContactInfo::CONTACT_TYPE_PERSON)
                continue;
            cell.contact.unreadCount = int(found.value());
            setCounter(p, c, cell.contact.unreadCount);
        }
    }
}

void ContactsWindowProceed::prepareBeforeShow()
{
    if (!ProceedHelpers::beginShow(*this, "Инициализация окна списка контактов\n"))
        return;
    drawPage(m_currentPage);
    ProceedHelpers::logMatrix(*this);
}
