#pragma once

#include <QList>
#include <QScopedPointer>

#include "mainwindowproceedabstract.h"

class ChatProceedHub;
class QStringListModel;

// One news feed on the history screen's document: its items as lines, scrolled item by item, and
// the link of the item in view opened in the browser for the item's show time.
class NewsFeedWindowProceed : public MainWindowProceedAbstract
{
public:
    explicit NewsFeedWindowProceed(ChatProceedHub *hub);
    ~NewsFeedWindowProceed() override;

    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;
    void onNewsFeedMessages(const QList<NewsMessage> &messages) override;
    void onMessageSent() override;
    void onPredictsReceived(QStringList predicts, bool endOfWord, QString lastWord) override;
    void onNewsListScrolled(int index) override;

    // Asks for the feed again (a news notice): the answer keeps the item in view, found by its id.
    void updateMessageList() override;

    QList<NewsMessage> m_items;
    int m_itemInView = -1;
    bool m_backFromBrowser = false;
    QScopedPointer<QStringListModel> m_model;

private:
    void requestItems();
    void publish(const QStringList &lines);
    bool itemHasLink(int index) const;

    ChatProceedHub *m_chatHub = nullptr;
    // The id of the item read when a refresh was asked for; the answer brings it back into view.
    bool m_keepItemInView = false;
    qint64 m_idInView = 0;
};
