import QtQuick 2.12

// What the administration program's two keyboard screens share: the input line and the message
// list in their places, the progress bar and the dialog with buttons; no exit button and no unread
// notice. The calibration and the preview drive them only through the root functions.
ScreenBase {
    id: screen
    hasUnreadnotification: false
    hasDialogWithButtons: true
    hasExitButton: false
    textWindowBackground: "white"
    textWindowTextColor: "#000040"
    textWindowBorderColor: "#000040"

    ChatPanels {
        id: panels
        kx: screen.kx
        ky: screen.ky
        inputRect: Qt.rect(55, 40, 985, 170)
        messagesRect: Qt.rect(1085, 40, 770, 170)
        panelColor: screen.color
        textColor: screen.textWindowTextColor
        background: screen.textWindowBackground
        borderColor: screen.textWindowBorderColor
        messagesModel: typeof messages === "undefined" ? null : messages
        onKeyClicked: screen.keyClicked(key)
        onKeyReleaseClicked: screen.keyReleaseClicked(key)
    }

    // The calibration's progress across the top edge, hidden until it is first set.
    Item {
        id: progress
        objectName: "progressBar"
        width: screen.width
        height: 4
        visible: false
        property real value: 0

        Rectangle {
            anchors.fill: parent
            color: "gray"
            opacity: 0.5
            border.width: 1
            border.color: screen.color
        }
        Rectangle {
            objectName: "progressFill"
            width: parent.width * progress.value
            height: parent.height
            color: screen.color
        }
    }

    // The input line takes the keys: the view places the root only after loading it, and the
    // root's own focus would win.
    function init() {
        createButtons()
        createParts()
        panels.focusInput()
    }
    function setProgress(percent) {
        var p = Number(percent)
        progress.value = isFinite(p) ? Math.max(0, Math.min(1, p / 100)) : 0
        progress.visible = true
    }
    function setInputText(str) { panels.setInputText(str) }
    function getInputText() { return panels.getInputText() }
    function showDialogWithButtons(text) {
        if (dialogwithbuttons)
            dialogwithbuttons.showDialog(text)
    }
    function setDialogBtnsText(text1, text2, text3) {
        if (dialogwithbuttons)
            dialogwithbuttons.setBtnsText(text1, text2, text3)
    }
    function setUnreadnotificationTextColor(tcolor) {}
}
