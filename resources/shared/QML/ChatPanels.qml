import QtQuick 2.12

// The chat keyboards' two panels: the rich-text input field with the message being typed, and the
// recent messages of the open chat. A screen places them and passes the styling colours on.
Item {
    id: panels
    anchors.fill: parent

    signal keyClicked(int key)
    signal keyReleaseClicked(int key)

    property real kx: 1
    property real ky: 1
    // Design geometry of the two panels (1920 x 1080).
    property rect inputRect: Qt.rect(30, 30, 850, 230)
    property rect messagesRect: Qt.rect(910, 30, 985, 230)
    property int borderWidth: 3
    property string panelColor: "#94B2D6"
    property string textColor: "#000040"
    property string background: "white"
    property string borderColor: "#000040"
    property var messagesModel: null

    function setInputText(str) {
        input.text = str
        input.cursorPosition = input.length
    }
    function getInputText() { return input.text }
    function focusInput() { input.forceActiveFocus() }
    function scrollList() {
        list.positionViewAtEnd()
        list.flick(0, -8 * list.height)
    }
    function scrollingList(up) { list.flick(0, (up ? 2 : -2) * list.height) }

    Rectangle {
        id: inputPanel
        objectName: "inputPanel"
        x: panels.inputRect.x * panels.kx
        y: panels.inputRect.y * panels.ky
        width: panels.inputRect.width * panels.kx
        height: panels.inputRect.height * panels.ky
        color: panels.panelColor
        border.width: panels.borderWidth
        border.color: panels.borderColor

        Rectangle {
            anchors.fill: parent
            anchors.margins: panels.borderWidth
            color: panels.background
            clip: true

            TextEdit {
                id: input
                objectName: "inputField"
                anchors.fill: parent
                anchors.margins: 6
                textFormat: TextEdit.RichText
                wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                horizontalAlignment: TextEdit.AlignLeft
                verticalAlignment: TextEdit.AlignVCenter
                font.family: "Tahoma"
                font.pointSize: 40 * Math.min(panels.kx, panels.ky)
                font.bold: false
                color: panels.textColor
                focus: true
                Keys.onPressed: panels.keyClicked(event.key)
                Keys.onReleased: panels.keyReleaseClicked(event.key)
            }
        }
    }

    Rectangle {
        id: messagesPanel
        objectName: "messagesPanel"
        x: panels.messagesRect.x * panels.kx
        y: panels.messagesRect.y * panels.ky
        width: panels.messagesRect.width * panels.kx
        height: panels.messagesRect.height * panels.ky
        color: panels.background
        border.width: panels.borderWidth
        border.color: panels.borderColor

        ListView {
            id: list
            objectName: "messagesList"
            anchors.fill: parent
            anchors.margins: panels.borderWidth
            clip: true
            spacing: 1
            model: panels.messagesModel
            delegate: Text {
                width: messagesPanel.width - 10
                text: display
                textFormat: Text.RichText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                font.family: "Tahoma"
                font.pointSize: 22 * Math.min(panels.kx, panels.ky)
                color: panels.textColor
            }
        }
    }
}
