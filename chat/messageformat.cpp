/*
 * Turns chat messages into rich-text lines and into phrases to be spoken. MessageListToStringList
 * drives the rest: displayLine cuts and escapes the texts, ParseSmiles then puts picture tags in
 * place of the tokens, and RemoveSmiles clears the tokens from speech. That order matters, since
 * escaping after ParseSmiles would show its tags as plain text. Nothing is stored here; the mark
 * of handled messages lives in the caller's contact list.
 */
#include "messageformat.h"

#include <QCoreApplication>
#include <QUrl>

namespace MessageFormat {

namespace {

constexpr int SMILE_COUNT = 4;

QString smileToken(int n)
{
    return QStringLiteral("{smile%1}").arg(n);
}

} // namespace

QString ParseSmiles(QString text, const QString &workDir)
{
    // HTML escaping leaves braces, letters and digits alone, so the tokens are still found in an
    // already escaped line.
    for (int n = 1; n <= SMILE_COUNT; ++n) {
        const QString token = smileToken(n);
        if (!text.contains(token, Qt::CaseInsensitive))
            continue;
        // A working folder may hold any character: it goes in as an encoded URL inside the attribute.
        const QString url = QUrl::fromLocalFile(workDir + QStringLiteral("/temp/smile%1.png").arg(n))
                                .toString(QUrl::FullyEncoded)
                                .toHtmlEscaped();
        const QString tag = QStringLiteral("<img src=\"%1\" height=\"50\" width=\"50\" align=\"top\"/> ").arg(url);
        text.replace(token, tag, Qt::CaseInsensitive);
    }
    return text;
}

QString RemoveSmiles(QString text)
{
    for (int n = 1; n <= SMILE_COUNT; ++n)
        text.remove(smileToken(n), Qt::CaseInsensitive);
    return text;
}

QString cutForLine(const QString &text)
{
    if (text.size() <= MAX_LINE_TEXT)
        return text;
    // With the limit of 2000, a high surrogate at index 1999 would lose its partner at index 2000,
    // so 1999 units are kept and the ellipsis follows.
    int length = MAX_LINE_TEXT;
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length) + QChar(0x2026);
}

QString displayLine(const ContactMessage &message)
{
    const QString sender = message.isMine ? QCoreApplication::translate("QWidget", "Я") : message.senderName;
    // Cut before escaping, so no character reference is split.
    QString body = cutForLine(message.text).toHtmlEscaped();
    if (!message.translatedText.isEmpty())
        body += QStringLiteral(" (") + cutForLine(message.translatedText).toHtmlEscaped() + QLatin1Char(')');
    // One pass over the pattern, so a "%1" in a text stays as it is.
    return QStringLiteral("<b>(%1) %2:</b> %3")
        .arg(message.time.toString(QStringLiteral("hh:mm")), sender.toHtmlEscaped(), body);
}

MessageLines MessageListToStringList(const QList<ContactMessage> &messages, bool speak,
                                     QList<ContactInfo> &contacts, qint64 currentContactId,
                                     const QString &workDir)
{
    ContactInfo *openChat = nullptr;
    for (ContactInfo &contact : contacts) {
        if (contact.type == ContactInfo::CONTACT_TYPE_CLOSED_CHAT && contact.id == currentContactId) {
            openChat = &contact;
            break;
        }
    }
    MessageLines result;
    if (messages.isEmpty())
        return result;

    // The mark is read before the loop raises it, so the order of the ids does not matter: with a
    // mark of 10 and the ids 12 and 11, both are spoken and the mark becomes 12.
    const qint64 handledBefore = openChat ? openChat->lastReadMessageId : 0;
    qint64 newest = handledBefore;
    for (const ContactMessage &message : messages) {
        newest = qMax(newest, message.id);
        if (speak && openChat && !message.isMine && message.id > handledBefore) {
            const QString &said = message.translatedText.isEmpty() ? message.text : message.translatedText;
            result.phrases.append(SpeechData(RemoveSmiles(said)));
        }
        result.lines.append(ParseSmiles(displayLine(message), workDir));
    }
    if (openChat)
        openChat->lastReadMessageId = newest;
    return result;
}

QImage recolourSmiley(const QImage &picture, QRgb colour)
{
    // This format holds one unpremultiplied 32-bit value per pixel, so a scan line can be read as
    // QRgb and the colour stored unchanged.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb opaque = qRgba(qRed(colour), qGreen(colour), qBlue(colour), 255);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Partly transparent pixels turn opaque too: an edge pixel with alpha 1 ends up with
            // 255.
            if (qAlpha(line[x]) != 0)
                line[x] = opaque;
        }
    }
    return out;
}

} // namespace MessageFormat
