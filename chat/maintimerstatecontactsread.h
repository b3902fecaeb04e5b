#pragma once

#include <QList>

#include "maintimerstatebase.h"
#include "webservice.h"

// State 8: the first reading of the account's contacts, chats, unread counts and news feeds after
// the log-in, about a second after the state began; then the headset connection (state 6).
class MainTimerStateContactsRead : public MainTimerStateBase
{
    Q_OBJECT
public:
    explicit MainTimerStateContactsRead(MainWindowProceedAbstract *proceed);
    void onTimer() override;

    // The chat program's notepad, the first entry of the contact list.
    static const qint64 NOTEPAD_CONTACT_ID;
    // A chat whose answer named no kind ("opened" missing) is a chat all the same, a closed one: so
    // its messages go to the chat and its new messages sound.
    static void markChats(QList<ContactInfo> &chats);

    bool m_shown = false;
    int m_delayTicks = 100;

private:
    void readFromServer(ProceedHub *hub);
    // Leaves the text for state 3, logs one line and requests the error state.
    void fail(ProceedHub *hub, const char *what, const char *userText);

    bool m_done = false;
};
