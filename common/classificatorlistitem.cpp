/*
 * Reads one classifier entry from JSON: the three members are looked up and type-checked first,
 * and only then is the target written.
 */
#include "classificatorlistitem.h"

bool ClassificatorListItem::fromJson(const rapidjson::Value &value, ClassificatorListItem &item)
{
    if (!value.IsObject())
        return false;
    const auto id = value.FindMember("id");
    const auto url = value.FindMember("url");
    const auto description = value.FindMember("description");
    if (id == value.MemberEnd() || !id->value.IsInt64() || url == value.MemberEnd() || !url->value.IsString()
        || description == value.MemberEnd() || !description->value.IsString())
        return false;
    // A reused item loses its old ping and score values here; otherwise they would stay under the
    // new id.
    item = ClassificatorListItem();
    item.id = id->value.GetInt64();
    item.url = QString::fromUtf8(url->value.GetString(), int(url->value.GetStringLength()));
    item.description = QString::fromUtf8(description->value.GetString(), int(description->value.GetStringLength()));
    return true;
}
