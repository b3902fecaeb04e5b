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

    // Design rest positions and outward targets of sectors 0 to 7.
    readonly property var restPositions: [Qt.point(0, 165), Qt.point(-5, 165), Qt.point(-5, 160), Qt.point(-5, 155),
                                          Qt.point(0, 155), Qt.point(5, 155), Qt.point(5, 160), Qt.point(5, 165)]
    readonly property var outwardPositions: [Qt.point(0, 215), Qt.point(-30, 190), Qt.point(-55, 160),
                                             Qt.point(-30, 130), Qt.point(0, 105), Qt.point(30, 130),
                                             Qt.point(55, 160), Qt.point(30, 190)]

    // One sector: its position moves when flashed, its translation stays at the rest position, so
    // the canvas origin lies at the sum of both.
    component Sector: PiePiece {
        id: sector
        property int sectorNumber: 0
        property real designX: chatpiewindow.restPositions[sectorNumber].x
        property real designY: chatpiewindow.restPositions[sectorNumber].y
        buttonId: sectorNumber
        angle: sectorNumber * 45
        kx: chatpiewindow.kx
        ky: chatpiewindow.ky
        screen: chatpiewindow
        x: designX * kx
        y: designY * ky
        transform: Translate {
            x: chatpiewindow.restPositions[sector.sectorNumber].x * chatpiewindow.kx
            y: chatpiewindow.restPositions[sector.sectorNumber].y * chatpiewindow.ky
        }
        Component.onCompleted: {
            setText("test" + (sectorNumber + 1))
            setPicture("qrc:/PICTURES/empty.svg", "qrc:/PICTURES/empty.svg", "qrc:/PICTURES/empty.svg")
        }

        function slideOut() {
            back.stop()
            out.start()
        }
        function slideBack() {
            out.stop()
            back.start()
        }
        ParallelAnimation {
            id: out
            NumberAnimation {
                target: sector; property: "designX"; duration: 50
                to: chatpiewindow.outwardPositions[sector.sectorNumber].x
            }
            NumberAnimation {
                target: sector; property: "designY"; duration: 50
                to: chatpiewindow.outwardPositions[sector.sectorNumber].y
            }
        }
        ParallelAnimation {
            id: back
            NumberAnimation {
                target: sector; property: "designX"; duration: 50
                to: chatpiewindow.restPositions[sector.sectorNumber].x
            }
            NumberAnimation {
                target: sector; property: "designY"; duration: 50
                to: chatpiewindow.restPositions[sector.sectorNumber].y
            }
        }
    }

    Sector { id: sector0; sectorNumber: 0 }
    Sector { id: sector1; sectorNumber: 1 }
    Sector { id: sector2; sectorNumber: 2 }
    Sector { id: sector3; sectorNumber: 3 }
    Sector { id: sector4; sectorNumber: 4 }
    Sector { id: sector5; sectorNumber: 5 }
    Sector { id: sector6; sectorNumber: 6 }
    Sector { id: sector7; sectorNumber: 7 }

    readonly property var sectors: [sector0, sector1, sector2, sector3, sector4, sector5, sector6, sector7]

    // A number outside 0 to 7 names no sector: an out-of-range value must not act on sector 0.
    function sector(btnId) {
        var n = Number(btnId)
        return n >= 0 && n < 8 && Math.floor(n) === n ? sectors[n] : null
    }
    function eachSector(action) {
        for (var i = 0; i < sectors.length; ++i)
            action(sectors[i])
    }

    function setBtn(btnId, textStr, picture, stateIndex) {
        var s = sector(btnId)
        if (!s)
            return
        s.setText(textStr)
        s.setPicture(picture, picture, picture)
        s.setState(stateIndex)
    }
    function enableAllBtn() { eachSector(function(s) { s.setEnable() }) }
    function enbaleBtn(btnId) {
        var s = sector(btnId)
        if (s)
            s.setEnable()
    }
    function flashBtn(btnId) {
        var s = sector(btnId)
        if (!s)
            return
        s.setState(1)
        s.slideOut()
    }
    function unFlashBtn(btnId) {
        var s = sector(btnId)
        if (!s)
            return
        s.setState(0)
        s.slideBack()
    }
    function unFlashAllBtns() {
        eachSector(function(s) {
            s.setState(0)
            s.slideBack()
        })
    }
    function showBtn(btnId) {
        var s = sector(btnId)
        if (!s)
            return
        unMarkAllBtns()
        s.setState(3)
        s.setMarked(true)
    }
    function unMarkAllBtns() { eachSector(function(s) { s.setMarked(false) }) }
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
        eachSector(function(s) { s.setBackgroundColor(normal, flash, disable) })
        if (borderClr !== undefined)
            textWindowBorderColor = borderClr
    }
    function setButtonTextColors(normal, flash, disable) {
        eachSector(function(s) { s.setButtonTextColors(normal, flash, disable) })
    }
    function setButtonBorder(normal, flash, disable, show, width, widthShow) {
        eachSector(function(s) { s.setButtonBorder(normal, flash, disable, show, width, widthShow) })
    }
    function setButtonTextSz(s1, s2, s3) { eachSector(function(s) { s.setButtonTextSz(s1, s2, s3) }) }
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
