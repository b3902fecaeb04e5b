/*
 * Writes and reads one account's unfinished texts as a JSON object with a single array, whose
 * entries hold a conversation's kind, its id and the text. Saving replaces the whole file through
 * AtomicFile. Loading takes back what it can: it skips entries it cannot read and moves a file
 * that does not parse aside. The path from filePath carries the user id, which keeps the accounts
 * apart.
 */
#include "unfinishedtexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "atomicfile.h"
#include "storefiles.h"

namespace {

const QString kKind = QStringLiteral("kind");
const QString kId = QStringLiteral("id");
const QString kText = QStringLiteral("text");
const QString kTexts = QStringLiteral("texts");

// Guards the cast to ConversationKey::Kind in load, where the number comes from a file and could
// be anything.
bool knownKind(int kind)
{
    return kind == ConversationKey::NOTEPAD || kind == ConversationKey::CHAT || kind == ConversationKey::PERSON
           || kind == ConversationKey::UNKNOWN;
}

} // namespace

QString UnfinishedTexts::filePath(const QString &workingDir, qint64 userId)
{
    return QDir(workingDir).filePath(QStringLiteral("Notes/User_%1_unfinished.json").arg(userId));
}

bool UnfinishedTexts::save(const QString &path, const Texts &texts, CLogger *logger)
{
    QJsonArray list;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        // Ids as text: a JSON number keeps no more than 53 bits.
        list.append(QJsonObject{{kKind, int(it.key().kind)}, {kId, QString::number(it.key().id)}, {kText, it.value()}});
    }
    // The folder may not exist before the first save; mkpath also succeeds when it is already
    // there.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        StoreFiles::error(logger, QStringLiteral("Unfinished texts not saved: cannot create the folder of %1").arg(path));
        return false;
    }
    QString why;
    if (!AtomicFile::write(path, QJsonDocument(QJsonObject{{kTexts, list}}).toJson(), &why)) {
        StoreFiles::saveFailed(logger, QStringLiteral("Unfinished texts not saved to %1: %2").arg(path, why));
        return false;
    }
    return true;
}

UnfinishedTexts::Texts UnfinishedTexts::load(const QString &path, CLogger *logger, bool *readable)
{
    Texts texts;
    if (readable)
        *readable = true;
    QFile file(path);
    if (!file.exists())
        return texts;
    const bool opened = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = opened ? file.readAll() : QByteArray();
    // Reading can fail after a successful open, so the error is checked after readAll too. Bytes
    // cut short would otherwise fail to parse, and an intact file would be renamed as damaged.
    if (!opened || file.error() != QFileDevice::NoError) {
        if (readable)
            *readable = false;
        StoreFiles::warning(logger, QStringLiteral("Cannot read the unfinished texts %1: %2").arg(path, file.errorString()));
        return texts;
    }
    file.close();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        // A free name is taken so that a broken file kept earlier is not in the way of the rename.
        const QString aside = StoreFiles::freeNameBeside(path, QStringLiteral(".broken"));
        const bool kept = QFile::rename(path, aside);
        StoreFiles::warning(logger, QStringLiteral("Unfinished texts %1 are damaged (%2); %3")
                                        .arg(path, error.errorString(),
                                             kept ? QStringLiteral("kept as ") + aside : QStringLiteral("left where they are")));
        return texts;
    }
    int skipped = 0;
    for (const QJsonValue &value : document.object().value(kTexts).toArray()) {
        const QJsonObject entry = value.toObject();
        // A kind that is missing or not a number reads as -2, so it is not mistaken for kind 0. In
        // the same way an id that is not text leaves idRead false instead of passing as id 0.
        const int kind = entry.value(kKind).toInt(-2);
        bool idRead = false;
        const qint64 id = entry.value(kId).toString().toLongLong(&idRead);
        const QString text = entry.value(kText).toString();
        if (!knownKind(kind) || !idRead || text.isEmpty()) {
            ++skipped;
            continue;
        }
        // If two entries name the same conversation, the later one wins, since insert replaces the
        // value.
        texts.insert({ConversationKey::Kind(kind), id}, text);
    }
    if (skipped > 0)
        StoreFiles::warning(logger, QStringLiteral("Unfinished texts %1: %2 entries not read").arg(path).arg(skipped));
    return texts;
}
