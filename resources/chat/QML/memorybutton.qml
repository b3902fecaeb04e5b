import QtQuick 2.12

// One card of the memory game: the cell's states and calls, its picture drawn in its own colours,
// and an open (disabled) card keeps the normal background so that its face reads as on the table.
Rectangle {
    id: card
    objectName: "memorybutton"
    width: 150
    height: 150
    color: colorNormal
    radius: 0
    border.width: 0

    transform: Scale {
        xScale: card.parent ? card.parent.width / 1920 : 1
        yScale: card.parent ? card.parent.height / 1080 : 1
    }

    property int buttonId: 0
    property int buttonState: 0
    property string colorNormal: "#000040"
    property string colorFlashe: "#ffffff"
    property string colorDisable: "#687DAA"
    property string colorTextNormal: "#FFFFFF"
    property string colorTextFlash: "#515151"
    property string colorTextDisable: "#CADAEA"
    property string colorBorderNormal: "transparent"
    property string colorBorderFlash: "transparent"
    property string colorBorderDisable: "transparent"
    property string colorBorderShow: "red"
    property int borderWidthNormal: 0
    property int borderWidthShow: 0
    property bool marked: false
    property bool useButtonImageFlash: false
    readonly property string emptyPicture: "qrc:/PICTURES/empty.svg"
    property string pictureNormal: emptyPicture
    property string pictureFlash: emptyPicture
    property string pictureDisable: emptyPicture

    onMarkedChanged: applyState()

    function setText(text, text1, text2) { caption.text = text }
    function setId(btnId) { buttonId = btnId }
    function setPicture(normal, flashed, disabled) {
        pictureNormal = normal ? normal : emptyPicture
        pictureFlash = flashed ? flashed : emptyPicture
        pictureDisable = disabled ? disabled : emptyPicture
        applyState()
    }
    function setPictureWithAnimation(normal, flashed, disabled) { setPicture(normal, flashed, disabled) }
    function useButtonImageAsGif(gif) {}
    function setTextSz(s, s1, s2) { if (s > 0) caption.font.pointSize = s }
    function setTextBold(b, b1, b2) { caption.font.bold = b }
    function getState() { return buttonState }
    function getCaptionText() { return caption.text }
    function setBackgroundColor(normal, flash, disabled) {
        colorNormal = normal; colorFlashe = flash; colorDisable = disabled
        applyState()
    }
    function setTextColor(normal, flash, disabled) {
        colorTextNormal = normal; colorTextFlash = flash; colorTextDisable = disabled
        applyState()
    }
    // The faces keep their own colours.
    function setImageColor(normal, flash, disabled) {}
    function setImageOpacity(normal) {}
    function setBorder(normal, flash, disabled, show, width, showWidth) {
        colorBorderNormal = normal; colorBorderFlash = flash; colorBorderDisable = disabled
        colorBorderShow = show
        borderWidthNormal = width; borderWidthShow = showWidth
        applyState()
    }
    // The overlay keeps its opacity: a card's flash shows the picture as it is.
    function setFlashImage(use, source, overlayColour, overlayOpacity, margins) {
        useButtonImageFlash = use ? true : false
        if (useButtonImageFlash) {
            flashPicture.source = source ? source : emptyPicture
            flashPicture.anchors.margins = margins
        }
        applyState()
    }
    function setbuttonRadius(value) { radius = value }
    function setState(index) {
        if (buttonState === 2)
            return
        forcedSetState(index)
    }
    function forcedSetState(index) {
        if (index < 0 || index > 3)
            return
        buttonState = index
        applyState()
    }
    function setEnable() { forcedSetState(0) }
    function setMarked(mark) { marked = mark }
    function setForcedClickable(value) {}
    function setIgnoreAutoscale(value) {}

    function applyState() {
        var s = buttonState
        color = s === 1 || s === 3 ? colorFlashe : colorNormal
        caption.color = s === 0 ? colorTextNormal : s === 2 ? colorTextDisable : colorTextFlash
        if (s === 3 || marked) {
            border.color = colorBorderShow
            border.width = borderWidthShow
        } else {
            border.color = s === 0 ? colorBorderNormal : s === 1 ? colorBorderFlash : colorBorderDisable
            border.width = borderWidthNormal
        }
        picture.source = s === 0 ? pictureNormal : s === 2 ? pictureDisable : pictureFlash
        flashPicture.visible = s === 1 && useButtonImageFlash
    }

    Image {
        id: picture
        objectName: "picture"
        anchors.fill: parent
        anchors.margins: 6
        fillMode: Image.PreserveAspectFit
        // Drawn at its own size: sharp, and the same face looks the same on every card.
        sourceSize.width: width
        sourceSize.height: height
        source: card.emptyPicture
        onStatusChanged: if (status === Image.Error) source = card.emptyPicture
    }
    Text {
        id: caption
        objectName: "caption"
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: "Tahoma"
        font.pointSize: 30
        color: card.colorTextNormal
    }
    Image {
        id: flashPicture
        objectName: "flashPicture"
        anchors.fill: parent
        visible: false
        source: card.emptyPicture
        onStatusChanged: if (status === Image.Error) source = card.emptyPicture
    }
    MouseArea {
        anchors.fill: parent
        onClicked: {
            if ((card.buttonState === 0 || card.buttonState === 1) && card.parent && card.parent.sendBtnClickMessage)
                card.parent.sendBtnClickMessage(card.buttonId)
        }
    }
}
