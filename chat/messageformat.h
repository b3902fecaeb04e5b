#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include "speechdata.h"
#include "webservice.h"

// Chat messages as the screens show and speak them.
namespace MessageFormat {

// The smiley tokens "{smile1}" to "{smile4}", in any letter case, replaced by the pictures that the
// hub writes as <workDir>/temp/smileN.png.
QString ParseSmiles(QString text, const QString &workDir);
QString RemoveSmiles(QString text);

// Longer texts are cut to this many characters and "…" in a display line: laying out megabytes of
// rich text would hold the GUI thread for seconds at every refresh of a list.
constexpr int MAX_LINE_TEXT = 2000;
// The text as a display line carries it: whole up to MAX_LINE_TEXT characters, otherwise cut there
// (never inside a surrogate pair) with "…".
QString cutForLine(const QString &text);

// "<b>(hh:mm) sender:</b> text (translation)" with the message's own texts shown as text, not markup,
// each cut by cutForLine; smiley tokens stay in it.
QString displayLine(const ContactMessage &message);

struct MessageLines
{
    QStringList lines;          // in the order of the messages, smileys as pictures
    QList<SpeechData> phrases;  // newly arrived messages of the open chat, to be spoken in this order
};

// The display lines of a message list. The open chat is the closed chat (kind 2) of contacts whose id
// is currentContactId; its newest handled message id is raised to the newest id of the list. With
// speak set, the others' messages above the id handled before are returned as phrases, so each
// is spoken once.
MessageLines MessageListToStringList(const QList<ContactMessage> &messages, bool speak,
                                     QList<ContactInfo> &contacts, qint64 currentContactId,
                                     const QString &workDir);

// The smiley pictures in the scheme's chat-text colour: every pixel that is not fully transparent
// becomes that colour, fully opaque; transparent ones stay.
QImage recolourSmiley(const QImage &picture, QRgb colour);

} // namespace MessageFormat
