import QtQuick 2.12

// The rest screen: the unlock cell and the cancel cell, with a guide text above them that is not the
// screen's dialog, so a shown guide never blocks a choice.
ScreenBase {
    id: blockedWindow
    objectName: "blockedwindow"

    property var guidetext: null
    readonly property string guideColour: "#5c5c5c"
    readonly property string guideColourUnderDialog: "#1e1e1e"

    function createButtons() {
        var unlock = createButton(0, 280, 630, 540, 130)
        var cancel = createButton(1, 1100, 630, 540, 130)
        var cells = [[unlock, "РАЗБЛОКИРОВАТЬ"], [cancel, "ПРОДОЛЖИТЬ ОТДЫХ"]]
        for (var i = 0; i < cells.length; ++i) {
            var cell = cells[i][0]
            if (!cell)
                continue
            cell.setbuttonRadius(15)
            cell.setText(cells[i][1], "", "")
            cell.setTextSz(38, 38, 38)
            cell.setTextBold(true, true, true)
        }
    }
    function createParts() {
        dialog = createPart(dialogrc)
        unreadnotification = createPart(unreadnotificationrc)
        connectionbutton = createPart(connectionbuttonrc)
        guidetext = createPart(dialogrc, { objectName: "guidetext", width: 1500 })
        if (guidetext)
            guidetext.textColor = guideColour
        exitbutton = createPart(exitbuttonrc)
    }

    function showTextData(text) {
        if (!guidetext)
            return
        guidetext.showDialog(text)
        guidetext.y = (height - 300) / 2 - (guidetext.height / 2) * (height / 1080)
    }
    function showDialog(text) {
        if (guidetext)
            guidetext.textColor = guideColourUnderDialog
        if (dialog)
            dialog.showDialog(text)
    }
    function hideDialog() {
        if (guidetext)
            guidetext.textColor = guideColour
        if (dialog)
            dialog.hideDialog()
    }
    function destroyDialog() {
        if (dialog)
            dialog.destroy()
        dialog = null
        if (guidetext)
            guidetext.destroy()
        guidetext = null
    }
    function setDialogTextColor(tcolor) {
        if (dialog)
            dialog.setTextColor(tcolor)
        if (guidetext)
            guidetext.textColor = guideColour
    }
    function setUnlockButtonText(txt) {
        var cell = cellById(0)
        if (cell)
            cell.setText(txt, "", "")
    }
    function setCancelButtonText(txt) {
        var cell = cellById(1)
        if (cell)
            cell.setText(txt, "", "")
    }
}
