/*
 * Turns named event arguments into JSON. The constructors here fill both text and value;
 * toJsonValue goes by the variant type of value alone, toJsonObject gathers the results under the
 * arguments' names, and toJsonText prints that object.
 */
#include "cevent.h"

#include <QDate>
#include <QDateTime>
#include <QJsonDocument>
#include <QTime>

namespace {

QString textUpToZero(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

} // namespace

// Without this overload a string literal would be ambiguous between QString and QByteArray.
CEvent::CEvent(const QString &name, const char *text)
    : CEvent(name, QString::fromUtf8(text))
{
}

CEvent::CEvent(const QString &name, const QString &text)
    : name(name)
    , text(text)
    , isText(true)
    , value(text)
{
}

// For the bytes a, b, 0, c the text is "ab", while value keeps all four bytes.
CEvent::CEvent(const QString &name, const QByteArray &bytes)
    : name(name)
    , text(textUpToZero(bytes))
    , isText(true)
    , value(bytes)
{
}

bool CEvent::toJsonValue(QJsonValue &out) const
{
    // type() returns QVariant's own enum; the cast lets it be compared with the QMetaType numbers.
    switch (int(value.type())) {
    case QMetaType::Bool:
        out = value.toBool();
        return true;
    case QMetaType::Int:
        out = value.toInt();
        return true;
    case QMetaType::UInt:
        out = qint32(value.toUInt());
        return true;
    case QMetaType::LongLong:
        out = value.toLongLong();
        return true;
    case QMetaType::ULongLong:
        out = qint64(value.toULongLong());
        return true;
    case QMetaType::Double:
        out = value.toDouble();
        return true;
    case QMetaType::QString:
        out = value.toString();
        return true;
    case QMetaType::QByteArray:
        out = textUpToZero(value.toByteArray());
        return true;
    case QMetaType::QDate:
        // JSON has no date type, so dates and times go out as text in fixed formats.
        out = value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        return true;
    case QMetaType::QTime:
        out = value.toTime().toString(QStringLiteral("hh:mm:ss:zzz"));
        return true;
    case QMetaType::QDateTime:
        out = value.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss:zzz"));
        return true;
    default:
        // Here out stays untouched, and toJsonObject leaves the argument out of the object.
        return false;
    }
}

QJsonObject CEvent::toJsonObject(const QList<CEvent> &arguments)
{
    QJsonObject object;
    for (const CEvent &argument : arguments) {
        QJsonValue json;
        if (argument.toJsonValue(json))
            object.insert(argument.name, json);
    }
    return object;
}

QString CEvent::toJsonText(const QList<CEvent> &arguments)
{
    return textUpToZero(QJsonDocument(toJsonObject(arguments)).toJson(QJsonDocument::Indented));
}

CEvent CEvent::refusedLoginArgument(const QString &login)
{
    // Base64 is plain ASCII, so fromLatin1 loses nothing: the login "user" becomes "dXNlcg==".
    return CEvent(QStringLiteral("login"), QString::fromLatin1(login.toUtf8().toBase64()));
}
