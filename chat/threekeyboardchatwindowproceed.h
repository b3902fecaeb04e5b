#pragma once

#include <QList>
#include <QString>

#include "chatmessagedraft.h"
#include "keyboardsignsholder.h"
#include "mainwindowproceedabstract.h"

class ChatProceedHub;
class QQuickItem;
class QStringListModel;

// The three-keyboard chat (screen 5): three small Russian keyboards side by side in one grid of
// 5 x 13 cells, one of them selectable at a time, with cells that switch to the other two. It types,
// erases, sends and parks its message through the same draft as the other chat keyboards, without
// their Kazakh letters, typing notices or spoken messages.
class ThreeKeyboardChatWindowProceed : public MainWindowProceedAbstract
{
public:
    // A text segment holds typed characters, a picture segment the smiley's picture.
    using taqMessStructure = ChatMessageDraft::Segment;

    explicit ThreeKeyboardChatWindowProceed(ChatProceedHub *hub);
    ~ThreeKeyboardChatWindowProceed() override;

    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;
    void onNewMessages(const QList<ContactMessage> &messages) override;
    void onMessageSent() override;
    void onPredictsReceived(QStringList predicts, bool endOfWord, QString lastWord) override;
    void keyPressEventRelease() override;
    void updateMessageList() override;

    void initMode0();
    void initMode1();
    void initMode2();
    void onButtonClickMode0(int id);
    void onButtonClickMode1(int id);
    void onButtonClickMode2(int id);

    void addLetterToMessage(const QString &s);
    void removLastFromMessage();
    void updateInputMessage();
    QString getInputText() const;
    void setInputText(QQuickItem *root, const QString &text);
    QString getBtnText(QQuickItem *root, int id);
    QString getCurrentInputText(QQuickItem *root);

    // The message rebuilt from a parked text: the smileys 1 to 4 as their pictures, every other
    // character (a token naming no smiley too) as text.
    static QList<taqMessStructure> cutParkedText(const QString &text);

    const QList<taqMessStructure> &message() const { return m_message; }
    QStringListModel *messagesModel() const { return m_draft.messagesModel(); }

    // The keyboard in use: 0, 1 or 2.
    int m_mode = 0;
    QList<taqMessStructure> m_message;

private:
    void loadKeyboard(int keyboard);
    // True when id is one of the keyboard's two switch cells, which opens the other keyboard.
    bool switchCell(int keyboard, int id);
    void switchKeyboard(int keyboard);
    void typed(const QString &caption);
    void typingStep();
    void addSmile(int number);
    void send();
    void leave();
    void restoreInterruptedMessage();
    void onSendRefused(const ConversationKey &recipient);
    QQuickItem *root() const;

    ChatProceedHub *m_chatHub = nullptr;
    KeyboardSignsHolder m_signs;
    ChatMessageDraft m_draft;
};
