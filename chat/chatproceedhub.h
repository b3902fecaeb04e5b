#pragma once

#include <QStringList>

#include "proceedhub.h"

class QStringListModel;

// Operations only the chat program's screens use: message lists, news lists, the unread notice.
class ChatProceedHub : public ProceedHub
{
public:
    virtual void messagesListScrolling(bool up) = 0;
    virtual void newsListScrolling(bool up) = 0;
    virtual void newsListScrollingTo(int index, int callEvent) = 0;
    virtual void changeWriteButtonState(bool enabled) = 0;
    virtual void setMessagesShortList(QStringListModel *model) = 0;
    virtual void setMessageForHistory(QStringListModel *model, bool up) = 0;
    virtual void setMemoryGameResult(QStringListModel *attempts, QStringListModel *times, QString text) = 0;
    virtual void showUnreadNotification(QString text) = 0;
    virtual void hideUnreadNotification() = 0;
    virtual void onConnectionStateChanged(int state) = 0;
};
