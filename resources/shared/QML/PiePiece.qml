import QtQuick 2.12
import QtGraphicalEffects 1.0

// One sector of the sector keyboard: a triangle with its apex at the canvas centre, turned by its
// angle, and a caption item (text and picture) inside it. Drawn in design units (1920 x 1080) and
// scaled by kx and ky, which the screen passes on. Colour properties are texts: the border
// defaults are not valid colours.
Canvas {
    id: piece
    objectName: "piePiece"
    width: 1920 * kx
    height: 610 * ky
    antialiasing: true

    property real kx: 1
    property real ky: 1
    // The screen whose sendBtnClickMessage a click on the caption calls.
    property var screen: parent

    property int buttonId: 0
    property real angle: 0
    property int buttonState: 0
    property bool marked: false
    readonly property var stateNames: ["NORMAL", "FLASH", "DISABLE", "SHOW"]
    readonly property var angles: [0, 45, 90, 135, 180, 225, 270, 315]

    // Triangle height and base width in design units; the base follows the height.
    readonly property real h: 300
    readonly property int w: Math.floor(h / ((1 + Math.SQRT2) / 2 * Math.SQRT1_2) * 0.7)
    readonly property int captionSize: 120
    property real captionPointSize: 20

    property string colorNormal: "#000040"
    property string colorFlash: "#ffffff"
    property string colorDisable: "#687DAA"
    property string colorTextNormal: "#FFFFFF"
    property string colorTextFlash: "#515151"
    property string colorTextDisable: "#CADAEA"
    property string colorBorderNormal: "#10000"
    property string colorBorderFlash: "#100000"
    property string colorBorderDisable: "#10000"
    property string colorBorderShow: "red"
    property int borderWidthNormal: 0
    property int borderWidthShow: 0

    readonly property string emptyPicture: "qrc:/PICTURES/empty.svg"
    property string pictureNormal: emptyPicture
    property string pictureFlash: emptyPicture
    property string pictureDisable: emptyPicture

    // What the current state and mark draw.
    property string fillColour: colorNormal
    property string strokeColour: colorBorderNormal
    property int lineWidth: borderWidthNormal
    property string captionColour: colorTextNormal

    state: "NORMAL"
    states: [
        State { name: "NORMAL" },
        State { name: "FLASH" },
        State { name: "DISABLE" },
        State { name: "SHOW" }
    ]

    onFillColourChanged: requestPaint()
    onStrokeColourChanged: requestPaint()
    onLineWidthChanged: requestPaint()
    onStateChanged: requestPaint()
    onAngleChanged: requestPaint()
    onMarkedChanged: applyState()
    onKxChanged: requestPaint()
    onKyChanged: requestPaint()
    Component.onCompleted: applyState()

    function setText(textStr) {
        caption.text = textStr
        applyState()
    }
    function setPicture(normal, flashed, disabled) {
        pictureNormal = normal ? normal : emptyPicture
        pictureFlash = flashed ? flashed : emptyPicture
        pictureDisable = disabled ? disabled : emptyPicture
        applyState()
    }
    function setBackgroundColor(normal, flashed, disabled) {
        colorNormal = normal; colorFlash = flashed; colorDisable = disabled
        applyState()
    }
    function setButtonTextColors(normal, flashed, disabled) {
        colorTextNormal = normal; colorTextFlash = flashed; colorTextDisable = disabled
        applyState()
    }
    function setButtonBorder(normal, flashed, disabled, shown, width, widthShown) {
        colorBorderNormal = normal; colorBorderFlash = flashed; colorBorderDisable = disabled
        colorBorderShow = shown
        borderWidthNormal = width; borderWidthShow = widthShown
        applyState()
    }
    function setButtonTextSz(s1, s2, s3) {
        if (s1 > 0)
            captionPointSize = s1
        applyState()
    }
    function setState(stateIndex) {
        if (buttonState === 2 || stateIndex < 0 || stateIndex >= stateNames.length)
            return
        buttonState = stateIndex
        applyState()
    }
    function setEnable() {
        buttonState = 0
        applyState()
    }
    function setDisable() {
        buttonState = 2
        applyState()
    }
    function getEnable() { return buttonState !== 2 }
    function getState() { return buttonState }
    function setMarked(mark) { marked = mark ? true : false }
    function getCaptionText() { return caption.text }
    function setAngel(n) {
        if (n >= 0 && n < angles.length)
            angle = angles[n]
    }

    function applyState() {
        var s = buttonState
        fillColour = s === 0 ? colorNormal : s === 2 ? colorDisable : colorFlash
        captionColour = s === 0 ? colorTextNormal : s === 2 ? colorTextDisable : colorTextFlash
        picture.source = s === 0 ? pictureNormal : s === 2 ? pictureDisable : pictureFlash
        // The mark shows the same outline in every state.
        strokeColour = marked ? colorBorderShow : colorBorderNormal
        lineWidth = marked ? borderWidthShow : borderWidthNormal
        state = stateNames[s]
        requestPaint()
    }

    // The two outer corners (left, right) around the apex, turned by the angle, in design units.
    function corners() {
        var a = angle * Math.PI / 180
        var c = Math.cos(a)
        var sn = Math.sin(a)
        var x0 = 960
        var y0 = 305
        function turn(x, y) { return { x: x0 + x * c - y * sn, y: y0 + y * c + x * sn } }
        return { apex: { x: x0, y: y0 }, left: turn(-w / 2, h), right: turn(w / 2, h) }
    }

    // Where the caption item goes, by the angle, in design units.
    function captionPosition() {
        var k = corners()
        var xL = k.left.x, yL = k.left.y, xR = k.right.x, yR = k.right.y
        var dx = (xR - xL) / 2
        var dy = (yR - yL) / 2
        var W = captionSize, H = captionSize
        switch (Math.round(angle)) {
        case 45: return Qt.point(xL + W / 2 + 20, yL - H / 2)
        case 90: return Qt.point(xL + w / 3 - W / 2, yL + dy - H / 2)
        case 135: return Qt.point(xR + w / 3, yL + dy)
        case 180: return Qt.point(xR - dx - W / 2, yR - dy + H / 2)
        case 225: return Qt.point(xR - dx - w / 2, yR + h / 4)
        case 270: return Qt.point(xL - W - 20, yR - dy - H / 2)
        case 315: return Qt.point(xR - W - w / 3, yR - 20)
        default: return Qt.point(xL + dx - W / 2 - 5, yL - H / 2 - h / 3)
        }
    }

    onPaint: {
        var ctx = getContext("2d")
        ctx.reset()
        ctx.save()
        ctx.scale(kx, ky)
        ctx.globalAlpha = 1
        ctx.lineJoin = "round"
        var k = corners()
        ctx.beginPath()
        ctx.moveTo(k.apex.x, k.apex.y)
        ctx.lineTo(k.left.x, k.left.y)
        ctx.lineTo(k.right.x, k.right.y)
        ctx.closePath()
        ctx.fillStyle = fillColour
        ctx.fill()
        // A width of 0 would keep the context's previous width: no outline is drawn then.
        if (lineWidth > 0) {
            ctx.lineWidth = lineWidth
            ctx.strokeStyle = strokeColour
            ctx.stroke()
        }
        ctx.restore()
        var p = captionPosition()
        captionItem.x = p.x * kx
        captionItem.y = p.y * ky
    }

    Item {
        id: captionItem
        objectName: "captionItem"
        width: piece.captionSize * piece.kx
        height: piece.captionSize * piece.ky

        Image {
            id: picture
            objectName: "picture"
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            visible: false
            source: piece.emptyPicture
            onStatusChanged: if (status === Image.Error) source = piece.emptyPicture
        }
        ColorOverlay {
            id: pictureTint
            objectName: "pictureTint"
            anchors.fill: picture
            source: picture
            color: piece.captionColour
        }
        Text {
            id: caption
            objectName: "caption"
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            font.family: "Tahoma"
            font.pointSize: Math.max(1, piece.captionPointSize * Math.min(piece.kx, piece.ky))
            color: piece.captionColour
        }
        MouseArea {
            objectName: "captionArea"
            anchors.fill: parent
            onClicked: {
                if ((piece.buttonState === 0 || piece.buttonState === 1) && piece.screen
                        && piece.screen.sendBtnClickMessage)
                    piece.screen.sendBtnClickMessage(piece.buttonId)
            }
        }
    }
}
