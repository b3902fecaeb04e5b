import QtQuick 2.12

// A picture cell of the calibration's picture screen: a normal picture and, above it, the flash
// picture shown while the cell is lit. No caption. Laid out in design pixels and scaled to its
// parent; the colours are texts, as the border defaults are no valid colours.
Rectangle {
    id: cell
    objectName: "calibpicbutton"
    width: 150
    height: 150
    radius: 15
    color: colorNormal
    border.width: 0

    transform: Scale {
        xScale: cell.parent ? cell.parent.width / 1920 : 1
        yScale: cell.parent ? cell.parent.height / 1080 : 1
    }

    property int buttonId: 0
    property int buttonState: 0
    property var stateNames: ["NORMAL", "FLASH", "DISABLE", "SHOW"]

    property string colorNormal: "#000040"
    property string colorFlashe: "#ffffff"
    property string colorDisable: "#687DAA"
    property string colorTextNormal: "#FFFFFF"
    property string colorTextFlash: "#515151"
    property string colorTextDisable: "#CADAEA"
    property string imageTextNormal: "#FFFFFF"
    property string imageTextFlash: "#515151"
    property string imageTextDisable: "#CADAEA"
    property string colorBorderNormal: "#10000"
    property string colorBorderFlash: "#100000"
    property string colorBorderDisable: "#10000"
    property string colorBorderShow: "red"
    property int borderWidthNormal: 0
    property int borderWidthShow: 0
    property bool marked: false
    property bool useButtonImageFlash: false
    property bool forcedClickable: false

    readonly property string emptyPicture: "qrc:/PICTURES/empty.svg"
    property string pictureDisable: emptyPicture

    states: [
        State { name: "NORMAL" },
        State { name: "FLASH" },
        State { name: "DISABLE" },
        State { name: "SHOW" }
    ]
    state: "NORMAL"

    onMarkedChanged: applyState()

    function setText(text, text1, text2) {}
    function setId(btnId) { buttonId = btnId }
    function setPicture(normal, flashed, disabled) {
        normalPicture.source = normal ? normal : emptyPicture
        flashPicture.source = flashed ? flashed : emptyPicture
        pictureDisable = disabled ? disabled : emptyPicture
        useButtonImageFlash = true
        applyState()
    }
    function setState(index) {
        if (buttonState === 2)
            return
        forcedSetState(index)
    }
    function forcedSetState(index) {
        if (index < 0 || index >= stateNames.length)
            return
        buttonState = index
        applyState()
    }
    function setEnable() { forcedSetState(0) }
    function getState() { return buttonState }
    function setMarked(mark) { marked = mark }
    function setForcedClickable(value) { forcedClickable = value }
    function setBackgroundColor(normal, flash, disabled) {
        colorNormal = normal; colorFlashe = flash; colorDisable = disabled
        applyState()
    }
    function setTextColor(normal, flash, disabled) {
        colorTextNormal = normal; colorTextFlash = flash; colorTextDisable = disabled
        applyState()
    }
    function setImageColor(normal, flash, disabled) {
        imageTextNormal = normal; imageTextFlash = flash; imageTextDisable = disabled
        applyState()
    }
    function setBorder(normal, flash, disabled, show, width, showWidth) {
        colorBorderNormal = normal; colorBorderFlash = flash; colorBorderDisable = disabled
        colorBorderShow = show
        borderWidthNormal = width; borderWidthShow = showWidth
        border.width = width
        applyState()
    }
    function setTextSz(s, s1, s2) {}
    // The flash picture is only the one setPicture gives.
    function setFlashImage(use, source, overlayColour, overlayOpacity, margins) {}

    function applyState() {
        var s = buttonState
        color = s === 0 || s === 2 ? colorNormal : colorFlashe
        normalPicture.opacity = s === 1 ? 0 : 1
        flashPicture.opacity = s === 1 ? 1 : 0
        if (s === 3 || marked) {
            border.color = colorBorderShow
            border.width = borderWidthShow
        } else {
            border.color = s === 0 ? colorBorderNormal : s === 1 ? colorBorderFlash : colorBorderDisable
            border.width = borderWidthNormal
        }
        state = stateNames[s]
    }

    Image {
        id: normalPicture
        objectName: "normalPicture"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        cache: true
        source: cell.emptyPicture
        onStatusChanged: if (status === Image.Error) source = cell.emptyPicture
    }
    Image {
        id: flashPicture
        objectName: "flashPicture"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        cache: true
        opacity: 0
        source: cell.emptyPicture
        onStatusChanged: if (status === Image.Error) source = cell.emptyPicture
    }
    MouseArea {
        anchors.fill: parent
        onClicked: {
            if ((cell.buttonState === 0 || cell.buttonState === 1 || cell.forcedClickable) && cell.parent
                    && cell.parent.sendBtnClickMessage)
                cell.parent.sendBtnClickMessage(cell.buttonId)
        }
    }
}
