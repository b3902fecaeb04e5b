import QtQuick 2.12

// The short forms of the styling calls. A screen root is called with as many arguments as its kind
// of screen is sent, and a QML function is found only with its own count; these forms hand the
// call on to the full forms of ScreenBase (or of the screen that overrides them).
Rectangle {
    // Called through the id: inside a function its own name is the function itself.
    id: shortForms

    function setWindowParams(background) {
        shortForms.setWindowParams(background, undefined, undefined)
    }
    function setButtonBackground(backgroundNormal, backgroundFlash, backgroundDisable) {
        shortForms.setButtonBackground(backgroundNormal, backgroundFlash, backgroundDisable, undefined)
    }
    // The flash colour and width also serve the shown state.
    function setButtonBorder(borderColorNormal, borderColorFlash, borderColorDisable, borderWitdh) {
        shortForms.setButtonBorder(borderColorNormal, borderColorFlash, borderColorDisable, borderColorFlash,
                                   borderWitdh, borderWitdh)
    }
}
