/*
 * Shows one news feed as scrollable lines and opens the link of the item in view. requestItems
 * asks for the items, onNewsFeedMessages formats the answer, and publish fills the model and
 * decides which item comes into view. onNewsListScrolled records that item in m_itemInView and
 * switches the link button, and button 1 later acts on the recorded index. Two flags carry the
 * reading position across a reload: m_keepItemInView finds the item by id after a refresh,
 * m_backFromBrowser returns to the index left for the browser.
 */
#include "newsfeedwindowproceed.h"

#include <QCoreApplication>
#include <QStringListModel>
#include <QTime>

#include "browserproceed.h"
#include "chatproceedhub.h"
#include "proceedhelpers.h"

using ProceedHelpers::log;

NewsFeedWindowProceed::NewsFeedWindowProceed(ChatProceedHub *hub)
    : MainWindowProceedAbstract(hub)
    , m_model(new QStringListModel)
    , m_chatHub(hub)
{
    m_windowId = PROCEED_ID_NEWS_FEED;
    m_buttonCount = 6;
    m_rows = 3;
    m_cols = 3;
    m_singleIdMode = true;
}

NewsFeedWindowProceed::~NewsFeedWindowProceed() = default;

bool NewsFeedWindowProceed::onButtonClick(int id)
{
    return standardButtonClick(id);
}

// An index outside the list counts as having no link, so m_itemInView can be passed while it is
// still -1.
bool NewsFeedWindowProceed::itemHasLink(int index) const
{
    return index >= 0 && index < m_items.size() && BrowserProceed::isAllowedUrl(m_items.at(index).url);
}

void NewsFeedWindowProceed::onAfterButtonClick(int id)
{
    if (!m_chatHub)
        return;
    ProceedHelpers::sendChoiceEvent(m_chatHub, PROCEED_ID_NEWS_FEED, id);
    switch (id) {
    case 0:
        log(m_chatHub, "Скроллинг вверх (#%i) на экране новости\n", id);
        m_requestedStateId = 5;
        m_chatHub->newsListScrolling(true);
        break;
    case 1:
        log(m_chatHub, "Выбор кнопки 'открыть в браузере' (#%i) на экране новости\n", id);
        // The link is checked again at the press; with no item in view or a refused address the
        // information text comes up instead of the browser.
        if (itemHasLink(m_itemInView)) {
            const NewsMessage &item = m_items.at(m_itemInView);
            log(m_chatHub, "Открывается ссылка '%s', время отображения: %i\n", qUtf8Printable(item.url),
                item.urlShowTime);
            // Read by the next publish, which then returns to this item instead of starting at the
            // top.
            m_backFromBrowser = true;
            // Address and show time are set before the window switch, so the browser screen finds
            // them in place.
            m_chatHub->m_browserUrl = item.url;
            m_chatHub->m_browserShowTime = item.urlShowTime;
            m_chatHub->showNewWindow(PROCEED_ID_BROWSER);
        } else {
            m_chatHub->unFlashAllButtons();
            m_infoText = QCoreApplication::translate("QWidget", "Новостей со ссылками нет");
            m_requestedStateId = 7;
        }
        break;
    case 2:
        log(m_chatHub, "Скроллинг вниз (#%i) на экране новости\n", id);
        m_requestedStateId = 5;
        m_chatHub->newsListScrolling(false);
        break;
    case 3:
        log(m_chatHub, "Выбор кнопки 'к списку новостных лент' (#%i) на экране новости\n", id);
        m_chatHub->showNewWindow(PROCEED_ID_NEWS);
        break;
    case 4:
        log(m_chatHub, "Выбор кнопки 'на главный экран' (#%i) на экране новости\n", id);
        m_chatHub->showNewWindow(PROCEED_ID_MAIN);
        break;
    case 5:
        log(m_chatHub, "Выбор кнопки 'тревога' (#%i) на экране новости\n", id);
        ProceedHelpers::raiseAlarm(*this);
        break;
    default:
        m_requestedStateId = 5;
        break;
    }
}

void NewsFeedWindowProceed::onNewsListScrolled(int index)
{
    if (!m_chatHub)
        return;
    // Covers an empty feed as well, where publish passes 0: the button goes off and m_itemInView
    // keeps its former value.
    if (index < 0 || index >= m_items.size()) {
        m_chatHub->changeWriteButtonState(false);
        return;
    }
    m_itemInView = index;
    const QString &url = m_items.at(index).url;
    const bool link = itemHasLink(index);
    // An item without any address is normal and is not logged; the line is for an address that was
    // present but not allowed.
    if (!link && !url.isEmpty())
        log(m_chatHub, "Ссылка новости отклонена (не http/https): '%s'\n", qUtf8Printable(url));
    m_chatHub->changeWriteButtonState(link);
}

