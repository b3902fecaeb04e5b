#pragma once

#include <QPointer>
#include <QStringListModel>

#include "mainwindowproceedabstract.h"

class ChatProceedHub;

// The notes screen (screen 19): the notes as a list with one current note, and nine cells to
// scroll, leave, choose a note for forwarding, save one or all notes to text files, write a new
// note and raise the alarm.
class NotesWindowProceed : public MainWindowProceedAbstract
{
public:
    explicit NotesWindowProceed(ChatProceedHub *hub);
    ~NotesWindowProceed() override;

    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;
    void onMessageSent() override {}
    void onPredictsReceived(QStringList, bool, QString) override {}
    void onNewsListScrolled(int index) override;
    void updateMessageList();

    int currentNote() const { return m_currentNote; }
    QStringListModel *listModel() const { return m_listModel; }

private:
    void log(const QString &line);
    // The notes changed (a forwarded note left with its message): drawn again while shown, the
    // current note kept by its text, and a selection made on the list as it was refused.
    void onNotesChanged();

    ChatProceedHub *m_chatHub = nullptr;
    int m_currentNote = 0;
    QStringList m_shownNotes;
    QPointer<QStringListModel> m_listModel;
};
