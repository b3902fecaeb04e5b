/*
 * Lists the hub's news feeds page by page and opens the chosen one. updatePages builds the cells
 * of m_pages from the hub's list, drawPage shows one page, and a click is resolved by the kind of
 * the cell at the current page and button id. Each cell holds its own copy of the feed, so
 * counters changed by a click or by onNewMessage live in m_pages until updatePages rebuilds it.
 * For the same reason, a change in the hub's list shows up only after updatePages.
 */
#include "newswindowproceed.h"

#include <QCoreApplication>
#include <QImage>

#include "chatproceedhub.h"
#include "contactsimageprovider.h"
#include "proceedhelpers.h"

using namespace ListPaging;
using ProceedHelpers::log;

NewsWindowProceed::NewsWindowProceed(ChatProceedHub *hub, QList<NewsFeedInfo> &newsFeeds)
    : MainWindowProceedAbstract(hub)
    , m_newsFeeds(newsFeeds)
    , m_chatHub(hub)
{
    m_windowId = PROCEED_ID_NEWS;
    m_buttonCount = 0;
    m_rows = 3;
    m_cols = 6;
    m_singleIdMode = true;
    updatePages();
}

NewsWindowProceed::~NewsWindowProceed() = default;

QString NewsWindowProceed::feedPicture(qint64 feedId)
{
    switch (feedId) {
    case 2: return QStringLiteral("qrc:/PICTURES/Sport1.svg");
    case 3: return QStringLiteral("qrc:/PICTURES/Kino.svg");
    case 4: return QStringLiteral("qrc:/PICTURES/Literatura.svg");
    case 5: return QStringLiteral("qrc:/PICTURES/Muzika.svg");
    default: return QStringLiteral("image://newsfeedimageprovider/0");
    }
}

void NewsWindowProceed::updatePages()
{
    if (!m_chatHub)
        return;
    if (ContactsImageProvider *images = m_chatHub->getNewsFeedImageProvider()) {
        // Emptied before the append, so repeated calls leave a single picture at index 0 instead
        // of a growing list.
        images->images.clear();
        images->images.append(QImage(QStringLiteral(":/PICTURES/news.svg")));
    }
    m_pages = buildPages<NewsFeedButton>(m_newsFeeds,
                                         [](NewsFeedButton &button, const NewsFeedInfo &feed) { button.feed = feed; });
    // The rebuilt list can have fewer pages than before, so the page index is settled anew against
    // the new count.
    m_currentPage = keptPage(m_currentPage, int(m_pages.size()));
}

void NewsWindowProceed::drawPage(int page)
{
    if (!m_chatHub || !m_chatHub->getRootQQuickItem())
        return;
    const QString news = QStringLiteral("image://newsfeedimageprovider/0");
    // The callback fills a feed's cell: the button with its name and picture first, then the
    // unread counter on the same id.
    const int drawn = drawCells(m_chatHub, m_pages, page, news, [this](int id, const NewsFeedButton &cell) {
        m_chatHub->callScreen("setButton", {id, true, 0, 0, cell.feed.name, feedPicture(cell.feed.id)});
        m_chatHub->callScreen("setUnreadedMessagesCount", {id, int(cell.feed.upToDate)});
    });
    // When nothing was drawn, the former button count and page stay in force, matching what the
    // screen still shows.
    if (drawn == 0)
        return;
    m_buttonCount = drawn;
    m_currentPage = page;
}

bool NewsWindowProceed::onButtonClick(int id)
{
    return standardButtonClick(id);
}

void NewsWindowProceed::onAfterButtonClick(int id)
{
    // An id beyond the cells of the current page is dropped before the choice event is sent, and
    // the indexing below relies on this check.
    if (!m_chatHub || m_currentPage < 0 || m_currentPage >= m_pages.size() || id < 0
        || id >= m_pages.at(m_currentPage).size())
        return;
    ProceedHelpers::sendChoiceEvent(m_chatHub, PROCEED_ID_NEWS, id);
    // A reference, not a copy: clearing the counter below has to reach the stored cell.
    NewsFeedButton &cell = m_pages[m_currentPage][id];
    switch (cell.kind) {
    case CELL_PREVIOUS_PAGE:
    case CELL_NEXT_PAGE: {
        const int target = turnPage(m_chatHub, cell.kind, m_currentPage, int(m_pages.size()), id,
                                    "Скроллинг списка новостных лент вверх (#%i)\n",
                                    "Скроллинг списка новостных лент вниз (#%i)\n");
        // A negative target means there is no page to turn to; the window is shown again in either
        // case.
        if (target >= 0) {
            drawPage(target);
            // Set here too, because drawPage leaves the index unchanged when it draws nothing.
            m_currentPage = target;
        }
        m_chatHub->showNewWindow(PROCEED_ID_NEWS);
        return;
    }
    case CELL_BACK:
        m_chatHub->showNewWindow(PROCEED_ID_MAIN);
        return;
    case CELL_ENTRY:
        log(m_chatHub, "Выбор новостной ленты (#%i)\n", id);
        // Either number is enough to open the feed: newsCount 0 with upToDate 3 opens it, and only
        // 0 with 0 brings the demo text.
        if (cell.feed.newsCount != 0 || cell.feed.upToDate != 0) {
            // Opening counts as reading, so the list shows 0 for this feed when it is drawn from
            // these pages again.
            cell.feed.upToDate = 0;
            // The whole id: two feeds that share their low 32 bits stay apart.
            m_chatHub->m_currentNewsFeedId = cell.feed.id;
            m_chatHub->showNewWindow(PROCEED_ID_NEWS_FEED);
        } else {
            m_chatHub->unFlashAllButtons();
            m_infoText = QCoreApplication::translate("QWidget", "Эта новостная лента работает в демо-режиме");
            m_requestedStateId = 7;
        }
        return;
    default:
        m_requestedStateId = 5;
        return;
    }
}

void NewsWindowProceed::onNewMessage(qint64 feedId, int count)
{
    if (!m_chatHub)
        return;
    // The feed can be on a page that is not shown. Its counter is stored there and appears when
    // that page is drawn; only a cell of the current page is updated on the screen at once.
    for (int p = 0; p < m_pages.size(); ++p) {
        for (int c = 0; c < m_pages.at(p).size(); ++c) {
            NewsFeedButton &cell = m_pages[p][c];
            if (cell.kind != CELL_ENTRY || cell.feed.id != feedId)
                continue;
            // The count replaces the old one and is not added to it: 2 followed by a notice of 5
            // shows 5.
            cell.feed.upToDate = count;
            if (p == m_currentPage && m_chatHub->getRootQQuickItem())
                m_chatHub->callScreen("setUnreadedMessagesCount", {c, count});
            return;
        }
    }
}

void NewsWindowProceed::prepareBeforeShow()
{
    if (!ProceedHelpers::beginShow(*this, "Инициализация окна списка новостных лент\n"))
        return;
    drawPage(m_currentPage);
    ProceedHelpers::logMatrix(*this);
}

