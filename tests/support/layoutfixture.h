#pragma once

#include <QString>

#include "keyboardsignsholder.h"

// A keyboard layout fixture, tests/data/keyboards/<name>.tsv: a header "text<TAB>picture<TAB>kind",
// then one cell a line; "\n", "\t" and "\\" are escaped in the text. False, with the reason in
// error, when the file cannot be read or a line is malformed.
bool loadLayoutFixture(const QString &name, KeyboardSignsHolder::Layout *layout, QString *error);
