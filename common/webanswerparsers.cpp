/*
 * Turns JSON answers into the client's records. The callers parse the bytes first and pass the
 * document or a part of it to a reader, except for readLongPollNotice, which parses by itself. The
 * readers reach members through member and stringMember, which check the type before they touch a
 * value, so an unexpected shape leads to a skipped entry or a kept default. Most list readers add
 * to the container they are given without clearing it. The JSON pointers handed out point into the
 * document and are valid only while it lives unchanged.
 */
#include "webanswerparsers.h"

#include <QDate>
#include <QTime>

#include <algorithm>

namespace WebAnswers {

void parse(rapidjson::Document &document, const char *text, size_t length)
{
    // A null text is parsed as empty input, which RapidJSON reports as a parse error, so callers
    // need no null check of their own.
    document.Parse<rapidjson::kParseIterativeFlag>(text ? text : "", text ? length : 0);
}

void parse(rapidjson::Document &document, const QByteArray &bytes)
{
    parse(document, bytes.constData(), size_t(bytes.size()));
}

const rapidjson::Value *member(const rapidjson::Value &object, const char *name)
{
    // FindMember may only be called on an object, so this check is what lets the readers pass in
    // any value, even an array element of unknown type.
    if (!object.IsObject())
        return nullptr;
    const auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

bool stringMember(const rapidjson::Value &object, const char *name, QString *out)
{
    const rapidjson::Value *value = member(object, name);
    if (!value || !value->IsString())
        return false;
    // The length is passed along because a JSON string may contain a zero character. On a false
    // return out is left as it was, which the readers use to keep defaults.
    if (out)
        *out = QString::fromUtf8(value->GetString(), int(value->GetStringLength()));
    return true;
}

quint64 idOf(const rapidjson::Value &name)
{
    if (!name.IsString())
        return 0;
    // toULongLong gives 0 for text that is not a number, so all such names share the id 0.
    return QString::fromUtf8(name.GetString(), int(name.GetStringLength())).toULongLong();
}

QPair<QString, QString> splitTimeStamp(const QString &stamp, Qt::CaseSensitivity cs)
{
    // For example, "2024-03-05T14:07:09.123456Z" loses "456Z" and splits into "2024-03-05" and
    // "14:07:09.123", while "2024-03-05T14:07:09Z" gives the time "14:07". A stamp shorter than
    // four characters is kept whole.
    const QString rest = stamp.size() >= 4 ? stamp.left(stamp.size() - 4) : stamp;
    const int t = rest.indexOf(QLatin1Char('T'), 0, cs);
    if (t < 0)
        return qMakePair(rest, rest);
    return qMakePair(rest.left(t), rest.mid(t + 1));
}

int judgePlain(const rapidjson::Document &document, QString *statusText)
{
    QString status;
    // On 5 statusText is not written.
    if (document.HasParseError() || !stringMember(document, "status", &status))
        return 5;
    // Filled for success and refusal alike: the status "error" with the message "no such chat"
    // returns 6 and gives "error, message: no such chat".
    if (statusText) {
        *statusText = status;
        QString message;
        if (stringMember(document, "message", &message))
            *statusText += QStringLiteral(", message: ") + message;
    }
    return status.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0 ? 0 : 6;
}

LoginAnswer readLogin(const rapidjson::Value &answer)
{
    LoginAnswer login;
    login.hasToken = stringMember(answer, "token", &login.token);
    const rapidjson::Value *userId = member(answer, "user_id");
    // Only an integer counts; an id sent as a string leaves hasUserId false and userId at -1.
    login.hasUserId = userId && userId->IsInt64();
    if (login.hasUserId)
        login.userId = userId->GetInt64();
    return login;
}

bool readUserInfo(const rapidjson::Value &data, qint64 ownUserId, QString *firstName)
{
    const rapidjson::Value *userId = member(data, "user_id");
    // A missing or negative id counts as 0.
    const quint64 id = userId && userId->IsUint64() ? userId->GetUint64() : 0;
    // The name is read before the ids are compared, so firstName can be filled although the result
    // is false. Callers have to go by the result.
    return stringMember(data, "first_name", firstName) && qint64(id) == ownUserId;
}

namespace {

// The texts (upper-cased) and the creation time of a history message.
void readMessageBody(const rapidjson::Value &item, const QString &text, const QString &stamp, ContactMessage &message)
{
    message.text = text.toUpper();
    QString translated;
    if (stringMember(item, "translated_text", &translated))
        message.translatedText = translated.toUpper();
    const QPair<QString, QString> parts = splitTimeStamp(stamp, Qt::CaseSensitive);
    // These formats fit what is left once splitTimeStamp has dropped the last four characters,
    // with three digits of fraction. A stamp of another form leaves date or time invalid, but the
    // message is still used.
    message.date = QDate::fromString(parts.first, QStringLiteral("yyyy-MM-dd"));
    message.time = QTime::fromString(parts.second, QStringLiteral("hh:mm:ss.zzz"));
}

} // namespace

void readChatHistory(const rapidjson::Value &list, qint64 ownUserId, QList<ContactMessage> &messages)
{
    if (!list.IsArray())
        return;
    for (const rapidjson::Value &item : list.GetArray()) {
        const rapidjson::Value *from = member(item, "from_user_id");
        const rapidjson::Value *id = member(item, "id");
        QString created, text, firstName, lastName;
        // Every one of these members is required; an item that lacks one is skipped and the rest
        // are still read.
        if (!from || !from->IsInt64() || !id || !id->IsInt64() || !stringMember(item, "create_time", &created)
            || !stringMember(item, "text", &text) || !stringMember(item, "from_user__first_name", &firstName)
            || !stringMember(item, "from_user__last_name", &lastName))
            continue;
        ContactMessage message;
        readMessageBody(item, text, created, message);
        message.isMine = from->GetInt64() == ownUserId;
        message.id = id->GetInt64();
        // Without a last name the space is left out too.
        message.senderName = lastName.isEmpty() ? firstName : firstName + QLatin1Char(' ') + lastName;
        messages.append(message);
    }
}

void readOldHistory(const rapidjson::Value &list, qint64 contactId, QList<ContactMessage> &messages)
{
    if (!list.IsArray())
        return;
    // Collected apart, so that only the new items are reversed: with A already in messages, an
    // answer of 1, 2, 3 gives A, 3, 2, 1.
    QList<ContactMessage> collected;
    for (const rapidjson::Value &item : list.GetArray()) {
        const rapidjson::Value *from = member(item, "from_user");
        const rapidjson::Value *readFlag = member(item, "read_flag");
        QString text, time;
        if (!from || !from->IsInt64() || !readFlag || !readFlag->IsInt64() || !stringMember(item, "text", &text)
            || !stringMember(item, "time", &time))
            continue;
        ContactMessage message;
        readMessageBody(item, text, time, message);
        // The test is the reverse of the one in readChatHistory: whatever does not come from the
        // contact counts as the user's own.
        message.isMine = from->GetInt64() != contactId;
        message.isRead = readFlag->GetInt64() == 2;
        // Optional, unlike the members above: without a name the message is kept and senderName
        // stays at its default.
        stringMember(item, "name", &message.senderName);
        collected.prepend(message);
    }
    messages.append(collected);
}

void readPredictions(const rapidjson::Value &answer, QStringList &predicts, bool &endOfWord, QString &lastWord)
{
    // Cleared before anything is checked, so an answer without usable data leaves no old words
    // behind. endOfWord and lastWord, in contrast, keep the caller's values when their members are
    // missing.
    predicts.clear();
    const rapidjson::Value *data = member(answer, "data");
    if (data && data->IsArray()) {
        // The limit counts elements, not accepted words: "a", 5, "b", "c", "d" gives A, B and C,
        // since the number uses up one of the four places.
        for (rapidjson::SizeType i = 0; i < data->Size() && i < 4; ++i) {
            const rapidjson::Value &word = (*data)[i];
            if (word.IsString())
                predicts.append(QString::fromUtf8(word.GetString(), int(word.GetStringLength())).toUpper());
        }
    }
    QString flag;
    // The flag is expected as the text "True" in any case; a JSON boolean is not a string and
    // leaves endOfWord unchanged.
    if (stringMember(answer, "endOfWord", &flag))
        endOfWord = flag.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    stringMember(answer, "last_word", &lastWord);
}

void readUnreadInChats(const rapidjson::Value &chats, QMap<quint64, qint64> &unread)
{
    if (!chats.IsObject())
        return;
    for (const auto &chat : chats.GetObject()) {
        const rapidjson::Value *count = member(chat.value, "unreaded");
        // Chats without a usable count are passed over, so an entry already in the map for such a
        // chat keeps its value.
        if (count && count->IsUint64())
            unread[idOf(chat.name)] = qint64(count->GetUint64());
    }
}

void readOldUnread(const rapidjson::Value &data, QMap<quint64, quint64> &unread)
{
    if (!data.IsObject())
        return;
    // Here the count is the value itself, whereas readUnreadInChats finds it in a member of a
    // nested object.
    for (const auto &entry : data.GetObject()) {
        if (entry.value.IsUint64())
            unread[idOf(entry.name)] = entry.value.GetUint64();
    }
}

void readNews(const rapidjson::Value &data, QList<NewsMessage> &news)
{
    if (!data.IsObject())
        return;
    for (const auto &entry : data.GetObject()) {
        NewsMessage item;
        // The id is the member's name; the item's own object holds only its contents.
        item.id = qint64(idOf(entry.name));
        QString date;
        stringMember(entry.value, "date", &date);
        const QPair<QString, QString> stamp = splitTimeStamp(date, Qt::CaseInsensitive);
        item.date = QDate::fromString(stamp.first, QStringLiteral("yyyy-MM-dd"));
        item.time = QTime::fromString(stamp.second, QStringLiteral("hh:mm"));
        QString text;
        stringMember(entry.value, "text", &text);
        item.text = newsRichText(text);
        stringMember(entry.value, "url", &item.url);
        const rapidjson::Value *showTime = member(entry.value, "url_show_time");
        // A time below 1 is replaced by 10. If the member is missing, the default of NewsMessage
        // stays.
        if (showTime && showTime->IsInt())
            item.urlShowTime = showTime->GetInt() < 1 ? 10 : showTime->GetInt();
        news.append(item);
    }
    // Compared unsigned because idOf reads unsigned ids: one above the signed 64-bit range is
    // stored as a negative number and would otherwise sort last instead of first. The whole list
    // is sorted, including items it held before.
    std::sort(news.begin(), news.end(), [](const NewsMessage &a, const NewsMessage &b) { return quint64(a.id) > quint64(b.id); });
}

void readUnreadNews(const rapidjson::Value &data, QMap<quint64, quint64> &unread)
{
    if (!data.IsObject())
        return;
    for (const auto &feed : data.GetObject()) {
        if (feed.value.IsInt64())
            unread[idOf(feed.name)] = quint64(feed.value.GetInt64());
    }
}

void readNewsFeeds(const rapidjson::Value &data, QList<NewsFeedInfo> &feeds)
{
    if (!data.IsObject())
        return;
    for (const auto &entry : data.GetObject()) {
        // A feed is added even if only its id can be read; the other fields then keep their
        // defaults.
        NewsFeedInfo feed;
        feed.id = qint64(idOf(entry.name));
        stringMember(entry.value, "name", &feed.name);
        const rapidjson::Value *upToDate = member(entry.value, "up_to_date");
        if (upToDate && upToDate->IsInt())
            feed.upToDate = upToDate->GetInt();
        const rapidjson::Value *count = member(entry.value, "news_count");
        if (count && count->IsInt())
            feed.newsCount = count->GetInt();
        feeds.append(feed);
    }
}

QString newsRichText(const QString &text)
{
    // The screens show news as rich text: a "<" of the text must not open a tag there.
    QString rich = text;
    // The ampersand has to go first: later on, it would also escape the ampersands that the
    // following replacements put in. The line feed goes last, so that the angle brackets of its
    // tag are not escaped.
    rich.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    rich.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    rich.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    rich.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return rich;
}

bool readPerson(const rapidjson::Value &entry, ContactInfo &person)
{
    const rapidjson::Value *id = member(entry, "contact_user");
    // Only the id is required, and person is untouched when it is missing. The other fields are
    // filled as far as they are present.
    if (!id || !id->IsInt64())
        return false;
    person.type = ContactInfo::CONTACT_TYPE_PERSON;
    person.id = id->GetInt64();
    stringMember(entry, "contact_username", &person.userName);
    stringMember(entry, "contact_last_name", &person.lastName);
    stringMember(entry, "contact_first_name", &person.firstName);
    stringMember(entry, "photo_link", &person.photoLink);
    const rapidjson::Value *types = member(entry, "account_types");
    if (types && types->IsArray()) {
        for (const rapidjson::Value &type : types->GetArray()) {
            // Appended, not replaced, so person should come in with an empty list.
            if (type.IsInt())
                person.accountTypes.append(type.GetInt());
        }
    }
    return true;
}

bool readChat(const rapidjson::Value &entry, qint64 ownUserId, ContactInfo &chat)
{
    if (!entry.IsObject())
        return false;
    const rapidjson::Value *deleted = member(entry, "deleted");
    if (deleted && deleted->IsBool() && deleted->GetBool())
        return false;
    const rapidjson::Value *id = member(entry, "id");
    QString name, picture;
    // Up to here chat has not been written, so every false return leaves it as it was.
    if (!id || !id->IsInt64() || !stringMember(entry, "name", &name) || !stringMember(entry, "picture", &picture))
        return false;
    chat.id = id->GetInt64();
    chat.userName = name;
    chat.lastName = name;
    chat.photoLink = picture;
    const rapidjson::Value *opened = member(entry, "opened");
    // Without a boolean "opened" the entry still counts as a chat, but its type stays what the
    // caller had set.
    if (!opened || !opened->IsBool())
        return true;
    if (opened->GetBool()) {
        chat.type = ContactInfo::CONTACT_TYPE_OPENED_CHAT;
        chat.unreadCount = -1;
        return true;
    }
    chat.type = ContactInfo::CONTACT_TYPE_CLOSED_CHAT;
    // The member of an object keyed by user ids that names the account's own user.
    auto ownEntry = [ownUserId](const rapidjson::Value *users) -> const rapidjson::Value * {
        // A negative id, such as the -1 that LoginAnswer starts with, matches no one; cast to
        // unsigned it would turn into a huge id.
        if (!users || !users->IsObject() || ownUserId < 0)
            return nullptr;
        for (const auto &user : users->GetObject()) {
            if (idOf(user.name) == quint64(ownUserId))
                return &user.value;
        }
        return nullptr;
    };
    const rapidjson::Value *users = member(entry, "users");
    if (users && users->IsObject()) {
        for (const auto &user : users->GetObject())
            chat.memberIds.append(qint64(idOf(user.name)));
    }
    const rapidjson::Value *ownUser = ownEntry(users);
    // "users" maps member ids to numbers, and the number under the own id is kept. If the user is
    // not listed, ownMemberValue does not change.
    if (ownUser && ownUser->IsInt64())
        chat.ownMemberValue = int(ownUser->GetInt64());
    const rapidjson::Value *ownRead = ownEntry(member(entry, "readed"));
    if (ownRead && ownRead->IsInt64())
        chat.lastReadMessageId = ownRead->GetInt64();
    // The mere presence of the own id counts; its value is not looked at. -1 is also what opened
    // chats get, so it must not be treated as a count.
    if (ownEntry(member(entry, "unreaded")))
        chat.unreadCount = -1;
    return true;
}

QList<const rapidjson::Value *> chatEntries(const rapidjson::Value &answer, bool single)
{
    QList<const rapidjson::Value *> entries;
    if (single) {
        // These are pointers into answer, so the document behind it has to outlive the list.
        entries.append(&answer);
        return entries;
    }
    const rapidjson::Value *results = member(answer, "results");
    if (results && results->IsArray()) {
        // Elements are listed whatever their type; readChat turns down those that are not objects.
        for (const rapidjson::Value &entry : results->GetArray())
            entries.append(&entry);
    }
    return entries;
}

LongPollNotice readLongPollNotice(const QByteArray &answer, bool ownChannel)
{
    LongPollNotice notice;
    // A copy, so that cutting off a leading UTF-8 byte order mark does not touch the caller's
    // bytes.
    QByteArray text = answer;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    rapidjson::Document document;
    parse(document, text);
    if (document.HasParseError() || !document.IsObject())
        return notice;
    // Set before the type is looked at: a valid object of an unknown type is an answer with kind
    // None, not a failed request.
    notice.parsed = true;
    QString type;
    if (!stringMember(document, "type", &type))
        return notice;
    const bool message = type.compare(QLatin1String("message"), Qt::CaseInsensitive) == 0;
    // News counts only on the own channel; elsewhere such a notice yields None.
    const bool news = ownChannel && type.compare(QLatin1String("news"), Qt::CaseInsensitive) == 0;
    if (!message && !news)
        return notice;
    // The sender may come as text or as a number: both "42" and 42 give 42.
    const rapidjson::Value *from = member(document, "from");
    if (from && from->IsString())
        notice.from = QString::fromUtf8(from->GetString(), int(from->GetStringLength())).toLongLong();
    else if (from && from->IsUint64())
        notice.from = qlonglong(from->GetUint64());
    // A sender that is missing, unreadable or 0 leaves the kind at None, so a notice with a kind
    // always has a nonzero from.
    if (notice.from != 0)
        notice.kind = message ? LongPollNotice::Message : LongPollNotice::News;
    return notice;
}

ClassifierAnswer readClassifierAnswer(const rapidjson::Value &answer, quint16 packetType)
{
    ClassifierAnswer result;
    const rapidjson::Value *value = nullptr;
    // For type 100 the answer's content is not looked at.
    if (packetType == 100) {
        result.kind = ClassifierAnswer::CalibrationReset;
    } else if (packetType == 200) {
        const rapidjson::Value *cl0 = member(answer, "cl0");
        const rapidjson::Value *cl1 = member(answer, "cl1");
        // Both scores are needed; with just one the result stays Nothing.
        if (cl0 && cl0->IsInt() && cl1 && cl1->IsInt()) {
            result.kind = ClassifierAnswer::Scores;
            result.cl0 = cl0->GetInt();
            result.cl1 = cl1->GetInt();
        }
    } else if (packetType <= 11 && (value = member(answer, "stimulus_id")) && value->IsInt() && value->GetInt() >= 0) {
        result.kind = ClassifierAnswer::Choice;
        result.chosen = value->GetInt();
    }
    return result;
}

bool saysNotAuthorized(const rapidjson::Value &answer)
{
    QString error;
    // Unlike the status checks, this comparison is case-sensitive and needs the exact text.
    return stringMember(answer, "error", &error) && error == QLatin1String("Not authorized");
}

void readClassifierList(const rapidjson::Value &answer, QVector<ClassificatorListItem> &list)
{
    const rapidjson::Value *results = member(answer, "results");
    if (!results || !results->IsArray())
        return;
    for (const rapidjson::Value &element : results->GetArray()) {
        ClassificatorListItem item;
        if (ClassificatorListItem::fromJson(element, item))
            list.append(item);
    }
}

QByteArray maskSecretHeaders(const QByteArray &headers)
{
    static const char *const secret[] = {"set-cookie:", "cookie:", "authorization:"};
    QList<QByteArray> lines = headers.split('\n');
    for (QByteArray &line : lines) {
        // Only this copy is trimmed and lower-cased, so the name is found in any spelling while
        // the output keeps the original one.
        const QByteArray lower = line.trimmed().toLower();
        for (const char *name : secret) {
            if (lower.startsWith(name)) {
                const int colon = line.indexOf(':');
                // Keeps the name and a closing carriage return, so the line structure survives:
                // "Set-Cookie: id=5" becomes "Set-Cookie: ***".
                line = line.left(colon + 1) + " ***" + (line.endsWith('\r') ? "\r" : "");
                break;
            }
        }
    }
    return lines.join('\n');
}

} // namespace WebAnswers
