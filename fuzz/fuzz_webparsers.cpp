// The answer parsers on their own, without a server: byte 0 picks the parser (and the packet type
// or channel it reads for), the rest is the answer.
#include "fuzzsupport.h"
#include "webanswerparsers.h"

// The selector picks only the last step: parse and judgePlain run on every input first, so
// whatever they leave in answer, even for a malformed body, is what the readers get. The values
// read are dropped, since the harness looks only at how the readers cope.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The selector takes one byte, and without it size - 1 would wrap around to a huge length.
    if (size == 0)
        return 0;
    const uint8_t selector = data[0];
    const QByteArray bytes = fuzzsupport::bytes(data + 1, size - 1);
    rapidjson::Document answer;
    WebAnswers::parse(answer, bytes);
    QString status;
    WebAnswers::judgePlain(answer, &status);
    // An answer without a "data" member is handed over whole, so the readers below run either way.
    // inner refers into answer and is valid only as long as answer is.
    const rapidjson::Value *dataMember = WebAnswers::member(answer, "data");
    const rapidjson::Value &inner = dataMember ? *dataMember : static_cast<const rapidjson::Value &>(answer);
    switch (selector % 12) {
    case 0: {
        WebAnswers::readLogin(answer);
        QString name;
        WebAnswers::readUserInfo(inner, 42, &name);
        break;
    }
    case 1: {
        QList<ContactMessage> messages;
        // The same fallback as for inner: input without the wrapping member still reaches the
        // reader.
        const rapidjson::Value *list = WebAnswers::member(answer, "messages_in_chat");
        WebAnswers::readChatHistory(list ? *list : answer, 42, messages);
        const rapidjson::Value *old = WebAnswers::member(answer, "messages");
        WebAnswers::readOldHistory(old ? *old : answer, 7, messages);
        break;
    }
    case 2: {
        QStringList predicts;
        bool endOfWord = false;
        QString lastWord;
        WebAnswers::readPredictions(answer, predicts, endOfWord, lastWord);
        break;
    }
    case 3: {
        QMap<quint64, qint64> unread;
        const rapidjson::Value *chats = WebAnswers::member(answer, "all_unreaded_in_chats");
        WebAnswers::readUnreadInChats(chats ? *chats : answer, unread);
        QMap<quint64, quint64> old;
        WebAnswers::readOldUnread(inner, old);
        break;
    }
    case 4: {
        QList<NewsMessage> news;
        WebAnswers::readNews(inner, news);
        QMap<quint64, quint64> unread;
        WebAnswers::readUnreadNews(inner, unread);
        QList<NewsFeedInfo> feeds;
        WebAnswers::readNewsFeeds(inner, feeds);
        break;
    }
    case 5: {
        for (const char *group : {"contacts", "my_subscribes", "subscribers"}) {
            const rapidjson::Value *entries = WebAnswers::member(answer, group);
            // GetObject requires an object, so a missing group or one of another type is skipped
            // and the next one tried.
            if (!entries || !entries->IsObject())
                continue;
            for (const auto &entry : entries->GetObject()) {
                ContactInfo person;
                WebAnswers::readPerson(entry.value, person);
            }
        }
        break;
    }
    case 6:
    case 7:
        for (const rapidjson::Value *entry : WebAnswers::chatEntries(answer, selector % 12 == 7)) {
            ContactInfo chat;
            WebAnswers::readChat(*entry, 42, chat);
        }
        break;
    case 8:
        // Bit 7 picks the channel: 8 and 128 both leave remainder 8, the first with the flag
        // false, the second with it true.
        WebAnswers::readLongPollNotice(bytes, selector & 0x80);
        break;
    case 9: {
        static const quint16 types[] = {0, 11, 12, 100, 200, 300};
        // The high four bits choose the packet type: selector 57 leaves remainder 9, and 57 >> 4
        // is 3, which gives type 100.
        WebAnswers::readClassifierAnswer(answer, types[(selector >> 4) % 6]);
        WebAnswers::saysNotAuthorized(answer);
        break;
    }
    case 10: {
        QVector<ClassificatorListItem> list;
        WebAnswers::readClassifierList(answer, list);
        break;
    }
    // Reached by remainder 11 alone; these two helpers take the raw text, not the parsed answer.
    default:
        WebAnswers::maskSecretHeaders(bytes);
        WebAnswers::splitTimeStamp(QString::fromUtf8(bytes), Qt::CaseInsensitive);
        break;
    }
    return 0;
}
