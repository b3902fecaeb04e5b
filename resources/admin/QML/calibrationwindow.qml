import QtQuick 2.12

// The calibration's picture screen: 16 picture cells in a 4 x 4 grid, the progress along the top
// edge, the plain dialog and the dialog with the result's buttons. No caption, no connection
// indicator, no exit button.
ScreenBase {
    id: calibrationwindow
    objectName: "calibrationwindow"
    buttonrc: "qrc:/QML/calibpicbutton.qml"
    buttonObjectName: "calibpicbutton"
    hasUnreadnotification: false
    hasDialogWithButtons: true
    hasConnectionButton: false
    hasExitButton: false

    // Set by setButtonBackground; nothing on this screen draws it.
    property string borderColor: "#000040"

    Rectangle {
        id: progress
        objectName: "progressBar"
        width: calibrationwindow.width
        height: 5
        color: "lightgray"
        border.width: 1
        border.color: "gray"
        property real value: 0

        Rectangle {
            objectName: "progressFill"
            width: parent.width * progress.value
            height: parent.height
            color: "red"
            border.width: 1
            border.color: "darkred"
        }
    }

    // Cell (i, j) at (264 + 414 j, 96 + 246 i): five equal gaps across, five down.
    function createButtons() {
        for (var i = 0; i < 4; ++i) {
            for (var j = 0; j < 4; ++j) {
                var cell = createButton(4 * i + j, 264 + 414 * j, 96 + 246 * i, 150, 150)
                if (cell)
                    cell.radius = 15
            }
        }
    }

    function setBtn2(btnId, text, picture, flashPicture, stateIndex) {
        var cell = cellById(btnId)
        if (!cell)
            return
        cell.setPicture(picture, flashPicture, "")
        cell.setState(stateIndex)
    }
    function setBtn(btnId, text, picture, stateIndex) { setBtn2(btnId, text, picture, picture, stateIndex) }
    // An id that names no cell leaves the current mark alone.
    function showBtn(btnId) {
        var cell = cellById(btnId)
        if (!cell)
            return
        unMarkAllBtns()
        cell.setState(3)
        cell.setMarked(true)
    }
    function setProgress(percent) {
        var p = Number(percent)
        progress.value = isFinite(p) ? Math.max(0, Math.min(1, p / 100)) : 0
    }
    function showDialogWithButtons(text) {
        if (dialogwithbuttons)
            dialogwithbuttons.showDialog(text)
    }
    function setDialogBtnsText(text1, text2, text3) {
        if (dialogwithbuttons)
            dialogwithbuttons.setBtnsText(text1, text2, text3)
    }
    function changeConnectionState(state) {}

    function setWindowParams(background, intputTextBackground, textInRectColor) { color = background }
    function setButtonBackground(backgroundNormal, backgroundFlash, backgroundDisable, borderClr) {
        forEachCell(function(cell) { cell.setBackgroundColor(backgroundNormal, backgroundFlash, backgroundDisable) })
        if (borderClr !== undefined)
            borderColor = borderClr
    }
    // The children named "button" (not the picture cells).
    function setButtonImageColors(txtNormal, txtFlash, txtDisable) {
        for (var i = 0; i < children.length; ++i)
            if (children[i].objectName === "button")
                children[i].setImageColor(txtNormal, txtFlash, txtDisable)
    }
    function setDialogTextColor(tcolor) {
        if (dialog)
            dialog.setTextColor(tcolor)
    }
    function setUnreadnotificationTextColor(tcolor) {}
    function setFlashImageForButtons(use, source, colorOverlay, colorOverlayOpacity, margins) {}
}
