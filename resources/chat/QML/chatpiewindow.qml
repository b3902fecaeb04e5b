import QtQuick 2.12

// The sector keyboard: eight sectors of one circle around (960, 635), flashed one at a time, with
// the input field and the recent messages of the matrix keyboard above them. A flashed sector
// slides 50 units outward along its axis and back when unflashed.
ScreenBase {
    id: chatpiewindow
    objectName: "chatpiewindow"
    hasUnreadnotification: false
    hasDialogWithButtons: true
    textWindowBackground: "white"
    textWindowTextColor: "#000040"
    textWindowBorderColor: "#000040"

    readonly property var stateNames: ["NORMAL", "FLASH", "DISABLE", "SHOW"]

    ChatPanels {
        id: panels
        kx: chatpiewindow.kx
        ky: chatpiewindow.ky
        panelColor: chatpiewindow.color
        textColor: chatpiewindow.textWindowTextColor
        background: chatpiewindow.textWindowBackground
        borderColor: chatpiewindow.textWindowBorderColor
        messagesModel: typeof messages === "undefined" ? null : messages
        onKeyClicked: chatpiewindow.keyClicked(key)
        onKeyReleaseClicked: chatpiewindow.keyReleaseClicked(key)
    }

    SectorCircle {
        id: circle
        kx: chatpiewindow.kx
        ky: chatpiewindow.ky
        screen: chatpiewindow
    }

    function sector(btnId) { return circle.sector(btnId) }
    function eachSector(action) { circle.eachSector(action) }
    function setBtn(btnId, textStr, picture, stateIndex) { circle.setBtn(btnId, textStr, picture, stateIndex) }
    function enableAllBtn() { eachSector(function(s) { s.setEnable() }) }
    function enbaleBtn(btnId) {
        var s = sector(btnId)
        if (s)
            s.setEnable()
    }
    function flashBtn(btnId) { circle.flashBtn(btnId) }
    function unFlashBtn(btnId) { circle.unFlashBtn(btnId) }
    function unFlashAllBtns() { circle.unFlashAllBtns() }
    function showBtn(btnId) { circle.showBtn(btnId) }
    function unMarkAllBtns() { circle.unMarkAllBtns() }
    function getBtnText(btnId) {
        var s = sector(btnId)
        return s ? s.getCaptionText() : ""
    }
    function getInputText() { return panels.getInputText() }
    function setInputText(str) { panels.setInputText(str) }
    function buttonIsEnabled(btnId) {
        var s = sector(btnId)
        return s !== null && s.visible && s.getEnable()
    }
    function setButtonVisible(btnId, state) {
        var s = sector(btnId)
        if (s)
            s.visible = state ? true : false
    }

    function setButtonBackground(normal, flash, disable, borderClr) {
        circle.setButtonBackground(normal, flash, disable, borderClr)
    }
    function setButtonTextColors(normal, flash, disable) { circle.setButtonTextColors(normal, flash, disable) }
    function setButtonBorder(normal, flash, disable, show, width, widthShow) {
        circle.setButtonBorder(normal, flash, disable, show, width, widthShow)
    }
    function setButtonTextSz(s1, s2, s3) { circle.setButtonTextSz(s1, s2, s3) }
    function setButtonSpecialTextSz(btnId, text1Sz, text2Sz, text3Sz) {
        console.log("setButtonSpecialTextSz doesn't support...")
    }
    function recalculateBtnIds() { console.log("recalculateBtnIds doesn't support...") }
    function setFlashImageForButtons(use, source, colorOverlay, colorOverlayOpacity, margins) {
        console.log("setFlashImageForButtons doesn't support...")
    }
    // The sectors tint their pictures with the caption colour; these styling calls change nothing.
    function setButtonImageColors(txtNormal, txtFlash, txtDisable) {}
    function setButtonImageOpacity(opacity) {}

    function scrollList() {
        panels.messagesModel = typeof messages === "undefined" ? null : messages
        panels.scrollList()
    }
    function scrollingList(up) { panels.scrollingList(up) }
    function dialogIsDisplayed() { return dialog !== null && dialog.visible }
    function showUnreadnotification(text) {}
    function hideUnreadnotification() {}
    function destroyUnreadnotification() {}
    function setUnreadnotificationTextColor(c) {}
    function setUnreadedMessagesCount(btnId, count) {}
    function setTextBtnText(t1, t2, t3, t4, t5, t6) {}
    function setPictureForWriteBtn(url) {}
    function scrollingListByItem(up) {}
    function scrollingListToItem(index, callEvent) {}
    function setWriteButtonEnabled() {}
    function setWriteButtonDisabled() {}
    function setStartButtonText(text) {}
    function setResultText(text) {}
    function setTableNames(moves, times) {}
}
