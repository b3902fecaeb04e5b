import QtQuick 2.12
import "dialoglayout.js" as DialogLayout

// The message box of every screen: 600 design pixels wide, centred, its height grown for a long text.
Rectangle {
    id: dialog
    objectName: "dialog"
    width: 600
    height: 80
    color: parent ? parent.color : "black"
    border.color: "white"
    border.width: 1
    radius: 10
    visible: false
    opacity: 0
    transform: Scale {
        xScale: dialog.parent ? dialog.parent.width / 1920 : 1
        yScale: dialog.parent ? dialog.parent.height / 1080 : 1
    }

    signal closed()

    property alias text: dialogText.text
    property alias textColor: dialogText.color

    function showDialog(text) { DialogLayout.show(dialog, dialogText, text) }
    function hideDialog() { DialogLayout.hide(dialog, dialogText) }
    function setTextColor(colour) { dialogText.color = colour }
    function showtest() { showDialog("test") }

    Text {
        id: dialogText
        objectName: "dialogText"
        width: dialog.width
        height: dialog.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        font.family: "Tahoma"
        font.pointSize: 32
        color: "red"
    }
}
