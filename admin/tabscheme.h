#pragma once

#include <QLineEdit>
#include <QVector>

#include "programconfig.h"

// What the settings tabs show of a scheme.

// The configuration's current scheme, read without changing the configuration: a fill must not
// (ProgramConfig::getCurrentScheme appends a default scheme for an index out of range; a default
// one is shown then).
WorkScheme shownScheme(const ProgramConfig &config);

// A colour row of the appearance tabs: the line edit that shows one of the scheme's 17 colours.
struct SchemeColorRow
{
    QLineEdit *edit;
    int colour;
};

// Colours show only as "rgb(r, g, b)" text; no widget is painted in them.
void showSchemeColors(const WorkScheme &scheme, const QVector<SchemeColorRow> &rows);
