/*
 * Styles a loaded screen by invoking its functions by name with colours and sizes taken from a
 * WorkScheme. The per-screen methods pick one of the Form constants and hand it to apply(), which
 * makes its calls in a fixed order and lets the form decide their arguments and whether text sizes
 * are sent. chatWin() then adds sizes for single cells. updateWin() maps a screen id to these
 * methods. Nothing is kept between calls, so a changed scheme has to be applied again.
 */
#include "graphicalparamsupdater.h"

#include "utility.h"

#include <QColor>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>
#include <QtDebug>

namespace {

// Colour indices of WorkScheme::taqConfigColors that the screens receive.
enum SchemeColour {
    COLOUR_BACKGROUND = 0,
    COLOUR_TEXT_WINDOW = 1,
    COLOUR_TEXT_WINDOW_TEXT = 2,
    // Index 3 is skipped: no styling call here sends that colour.
    COLOUR_CELL_NORMAL = 4,
    COLOUR_CELL_FLASH = 5,
    COLOUR_CELL_DISABLED = 6,
    COLOUR_CAPTION_NORMAL = 7,
    COLOUR_CAPTION_FLASH = 8,
    COLOUR_CAPTION_DISABLED = 9,
    COLOUR_BORDER_NORMAL = 10,
    COLOUR_BORDER_FLASH = 11,
    COLOUR_BORDER_DISABLED = 12,
    COLOUR_DIALOG_TEXT = 13,
    COLOUR_FLASH_OVERLAY = 14,
    COLOUR_TEXT_WINDOW_BORDER = 15,
    COLOUR_BORDER_SHOWN = 16,
};

// How one kind of screen is styled: which argument group each call gets.
struct Form
{
    // Picks the first argument of setButtonTextSz: captionTextSize for CELL_SIZES,
    // quickTypingTextSize for QUICK_SIZES. With NO_SIZES the call is not made at all.
    enum Sizes { NO_SIZES, CELL_SIZES, QUICK_SIZES };
    bool textWindow;        // window colours 0, 1, 2 and cell colours with 15, else 0 and 4, 5, 6
    bool transparentImages; // the cell pictures keep their own colours
    bool longBorder;        // with the shown-cell colour and width
    Sizes sizes;
};

// The values follow the member order of Form: textWindow, transparentImages, longBorder, sizes.
// Three of them are neighbouring bools, so swapped values or a reordered struct still compile and
// style the screens differently.
constexpr Form LIST_FORM{false, false, false, Form::NO_SIZES};
constexpr Form MENU_FORM{false, false, false, Form::CELL_SIZES};
constexpr Form TEXT_FORM{true, false, false, Form::QUICK_SIZES};
constexpr Form THREE_KEYBOARD_FORM{true, false, false, Form::CELL_SIZES};
constexpr Form MEMORY_GAME_FORM{true, false, true, Form::QUICK_SIZES};
constexpr Form KEYBOARD_FORM{true, false, true, Form::CELL_SIZES};
// Differs from KEYBOARD_FORM only in the transparent image colours.
constexpr Form CUSTOM_FORM{true, true, true, Form::CELL_SIZES};

// The one way a styling function reaches a screen: by name, each argument a QVariant, the return
// value dropped. A screen without the function gets only the toolkit's warning.
void call(QQuickItem *root, const char *name, const QVariantList &a)
{
    QVariant ret;
    // Q_ARG keeps only the address of its value. a.at(i) refers to an element of the caller's
    // list, which outlives the invocation; a local copy made in this lambda would not.
    const auto arg = [&a](int i) { return Q_ARG(QVariant, a.at(i)); };
    // Each argument count needs its own invokeMethod call. A styling function with another count,
    // 2 for example, ends in the warning and is not invoked until a case is added.
    switch (a.size()) {
    case 1:
        QMetaObject::invokeMethod(root, name, Q_RETURN_ARG(QVariant, ret), arg(0));
        break;
    case 3:
        QMetaObject::invokeMethod(root, name, Q_RETURN_ARG(QVariant, ret), arg(0), arg(1), arg(2));
        break;
    case 4:
        QMetaObject::invokeMethod(root, name, Q_RETURN_ARG(QVariant, ret), arg(0), arg(1), arg(2), arg(3));
        break;
    case 5:
        QMetaObject::invokeMethod(root, name, Q_RETURN_ARG(QVariant, ret), arg(0), arg(1), arg(2), arg(3),
                                  arg(4));
        break;
    case 6:
        QMetaObject::invokeMethod(root, name, Q_RETURN_ARG(QVariant, ret), arg(0), arg(1), arg(2), arg(3),
                                  arg(4), arg(5));
        break;
    default:
        qWarning("Styling call %s with %d arguments is not supported", name, int(a.size()));
        break;
    }
}

QVariant colour(const WorkScheme &scheme, int index)
{
    // The scheme must hold every index its form uses: up to 14 for the plain forms, 15 with the
    // text window and 16 with the long border.
    return Utility::colorTohexstring(QColor(scheme.colors.colors.at(size_t(index))));
}

// The file URL of the stored path, so that "#", "?", "%" or a blank still name the file.
QString flashSource(const QString &path)
{
    // fromLocalFile() turns an empty path into an empty URL, so a provider image is named instead
    // and the screen still gets a source.
    if (path.isEmpty())
        return QStringLiteral("image://contactsimageprovider/0");
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

// The form changes argument counts as well as values, so a screen's functions must accept the
// counts of the form it is given: setWindowParams takes 1 or 3, setButtonBackground 3 or 4,
// setButtonBorder 4 or 6.
void apply(const WorkScheme &s, QQuickItem *root, const Form &form)
{
    if (form.textWindow)
        call(root, "setWindowParams",
             {colour(s, COLOUR_BACKGROUND), colour(s, COLOUR_TEXT_WINDOW), colour(s, COLOUR_TEXT_WINDOW_TEXT)});
    else
        call(root, "setWindowParams", {colour(s, COLOUR_BACKGROUND)});

    QVariantList background{colour(s, COLOUR_CELL_NORMAL), colour(s, COLOUR_CELL_FLASH),
                            colour(s, COLOUR_CELL_DISABLED)};
    if (form.textWindow)
        background << colour(s, COLOUR_TEXT_WINDOW_BORDER);
    call(root, "setButtonBackground", background);

    const QVariantList captions{colour(s, COLOUR_CAPTION_NORMAL), colour(s, COLOUR_CAPTION_FLASH),
                                colour(s, COLOUR_CAPTION_DISABLED)};
    call(root, "setButtonTextColors", captions);
    // Without transparency the pictures get the caption colours, so a cell's picture and caption
    // match in the normal, flash and disabled states.
    if (form.transparentImages) {
        const QVariant transparent(QStringLiteral("transparent"));
        call(root, "setButtonImageColors", {transparent, transparent, transparent});
    } else {
        call(root, "setButtonImageColors", captions);
    }

    // The shown-cell colour goes in before the widths, so cellBorderWidth is the fifth argument of
    // the long call but the fourth of the short one.
    if (form.longBorder)
        call(root, "setButtonBorder",
             {colour(s, COLOUR_BORDER_NORMAL), colour(s, COLOUR_BORDER_FLASH), colour(s, COLOUR_BORDER_DISABLED),
              colour(s, COLOUR_BORDER_SHOWN), s.cellBorderWidth, s.shownBorderWidth});
    else
        call(root, "setButtonBorder",
             {colour(s, COLOUR_BORDER_NORMAL), colour(s, COLOUR_BORDER_FLASH), colour(s, COLOUR_BORDER_DISABLED),
              s.cellBorderWidth});

    // LIST_FORM matches neither branch, so the contacts and news screens receive no text sizes
    // from here.
    if (form.sizes == Form::CELL_SIZES)
        call(root, "setButtonTextSz", {s.captionTextSize, s.firstLineTextSize, s.secondLineTextSize});
    else if (form.sizes == Form::QUICK_SIZES)
        call(root, "setButtonTextSz", {s.quickTypingTextSize, s.firstLineTextSize, s.secondLineTextSize});

    call(root, "setDialogTextColor", {colour(s, COLOUR_DIALOG_TEXT)});
    call(root, "setUnreadnotificationTextColor", {colour(s, COLOUR_DIALOG_TEXT)});
    // The flag is reduced to 1 or 0 and the opacity is turned from percent into a fraction: 50 is
    // sent as 0.5. Source, overlay colour and margins are sent even when the picture is off.
    call(root, "setFlashImageForButtons",
         {s.useFlashPicture != 0 ? 1 : 0, flashSource(s.flashPicturePath), colour(s, COLOUR_FLASH_OVERLAY),
          double(float(s.flashPictureOpacity)) / 100.0, s.flashPictureMargins});
}

// Cells of the matrix keyboard (mode 0) and the note keyboard (mode 1) whose captions get their own
// sizes: quick phrases and command cells.
void specialSizes(const WorkScheme &s, QQuickItem *root, int mode)
{
    // Only the first size differs from cell to cell; the first-line and second-line sizes are the
    // ones apply() also sends.
    const auto sized = [&](int cell, int first) {
        call(root, "setButtonSpecialTextSz", {cell, first, s.firstLineTextSize, s.secondLineTextSize});
    };
    // A mode other than 0 or 1 sends nothing, which leaves the sizes from apply().
    if (mode == 0) {
        for (const int cell : {0, 9, 18, 27, 36})
            sized(cell, s.quickTypingTextSize);
        // The additions are fixed, not scaled: a caption size of 30 gives 50 for cells 38 and 39
        // and 45 for cell 40.
        sized(38, s.captionTextSize + 20);
        sized(39, s.captionTextSize + 20);
        sized(40, s.captionTextSize + 15);
    } else if (mode == 1) {
        for (const int cell : {3, 9, 15, 24, 25, 26})
            sized(cell, s.captionTextSize + 15);
    }
}

QQuickItem *mutableRoot(const QQuickItem *root)
{
    // The screen's functions change only the screen's own QML state; the root item stays the same.
    return const_cast<QQuickItem *>(root);
}

} // namespace

void GraphicalParamsUpdater::chatWin(WorkScheme &scheme, QQuickItem *root, int mode)
{
    apply(scheme, root, KEYBOARD_FORM);
    // Has to follow apply(), whose setButtonTextSz sends the general sizes, so that the
    // single-cell sizes are the last ones the screen receives.
    specialSizes(scheme, root, mode);
}

void GraphicalParamsUpdater::startWin(WorkScheme &scheme, QQuickItem *root) { apply(scheme, root, MENU_FORM); }
void GraphicalParamsUpdater::mainWin(WorkScheme &scheme, QQuickItem *root) { apply(scheme, root, MENU_FORM); }
void GraphicalParamsUpdater::gameMainWin(WorkScheme &scheme, QQuickItem *root) { apply(scheme, root, MENU_FORM); }
void GraphicalParamsUpdater::contactsWin(WorkScheme &scheme, QQuickItem *root) { apply(scheme, root, LIST_FORM); }
void GraphicalParamsUpdater::newsWin(WorkScheme &scheme, QQuickItem *root) { apply(scheme, root, LIST_FORM); }

void GraphicalParamsUpdater::viewMessagesWin(WorkScheme &scheme, const QQuickItem *root)
{
    apply(scheme, mutableRoot(root), TEXT_FORM);
}

void GraphicalParamsUpdater::newsFeedWin(WorkScheme &scheme, const QQuickItem *root)
{
    apply(scheme, mutableRoot(root), TEXT_FORM);
}

void GraphicalParamsUpdater::notesWin(WorkScheme &scheme, const QQuickItem *root)
{
    apply(scheme, mutableRoot(root), TEXT_FORM);
}

void GraphicalParamsUpdater::memoryGameResultWin(WorkScheme &scheme, const QQuickItem *root)
{
    apply(scheme, mutableRoot(root), TEXT_FORM);
}

void GraphicalParamsUpdater::ThreeKeybChatWin(WorkScheme &scheme, QQuickItem *root)
{
    apply(scheme, root, THREE_KEYBOARD_FORM);
}

void GraphicalParamsUpdater::memoryGameWin(WorkScheme &scheme, const QQuickItem *root)
{
    apply(scheme, mutableRoot(root), MEMORY_GAME_FORM);
}

// The pie and body-scheme screens share the keyboard's form but not its specialSizes() step, so
// all their cells keep the general text sizes.
void GraphicalParamsUpdater::chatPieWin(WorkScheme &scheme, QQuickItem *root) { apply(scheme, root, KEYBOARD_FORM); }
void GraphicalParamsUpdater::calibPieWin(WorkScheme &scheme, QQuickItem *root) { apply(scheme, root, KEYBOARD_FORM); }
void GraphicalParamsUpdater::bodySchemeWin(WorkScheme &scheme, QQuickItem *root) { apply(scheme, root, KEYBOARD_FORM); }
// Goes through chatWin() rather than straight to apply(), so calibration cells get the same
// special sizes as the matrix keyboard in mode 0.
void GraphicalParamsUpdater::calibWin(WorkScheme &scheme, QQuickItem *root) { chatWin(scheme, root, 0); }
void GraphicalParamsUpdater::customWin(WorkScheme &scheme, QQuickItem *root) { apply(scheme, root, CUSTOM_FORM); }
void GraphicalParamsUpdater::gameLevelWin(WorkScheme &scheme, QQuickItem *root) { apply(scheme, root, CUSTOM_FORM); }

void GraphicalParamsUpdater::bodySchemePartedWin(WorkScheme &scheme, QQuickItem *root)
{
    apply(scheme, root, CUSTOM_FORM);
}

void GraphicalParamsUpdater::updateWin(WorkScheme &scheme, QQuickItem *root, ProceedId id)
{
    // The cast also catches negative ids: -1 becomes 4294967295, so one comparison drops both ends
    // of the range. An id above 22 needs this bound raised as well as a case below.
    if (unsigned(id) > 22u)
        return;
    switch (id) {
    case PROCEED_ID_CHAT:
    // Both ids are styled with mode 0; the sizes of mode 1 are reached only by calling chatWin()
    // directly.
    case PROCEED_ID_CHAT_NOTES: chatWin(scheme, root, 0); break;
    case PROCEED_ID_START:
    case PROCEED_ID_BLOCKED: startWin(scheme, root); break;
    case PROCEED_ID_MAIN: mainWin(scheme, root); break;
    case PROCEED_ID_CONTACTS: contactsWin(scheme, root); break;
    case PROCEED_ID_MESSAGES: viewMessagesWin(scheme, root); break;
    case PROCEED_ID_THREE_KEYBOARD_CHAT: ThreeKeybChatWin(scheme, root); break;
    case PROCEED_ID_CALIBRATION: calibWin(scheme, root); break;
    case PROCEED_ID_CHAT_PIE_LOADING: chatPieWin(scheme, root); break;
    case PROCEED_ID_CALIBRATION_PIE: calibPieWin(scheme, root); break;
    case PROCEED_ID_NEWS: newsWin(scheme, root); break;
    case PROCEED_ID_NEWS_FEED: newsFeedWin(scheme, root); break;
    case PROCEED_ID_CUSTOM: customWin(scheme, root); break;
    case PROCEED_ID_GAME_MAIN: gameMainWin(scheme, root); break;
    case PROCEED_ID_GAME_LEVEL: gameLevelWin(scheme, root); break;
    case PROCEED_ID_BODY_SCHEME: bodySchemeWin(scheme, root); break;
    case PROCEED_ID_BODY_SCHEME_PARTED: bodySchemePartedWin(scheme, root); break;
    case PROCEED_ID_NOTES: notesWin(scheme, root); break;
    case PROCEED_ID_MEMORY_GAME: memoryGameWin(scheme, root); break;
    case PROCEED_ID_MEMORY_GAME_RESULT: memoryGameResultWin(scheme, root); break;
    default: break; // 9, 15 and 23: not styled here
    }
}
