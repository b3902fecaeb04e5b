#pragma once

#include <QString>

#include "keyboardsignsholder.h"

// A keyboard layout kept as a fixture under tests/data/keyboards: "text<TAB>picture<TAB>kind" per
// line after a header, with "\n", "\t" and "\\" escaped in the text. False (with the reason) when the
// file is missing or malformed.
bool loadLayoutFixture(const QString &name, KeyboardSignsHolder::Layout *layout, QString *error);
