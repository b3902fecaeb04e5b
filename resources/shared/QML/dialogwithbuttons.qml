import QtQuick 2.12
import "dialoglayout.js" as DialogLayout

// The dialog with three answer cells (ids 1001 to 1003) below its text. The cells exist only while
// it is shown; a click on one reaches the screen as buttonClicked(id).
Rectangle {
    id: dialog
    objectName: "dialogwithbuttons"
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
    property string btn1Text: "Повтор"
    property string btn2Text: "В чат"
    property string btn3Text: "Назад"
    property string buttonrc: "qrc:/QML/button.qml"
    property var buttons: []

    function showDialog(text) {
        if (!DialogLayout.show(dialog, dialogText, text))
            return
        if (buttons.length === 0)
            initButtons()
        else
            updateButtons()
    }
    function hideDialog() {
        hideBtns()
        DialogLayout.hide(dialog, dialogText)
    }
    function setTextColor(colour) { dialogText.color = colour }
    function setBtnsText(text1, text2, text3) {
        btn1Text = text1
        btn2Text = text2
        btn3Text = text3
        var texts = [btn1Text, btn2Text, btn3Text]
        for (var i = 0; i < buttons.length; ++i)
            buttons[i].setText(texts[i], "", "")
    }
    function initButtons() {
        var component = Qt.createComponent(buttonrc)
        var texts = [btn1Text, btn2Text, btn3Text]
        var created = []
        for (var i = 0; i < 3; ++i) {
            var cell = component.createObject(dialog, { scaleToParent: false, buttonId: 1001 + i, opacity: 0.9 })
            cell.setbuttonRadius(3)
            cell.setTextSz(20, 1, 1)
            cell.setText(texts[i], "", "")
            created.push(cell)
        }
        buttons = created
        updateButtons()
    }
    function updateButtons() {
        var centres = [0.2, 0.5, 0.8]
        for (var i = 0; i < buttons.length; ++i) {
            buttons[i].width = 140
            buttons[i].height = 60
            buttons[i].x = width * centres[i] - 70
            buttons[i].y = height + 10
        }
    }
    function hideBtns() {
        for (var i = 0; i < buttons.length; ++i)
            buttons[i].destroy()
        buttons = []
    }
    // The cells call their parent; the click belongs to the screen.
    function sendBtnClickMessage(id) {
        if (parent && parent.sendBtnClickMessage)
            parent.sendBtnClickMessage(id)
    }

    Text {
        id: dialogText
        objectName: "dialogText"
        width: dialog.width
        height: 60
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        font.family: "Tahoma"
        font.pointSize: 32
        color: "red"
    }
}
