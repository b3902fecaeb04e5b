#pragma once

#include <QLineEdit>
#include <QVector>

#include "programconfig.h"

// A colour row of the appearance tabs: the line edit that shows one of the scheme's 17 colours.
struct SchemeColorRow
{
    QLineEdit *edit;
    int colour;
};

// Colours show only as "rgb(r, g, b)" text; no widget is painted in them.
void showSchemeColors(const WorkScheme &scheme, const QVector<SchemeColorRow> &rows);
