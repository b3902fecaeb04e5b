#pragma once

// The styling the calibration screenshot tests give a screen: colours that no picture or caption
// uses, so that a cell's state reads from its pixels, an 8-pixel show border and no cell border.

#include <QRgb>

#include "programconfig.h"

namespace CalibrationScreenScheme {

const QRgb BACKGROUND = qRgb(0x94, 0xb2, 0xd6);
const QRgb NORMAL = qRgb(0x10, 0x60, 0x20);
const QRgb FLASHED = qRgb(0xf0, 0xc0, 0x10);
const QRgb SHOW_BORDER = qRgb(0xd0, 0x10, 0xd0);

enum Screen { Letters, Pictures, Sectors };

// The screen's keyboard (letters, pictures or the sector keyboard, type 4) and the styling above.
inline void apply(WorkScheme &scheme, int screen)
{
    scheme.keyboardType = screen == Sectors ? 4 : 0;
    scheme.calibrationKeyboard = screen == Pictures ? 1 : 0;
    scheme.shownBorderWidth = 8;
    scheme.cellBorderWidth = 0;
    scheme.colors.colors[0] = BACKGROUND;
    scheme.colors.colors[4] = NORMAL;
    scheme.colors.colors[5] = FLASHED;
    scheme.colors.colors[16] = SHOW_BORDER;
}

} // namespace CalibrationScreenScheme
