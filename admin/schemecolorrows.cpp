/*
 * Fills the colour line edits from a scheme, each row picking its own colour.
 */
#include "schemecolorrows.h"

#include "utility.h"

void showSchemeColors(const WorkScheme &scheme, const QVector<SchemeColorRow> &rows)
{
    for (const SchemeColorRow &row : rows)
        row.edit->setText(Utility::colorToString(QColor::fromRgba(scheme.colors.colors.at(size_t(row.colour)))));
}
