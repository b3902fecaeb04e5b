#pragma once

#include "programconfig.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <climits>
#include <variant>

// The named fields of a configuration and of one of its schemes, as the configuration tool sets
// and lists them. Scheme fields carry the prefix "scheme."; colours are "scheme.colors.<index>"
// (#RRGGBB), level-table cells "scheme.levels.<row>.<level column>".
class ConfigFields
{
public:
    // The fields point into config and scheme, which must outlive this object.
    ConfigFields(ProgramConfig &config, WorkScheme &scheme);

    // Sets one field from its text form; returns an error text, empty on success.
    QString set(const QString &name, const QString &value);
    // "name=value" for every field, in table order; a password shows only whether it is set.
    QStringList list() const;

private:
    struct Field
    {
        QString name;
        std::variant<int *, QString *, QRgb *> target;
        int min = INT_MIN;
        int max = INT_MAX;
        bool secret = false;
    };

    static QString valueOf(const Field &field);

    QVector<Field> m_fields;
};
