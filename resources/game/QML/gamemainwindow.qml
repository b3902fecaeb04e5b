import QtQuick 2.12

// The game's start screen: three buttons chosen with the mouse (continue or start, start over,
// exit) below the next level's instruction.
ScreenBase {
    id: gameMain
    objectName: "gamemainwindow"

    hasUnreadnotification: false
    hasConnectionButton: false
    hasExitButton: false

    property string textdatarc: "qrc:/QML/dialog.qml"
    property var textdata: null
    property string textdatacolor: "#5c5c5c"
    property string textdatacoveredcolor: "#1e1e1e"

    function createButtons() {
        var xs = [200, 770, 1340]
        for (var i = 0; i < xs.length; ++i) {
            var cell = createButton(i, xs[i], 800, 380, 160)
            if (cell)
                cell.setbuttonRadius(15)
        }
    }
    function createParts() {
        textdata = createPart(textdatarc)
        if (textdata) {
            textdata.width = 1700
            textdata.setTextColor(textdatacolor)
        }
        dialog = createPart(dialogrc)
        if (dialog)
            dialog.hideDialog()
    }

    // The instruction sits above the buttons, whatever its height.
    function showTextData(text) {
        if (!textdata)
            return
        textdata.showDialog(text)
        textdata.y = (height - 300) / 2 - (textdata.height / 2) * (height / 1080)
    }
    function showDialog(text) {
        if (textdata)
            textdata.setTextColor(textdatacoveredcolor)
        if (dialog)
            dialog.showDialog(text)
    }
    function hideDialog() {
        if (textdata)
            textdata.setTextColor(textdatacolor)
        if (dialog)
            dialog.hideDialog()
    }
    function destroyDialog() {
        if (dialog)
            dialog.destroy()
        dialog = null
        if (textdata)
            textdata.destroy()
        textdata = null
    }
    function destroyUnreadnotification() {}

    // A disabled button stays disabled until the screen is loaded again.
    function setButtonTextAndState(btnId, text, state) {
        var cell = cellById(btnId)
        if (!cell)
            return
        cell.setText(text, "", "")
        cell.setState(state)
    }
    function unMarkAllBtns() {}

    function setButtonBorder(borderColorNormal, borderColorFlash, borderColorDisable, borderWitdh) {
        forEachCell(function(cell) {
            cell.setBorder(borderColorNormal, borderColorFlash, borderColorDisable, borderColorFlash,
                           borderWitdh, borderWitdh)
        })
    }
    // The instruction area keeps its own colour.
    function setDialogTextColor(tcolor) {
        if (dialog)
            dialog.setTextColor(tcolor)
    }
    function setUnreadnotificationTextColor(tcolor) {}
}
