#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariant>

#include <type_traits>

// One named argument of an application event; a list of them becomes one JSON object.
class CEvent
{
public:
    CEvent() = default;
    CEvent(const QString &name, const char *text);
    CEvent(const QString &name, const QString &text);
    CEvent(const QString &name, const QByteArray &bytes);

    // Numbers keep a variant type that has a JSON form: narrow integers widen to int or
    // unsigned int, 64-bit ones stay 64-bit, floating-point values become double.
    template <typename T,
              typename = std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>
    CEvent(const QString &name, T number)
        : name(name)
        , isText(false)
    {
        if constexpr (std::is_floating_point_v<T>) {
            text = QString::number(double(number), 'g', 6);
            value = QVariant(double(number));
        } else if constexpr (sizeof(T) > 4 && std::is_signed_v<T>) {
            text = QString::number(qlonglong(number));
            value = QVariant(qlonglong(number));
        } else if constexpr (sizeof(T) > 4) {
            text = QString::number(qulonglong(number));
            value = QVariant(qulonglong(number));
        } else if constexpr (std::is_signed_v<T>) {
            text = QString::number(int(number));
            value = QVariant(int(number));
        } else {
            text = QString::number(uint(number));
            value = QVariant(uint(number));
        }
    }

    // The JSON value of this argument; false when its variant type has no JSON form.
    bool toJsonValue(QJsonValue &out) const;
    // One member per argument, a later one of the same name replacing an earlier one.
    static QJsonObject toJsonObject(const QList<CEvent> &arguments);
    // The object in its indented text form.
    static QString toJsonText(const QList<CEvent> &arguments);
    // Event 10001's only argument (a refused log-in): "login", the Base64 of the login's UTF-8
    // bytes as text, so that no password and no raw outside text goes with it.
    static CEvent refusedLoginArgument(const QString &login);

    QString name;
    QString text;
    bool isText = true;
    QVariant value;
};
