import QtQuick 2.12
import QtGraphicalEffects 1.0

// One cell of a flashing screen. Laid out in design pixels (1920 x 1080) and scaled to its parent;
// the screen root places it. Its colour properties are texts: the border defaults are not valid
// colours and, as colour properties, would stop the cell from loading.
Rectangle {
    id: cell
    objectName: "button"
    width: 110
    height: 110
    color: "#000040"
    border.width: 0
    border.color: "#8b0000"
    radius: 0
    state: "INIT"

    // Off only for cells inside a component that already scales itself (the dialog with buttons).
    property bool scaleToParent: true
    transform: Scale {
        xScale: cell.scaleToParent && cell.parent ? cell.parent.width / 1920 : 1
        yScale: cell.scaleToParent && cell.parent ? cell.parent.height / 1080 : 1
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
    property real buttonImageFlashOverlayOpacity: 0.5
    property bool useButtonImageFlash: false
    property int borderWidthNormal: 0
    property int borderWidthShow: 0
    property bool marked: false
    property bool buttonImageIsGif: false
    property real buttonImageOverlayOpacity: 1.0
    property bool forcedClickable: false
    property bool ignoreAutoscale: false

    readonly property string emptyPicture: "qrc:/PICTURES/empty.svg"
    property string pictureNormal: emptyPicture
    property string pictureFlash: emptyPicture
    property string pictureDisable: emptyPicture

    states: [
        State { name: "INIT" },
        State { name: "NORMAL" },
        State { name: "FLASH" },
        State { name: "DISABLE" },
        State { name: "SHOW" }
    ]

    onMarkedChanged: applyState()
    onIgnoreAutoscaleChanged: fitCaption()
    onWidthChanged: fitCaption()
    onHeightChanged: fitCaption()

    function setText(text, text1, text2) {
        caption.text = text
        line1.text = text1 === undefined ? "" : text1
        line2.text = text2 === undefined ? "" : text2
        fitCaption()
    }
    function setId(btnId) { buttonId = btnId }
    function setPicture(normal, flashed, disabled) {
        pictureNormal = normal ? normal : emptyPicture
        pictureFlash = flashed
        pictureDisable = disabled
        applyState()
    }
    function setPictureWithAnimation(normal, flashed, disabled) {
        setPicture(normal, flashed, disabled)
        animation.source = flashed
    }
    function useButtonImageAsGif(gif) {
        buttonImageIsGif = gif
        if (gif)
            useButtonImageFlash = false
        applyState()
    }
    function setTextSz(s, s1, s2) {
        // A size of 0 or less is no font size; the caption keeps the one it has.
        if (s > 0) caption.font.pointSize = s
        if (s1 > 0) line1.font.pointSize = s1
        if (s2 > 0) line2.font.pointSize = s2
        fitCaption()
    }
    function setTextBold(b, b1, b2) {
        caption.font.bold = b
        line1.font.bold = b1
        line2.font.bold = b2
        fitCaption()
    }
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
    function setImageColor(normal, flash, disabled) {
        imageTextNormal = normal; imageTextFlash = flash; imageTextDisable = disabled
        applyState()
    }
    function setImageOpacity(normal) {
        buttonImageOverlayOpacity = normal
        applyState()
    }
    function setBorder(normal, flash, disabled, show, width, showWidth) {
        colorBorderNormal = normal; colorBorderFlash = flash; colorBorderDisable = disabled
        colorBorderShow = show
        borderWidthNormal = width; borderWidthShow = showWidth
        border.width = width
        applyState()
    }
    function setFlashImage(use, source, overlayColour, overlayOpacity, margins) {
        useButtonImageFlash = use ? true : false
        if (useButtonImageFlash) {
            flashPicture.source = source ? source : emptyPicture
            flashHolder.anchors.margins = margins
            flashTint.color = overlayColour
            buttonImageFlashOverlayOpacity = overlayOpacity
            buttonImageIsGif = false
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
        if (index < 0 || index >= stateNames.length)
            return
        buttonState = index
        applyState()
    }
    function setEnable() { forcedSetState(0) }
    function setMarked(mark) { marked = mark }
    function setForcedClickable(value) { forcedClickable = value }
    function setIgnoreAutoscale(value) { ignoreAutoscale = value }

    // Shows the state named by buttonState; every setter calls it, so a change shows at once.
    function applyState() {
        var s = buttonState
        var flashLike = s === 1 || s === 3
        color = s === 0 ? colorNormal : s === 2 ? colorDisable : colorFlashe
        var textColour = s === 0 ? colorTextNormal : s === 2 ? colorTextDisable : colorTextFlash
        caption.color = textColour
        line1.color = textColour
        line2.color = textColour
        pictureTint.color = s === 0 ? imageTextNormal : s === 2 ? imageTextDisable : imageTextFlash
        pictureTint.opacity = s === 0 ? buttonImageOverlayOpacity : 1.0
        if (s === 3 || marked) {
            border.color = colorBorderShow
            border.width = borderWidthShow
        } else {
            border.color = s === 0 ? colorBorderNormal : s === 1 ? colorBorderFlash : colorBorderDisable
            border.width = borderWidthNormal
        }
        var flashPictureShown = s === 1 && useButtonImageFlash
        var animated = flashLike && buttonImageIsGif
        var source = s === 0 ? pictureNormal : s === 2 ? pictureDisable : pictureFlash
        picture.source = animated ? "" : source
        pictureTint.visible = !flashPictureShown && !animated
        caption.visible = !flashPictureShown
        line1.visible = !flashPictureShown
        line2.visible = !flashPictureShown
        animation.visible = animated
        animation.playing = animated
        flashRounded.opacity = flashPictureShown ? 1 : 0
        flashTint.opacity = flashPictureShown ? buttonImageFlashOverlayOpacity : 0
        state = stateNames[s]
    }

    // A caption too wide or too high for the cell is shrunk to fit; a short one keeps scale 1.
    function fitCaption() {
        if (caption.text === "" || ignoreAutoscale || caption.paintedWidth <= 0 || caption.paintedHeight <= 0) {
            caption.scale = 1
            return
        }
        caption.scale = Math.min(1, height / caption.paintedHeight, width / caption.paintedWidth)
    }

    Image {
        id: picture
        objectName: "picture"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        visible: false
        source: cell.emptyPicture
        onStatusChanged: if (status === Image.Error) source = cell.emptyPicture
    }
    ColorOverlay {
        id: pictureTint
        objectName: "pictureTint"
        anchors.fill: picture
        source: picture
        color: cell.imageTextNormal
    }
    AnimatedImage {
        id: animation
        objectName: "animation"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        visible: false
        playing: false
        onStatusChanged: if (status === Image.Error) source = cell.emptyPicture
    }
    Text {
        id: caption
        objectName: "caption"
        // Captions come from layouts, custom screens and the web service: shown as text, never as markup.
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        font.family: "Tahoma"
        font.pointSize: 30
        color: cell.colorTextNormal
    }
    Text {
        id: line1
        objectName: "line1"
        textFormat: Text.PlainText
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop
        font.family: "Tahoma"
        font.pointSize: 5
        font.bold: true
        color: cell.colorTextNormal
    }
    Text {
        id: line2
        objectName: "line2"
        textFormat: Text.PlainText
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignBottom
        font.family: "Tahoma"
        font.pointSize: 5
        font.bold: true
        color: cell.colorTextNormal
    }
    Item {
        id: flashHolder
        anchors.fill: parent
        anchors.margins: 0
        Image {
            id: flashPicture
            objectName: "flashPicture"
            anchors.fill: parent
            visible: false
            source: cell.emptyPicture
            onStatusChanged: if (status === Image.Error) source = cell.emptyPicture
        }
        Rectangle {
            id: flashMask
            anchors.fill: parent
            radius: 10
            visible: false
        }
        OpacityMask {
            id: flashRounded
            objectName: "flashRounded"
            anchors.fill: parent
            source: flashPicture
            maskSource: flashMask
            opacity: 0
        }
        ColorOverlay {
            id: flashTint
            objectName: "flashTint"
            anchors.fill: parent
            source: flashRounded
            color: "#FFFFFF"
            opacity: 0
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: {
            if ((cell.buttonState === 0 || cell.buttonState === 1 || cell.forcedClickable)
                    && cell.parent && cell.parent.sendBtnClickMessage)
                cell.parent.sendBtnClickMessage(cell.buttonId)
        }
    }
}
