#pragma once

#include <QString>

#include <rapidjson/document.h>

// One classifier that the web service offers. The ping and score fields are filled by the
// administration program's classifier test and calibration; a freshly read item has -1 in each.
class ClassificatorListItem
{
public:
    // An item of the service's list: an object with an integer "id" and the texts "url" and
    // "description"; false (and the item untouched) for anything else.
    static bool fromJson(const rapidjson::Value &value, ClassificatorListItem &item);

    qint64 id = -1;
    QString url;
    QString description;
    qint32 pingAverage = -1;
    qint32 pingMin = -1;
    qint32 pingMax = -1;
    qint32 cl0 = -1;
    qint32 cl1 = -1;
};
