#pragma once

// Registers the fonts that the program's resources carry under ":/FONTS" (the screens name
// "Tahoma"), before any QML loads. Returns false, with a warning line, when one fails.
bool registerApplicationFonts();
