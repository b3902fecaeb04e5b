#pragma once

#include <QScopedPointer>

#include "mainwindowproceedabstract.h"

class ChatProceedHub;
class QStringListModel;

// The message history of the open chat: the whole conversation as formatted lines, scrolled by two
// cells, with ways back to the chat keyboard, the contacts, the main menu and the alarm.
class ViewMessagesWindowProceed : public MainWindowProceedAbstract
{
public:
    explicit ViewMessagesWindowProceed(ChatProceedHub *hub);
    ~ViewMessagesWindowProceed() override;

    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;
    void onNewMessages(const QList<ContactMessage> &messages) override;
    void onMessageSent() override;
    void onPredictsReceived(QStringList predicts, bool endOfWord, QString lastWord) override;

    void updateMessageList();

    // The lines the screen shows; kept here so the list outlives every showing of the screen.
    QScopedPointer<QStringListModel> m_model;

private:
    void publish(const QStringList &lines);

    ChatProceedHub *m_chatHub = nullptr;
};
