#pragma once

#include <QMetaType>
#include <QString>

// The settings of one custom screen, with the designer's defaults. Sizes and offsets are in units of
// the 1920 x 1080 design canvas.
class CustomScreenInfo
{
public:
    // Relative to the screens folder.
    QString name = QStringLiteral("CustomScreen.xml");
    // true: single cells flash one at a time; false: whole rows and columns.
    bool singleFlashingMode = false;
    // A decimal number, kept as the file gives it.
    QString imagesOpacity = QStringLiteral("0.5");
    int rows = 4;
    int columns = 4;
    int buttonWidth = 250;
    int buttonHeight = 100;
    int screenOffsetX = 200;
    int screenOffsetY = 100;

    bool operator==(const CustomScreenInfo &other) const
    {
        return name == other.name && singleFlashingMode == other.singleFlashingMode
            && imagesOpacity == other.imagesOpacity && rows == other.rows && columns == other.columns
            && buttonWidth == other.buttonWidth && buttonHeight == other.buttonHeight
            && screenOffsetX == other.screenOffsetX && screenOffsetY == other.screenOffsetY;
    }
    bool operator!=(const CustomScreenInfo &other) const { return !(*this == other); }
};
Q_DECLARE_METATYPE(CustomScreenInfo)
