import QtQuick 2.12

// The sector keyboard of the calibration and the preview: the chat program's circle of eight
// sectors under the administration program's input line and message list.
AdminKeyboardBase {
    id: chatpiewindow
    objectName: "chatpiewindow"

    readonly property var stateNames: ["NORMAL", "FLASH", "DISABLE", "SHOW"]

    SectorCircle {
        id: circle
        kx: chatpiewindow.kx
        ky: chatpiewindow.ky
        screen: chatpiewindow
    }

    function setBtn(btnId, textStr, picture, stateIndex) { circle.setBtn(btnId, textStr, picture, stateIndex) }
    function flashBtn(btnId) { circle.flashBtn(btnId) }
    function unFlashAllBtns() { circle.unFlashAllBtns() }
    function showBtn(btnId) { circle.showBtn(btnId) }
    function unMarkAllBtns() { circle.unMarkAllBtns() }

    function setButtonBackground(normal, flash, disable, borderClr) {
        circle.setButtonBackground(normal, flash, disable, borderClr)
    }
    function setButtonTextColors(normal, flash, disable) { circle.setButtonTextColors(normal, flash, disable) }
    // The sectors tint their pictures with the caption colour: nothing to set here.
    function setButtonImageColors(txtNormal, txtFlash, txtDisable) {}
    function setButtonBorder(normal, flash, disable, show, width, widthShow) {
        circle.setButtonBorder(normal, flash, disable, show, width, widthShow)
    }
    function setButtonTextSz(s1, s2, s3) { circle.setButtonTextSz(s1, s2, s3) }
    function setButtonSpecialTextSz(btnId, text1Sz, text2Sz, text3Sz) {
        console.log("setButtonSpecialTextSz doesn't support...")
    }
    function setFlashImageForButtons(use, source, colorOverlay, colorOverlayOpacity, margins) {
        console.log("setFlashImageForButtons doesn't support...")
    }
}
