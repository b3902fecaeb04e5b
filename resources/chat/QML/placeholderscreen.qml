import QtQuick 2.12

// Stands in for every screen document that is not written yet: the root functions the hub calls,
// the five signals, the dialog text, the connection indicator and an exit cross.
Rectangle {
    id: root
    objectName: "placeholder"
    width: 1920
    height: 1080
    color: "#94B2D6"

    signal buttonClicked(int id)
    signal keyClicked(int id)
    signal keyReleaseClicked(int id)
    signal newsListScrolled(int index)
    signal exitApplication()

    property real kx: width / 1920
    property real ky: height / 1080

    function init() {}
    function sendBtnClickMessage(id) { buttonClicked(id) }
    function showDialog(text) { dialogText.text = text; dialogText.visible = true }
    function hideDialog() { dialogText.visible = false }
    function destroyDialog() { dialogText.visible = false }
    function dialogIsDisplayed() { return dialogText.visible }
    function showUnreadnotification(text) {}
    function hideUnreadnotification() {}
    function destroyUnreadnotification() {}
    function setUnreadedMessagesCount(count) {}
    function flashBtn(id) {}
    function unFlashBtn(id) {}
    function showBtn(id) {}
    function disableBtn(id) {}
    function unFlashAllBtns() {}
    function unMarkAllBtns() {}
    function enableAllBtn() {}
    function buttonIsEnabled(id) { return false }
    function setButtonVisible(id, state) {}
    function findBtnById(id) { return -1 }
    function changeConnectionState(state) {
        if (state === -1) indicator.visible = false
        else if (state === 0) indicator.color = "red"
        else if (state === 1) indicator.color = "orange"
        else if (state === 2) indicator.color = "green"
    }
    function setStartButtonText(text) {}
    function setTextBtnText(t1, t2, t3, t4, t5, t6) {}
    function setPictureForWriteBtn(url) {}
    function scrollList(up) {}
    function scrollingList(up) {}
    function scrollingListByItem(up) {}
    function scrollingListToItem(index, callEvent) {}
    function setWriteButtonEnabled() {}
    function setWriteButtonDisabled() {}
    function setResultText(text) {}
    function setTableNames(moves, times) {}
    function setWindowParams(background, intputTextBackground, textInRectColor) { root.color = background }
    function setButtonBackground(backgroundNormal, backgroundFlash, backgroundDisable, borderClr) {}
    function setButtonTextColors(txtNormal, txtFlash, txtDisable) {}
    function setButtonImageColors(txtNormal, txtFlash, txtDisable) {}
    function setButtonBorder(borderColorNormal, borderColorFlash, borderColorDisable, borderColorShow, borderWitdh, borderWitdhShow) {}
    function setButtonTextSz(text1Sz, text2Sz, text3Sz) {}
    function setButtonSpecialTextSz(btnId, text1Sz, text2Sz, text3Sz) {}
    function setDialogTextColor(tcolor) { dialogText.color = tcolor }
    function setUnreadnotificationTextColor(tcolor) {}
    function setFlashImageForButtons(use, source, colorOverlay, colorOverlayOpacity, margins) {}

    Text {
        id: dialogText
        objectName: "dialogText"
        visible: false
        anchors.centerIn: parent
        width: 600 * root.kx
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font.family: "Tahoma"
        font.pixelSize: 32 * root.ky
        color: "red"
    }
    Rectangle {
        id: indicator
        objectName: "connectionbutton"
        x: 10 * root.kx
        y: 10 * root.ky
        width: 30 * root.kx
        height: 30 * root.ky
        radius: 10
        color: "red"
        border.color: "black"
        border.width: 1
    }
    Text {
        objectName: "documentName"
        x: 10 * root.kx
        anchors.bottom: parent.bottom
        font.pixelSize: 20 * root.ky
        text: Qt.resolvedUrl("").toString().replace(/^.*\//, "")
    }
    Rectangle {
        objectName: "exitbutton"
        x: (1920 - 20) * root.kx
        y: 0
        width: 20 * root.kx
        height: 20 * root.ky
        radius: 10
        color: "gray"
        opacity: 0.2
        border.color: "black"
        border.width: 1
        Text { anchors.centerIn: parent; text: "X"; color: "white"; font.family: "Tahoma"; font.pixelSize: 14 }
        MouseArea { anchors.fill: parent; onClicked: root.exitApplication() }
    }
}
