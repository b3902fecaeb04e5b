/*
 * Picks the scheme the tabs show and writes its colours as text into their line edits.
 */
#include "tabscheme.h"

#include "utility.h"

WorkScheme shownScheme(const ProgramConfig &config)
{
    // An empty scheme list fails this test for every index.
    if (config.currentScheme < 0 || config.currentScheme >= config.schemes.size())
        return WorkScheme();
    return config.schemes.at(config.currentScheme);
}

void showSchemeColors(const WorkScheme &scheme, const QVector<SchemeColorRow> &rows)
{
    for (const SchemeColorRow &row : rows)
        row.edit->setText(Utility::colorToString(QColor::fromRgba(scheme.colors.colors.at(size_t(row.colour)))));
}
