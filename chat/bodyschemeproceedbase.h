#pragma once

#include <QList>

#include "keyboardsignsholder.h"
#include "mainwindowproceedabstract.h"

class ChatProceedHub;

// What the two body schemes share: a cell per body part whose choice shows and speaks a pain phrase,
// and an exit cell to the start screen. Each scheme gives its layout, its phrases by cell and its
// log line.
class BodySchemeProceedBase : public MainWindowProceedAbstract
{
public:
    // The pain phrases (untranslated); a scheme names its cells by index into this list.
    static const QList<const char *> &painPhrases();

    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;

protected:
    BodySchemeProceedBase(ChatProceedHub *hub, ProceedId id, int buttonCount, int cols);

    virtual KeyboardSignsHolder::Layout layout(int language) const = 0;
    // The index into painPhrases() of a cell; -1 for the exit cell and any other id.
    virtual int phraseOf(int id) const = 0;
    virtual const char *showLogLine() const = 0;

    int exitId() const { return m_exitId; }

private:
    int m_exitId;
};