void NewsFeedWindowProceed::publish(const QStringList &lines)
{
    m_model->setStringList(lines);
    m_chatHub->setMessageForHistory(m_model.data(), true);
    // A refresh keeps the item being read in view, wherever the new items put it, so a pending
    // "open link" opens that item and not the one now at the top.
    if (m_keepItemInView) {
        // Cleared before the search, so one refresh restores the position once, even when the item
        // is no longer in the feed.
        m_keepItemInView = false;
        // Example: the item with id 40 was at index 0 and two newer ones arrive ahead of it; it is
        // found at 2 and scrolled to there. If no id matches, the code below chooses the position.
        for (int i = 0; i < m_items.size(); ++i) {
            if (m_items.at(i).id == m_idInView) {
                // The id has settled the position, so a pending return by index must not move the
                // view at a later showing.
                m_backFromBrowser = false;
                m_chatHub->newsListScrollingTo(i, false);
                onNewsListScrolled(i);
                return;
            }
        }
    }
    // Back from the browser the item whose link was opened comes into view again; when it is gone,
    // the feed starts over as after a plain showing.
    const bool back = m_backFromBrowser && m_itemInView >= 0 && m_itemInView < m_items.size();
    m_backFromBrowser = false;
    if (back)
        m_chatHub->newsListScrollingTo(m_itemInView, true);
    else
        onNewsListScrolled(0);
}

void NewsFeedWindowProceed::updateMessageList()
{
    // The id is remembered rather than the index, because new items can shift the indexes before
    // the answer comes.
    m_keepItemInView = m_itemInView >= 0 && m_itemInView < m_items.size();
    if (m_keepItemInView)
        m_idInView = m_items.at(m_itemInView).id;
    requestItems();
}

void NewsFeedWindowProceed::requestItems()
{
    if (!m_chatHub)
        return;
    // Emulation needs no service: a made-up item goes straight to publish, without passing through
    // onNewsFeedMessages.
    if (ProceedHelpers::webServiceEmulation(m_chatHub)) {
        NewsMessage test;
        test.url = QStringLiteral(TESSALINE_EMULATION_NEWS_PAGE);
        test.urlShowTime = 10;
        m_items = {test};
        const QString time = QTime::currentTime().toString(QStringLiteral("hh:mm"));
        publish({QCoreApplication::translate("QWidget", "Новостная лента"),
                 QStringLiteral("<b>(%1):</b> %2")
                     .arg(time, QCoreApplication::translate("QWidget", "Тест. Работает в режиме эмуляции сервиса!"))});
        return;
    }
    // This only sends the request; the lines change when onNewsFeedMessages gets the answer.
    if (WebService *web = m_chatHub->getWebserviceInstance())
        web->getNewsMessagesInThread(m_chatHub->m_currentNewsFeedId);
}

void NewsFeedWindowProceed::onNewsFeedMessages(const QList<NewsMessage> &messages)
{
    if (!m_chatHub)
        return;
    // Replaced before publish runs, since publish looks up ids and links in the new list.
    m_items = messages;
    QStringList lines;
    // All three values go into one arg call, so a "%1" inside a news text is not taken for a
    // placeholder. A line starts like "<b>(2024-05-01 09:30):</b>".
    for (const NewsMessage &item : messages) {
        // The client delivers the text escaped already, with its line feeds as "<br>".
        lines << QStringLiteral("<b>(%1 %2):</b> %3")
                     .arg(item.date.toString(QStringLiteral("yyyy-MM-dd")), item.time.toString(QStringLiteral("hh:mm")),
                          item.text);
    }
    publish(lines);
}

void NewsFeedWindowProceed::onMessageSent()
{
    updateMessageList();
}

void NewsFeedWindowProceed::onPredictsReceived(QStringList, bool, QString) {}

void NewsFeedWindowProceed::prepareBeforeShow()
{
    if (!ProceedHelpers::beginShow(*this, "Инициализация окна новостной ленты\n"))
        return;
    // A showing does not inherit the position of an earlier refresh; m_backFromBrowser is left
    // alone, so a return from the browser still works.
    m_keepItemInView = false;
    requestItems();
    ProceedHelpers::logMatrix(*this);
}
