#pragma once

// Pure readers of the web service's and the classifier's answers: bytes or JSON in, records out. No
// network, no log, no client state, so each can be tested and fuzzed on its own. A member that is
// missing, or of another JSON type than the one named, counts as absent.

#include "webservice.h"

#include <QByteArray>
#include <QPair>

#include <rapidjson/document.h>

namespace WebAnswers {

// Iterative, so that an answer nested deeper than the thread's stack fails to parse instead of
// overflowing the stack.
void parse(rapidjson::Document &document, const char *text, size_t length);
void parse(rapidjson::Document &document, const QByteArray &bytes);

const rapidjson::Value *member(const rapidjson::Value &object, const char *name);
bool stringMember(const rapidjson::Value &object, const char *name, QString *out = nullptr);
// A member name read as an unsigned decimal id; 0 when it is not one.
quint64 idOf(const rapidjson::Value &name);
// A server time stamp without its last four characters, split at the first "T" into its date and
// time parts; without a "T" both parts are the whole rest.
QPair<QString, QString> splitTimeStamp(const QString &stamp, Qt::CaseSensitivity cs);

// Plain mode: 0 when "status" is "OK" (any case), 6 for another status text (the server refused),
// 5 when the answer is no JSON object with a string "status". statusText gets the log form.
int judgePlain(const rapidjson::Document &document, QString *statusText);

struct LoginAnswer {
    bool hasToken = false;
    QString token;
    bool hasUserId = false;
    qint64 userId = -1;
};
LoginAnswer readLogin(const rapidjson::Value &answer);
// The "data" object of the user information: true (and the first name) when it names the account.
bool readUserInfo(const rapidjson::Value &data, qint64 ownUserId, QString *firstName);

void readChatHistory(const rapidjson::Value &list, qint64 ownUserId, QList<ContactMessage> &messages);
// The older history: appended in reverse order of the answer.
void readOldHistory(const rapidjson::Value &list, qint64 contactId, QList<ContactMessage> &messages);
void readPredictions(const rapidjson::Value &answer, QStringList &predicts, bool &endOfWord, QString &lastWord);
void readUnreadInChats(const rapidjson::Value &chats, QMap<quint64, qint64> &unread);
void readOldUnread(const rapidjson::Value &data, QMap<quint64, quint64> &unread);

// News items, newest (highest id) first.
void readNews(const rapidjson::Value &data, QList<NewsMessage> &news);
void readUnreadNews(const rapidjson::Value &data, QMap<quint64, quint64> &unread);
void readNewsFeeds(const rapidjson::Value &data, QList<NewsFeedInfo> &feeds);
// News text as rich text: markup characters escaped, line feeds as "<br>".
QString newsRichText(const QString &text);

bool readPerson(const rapidjson::Value &entry, ContactInfo &person);
bool readChat(const rapidjson::Value &entry, qint64 ownUserId, ContactInfo &chat);
// The chat entries of a chat-list answer, or the one chat of a single-chat answer.
QList<const rapidjson::Value *> chatEntries(const rapidjson::Value &answer, bool single);

struct LongPollNotice {
    enum Kind { None, Message, News };
    bool parsed = false; // false: not a JSON object, a failed request
    Kind kind = None;
    qlonglong from = 0;
};
LongPollNotice readLongPollNotice(const QByteArray &answer, bool ownChannel);

struct ClassifierAnswer {
    enum Kind { Nothing, CalibrationReset, Scores, Choice };
    Kind kind = Nothing;
    int cl0 = 0;
    int cl1 = 0;
    int chosen = -1;
};
// What an accepted classifier answer says for a packet of the type.
ClassifierAnswer readClassifierAnswer(const rapidjson::Value &answer, quint16 packetType);
bool saysNotAuthorized(const rapidjson::Value &answer);
void readClassifierList(const rapidjson::Value &answer, QVector<ClassificatorListItem> &list);

// Response header lines with the values of Set-Cookie, Cookie and Authorization as "***".
QByteArray maskSecretHeaders(const QByteArray &headers);

} // namespace WebAnswers
