import QtQuick 2.12
import QtGraphicalEffects 1.0

// One cell of the contacts and news-feed pages: a picture over a name, an unread counter at the
// top right, or an arrow of the paging. Laid out in design pixels and scaled to its parent. Names
// come from the web service and are shown as typed, never as markup.
Rectangle {
    id: cell
    objectName: "contactbutton"
    width: 110
    height: 110
    radius: 15
    color: colorNormal
    border.width: 0
    border.color: colorBorderNormal
    state: "NORMAL"
    transform: Scale {
        xScale: cell.parent ? cell.parent.width / 1920 : 1
        yScale: cell.parent ? cell.parent.height / 1080 : 1
    }

    property int buttonId: 0
    property int buttonState: 0
    property var stateNames: ["NORMAL", "FLASH", "DISABLE", "SHOW"]
    property string colorNormal: "#000040"
    property string colorFlashe: "#FFFFFF"
    property string colorDisable: "#687DAA"
    property string colorTextNormal: "#FFFFFF"
    property string colorTextFlash: "#515151"
    property string colorTextDisable: "#CADAEA"
    property string colorBorderNormal: "transparent"
    property string colorBorderFlash: "transparent"
    property string colorBorderDisable: "transparent"
    property real buttonImageFlashOverlayOpacity: 0.5
    property bool useButtonImageFlash: false
    property int unreadCount: 0
    readonly property string emptyPicture: "qrc:/PICTURES/empty.svg"
    property string pictureSource: emptyPicture

    states: [
        State { name: "NORMAL" },
        State { name: "FLASH" },
        State { name: "DISABLE" },
        State { name: "SHOW" }
    ]

    function setContactImage(image) {
        pictureSource = image ? image : emptyPicture
        pictureArea.large = false
        applyState()
    }
    function setContactName(name) { nameText.text = name }
    function setAsButtonUpDownBack(type) {
        nameText.text = ""
        pictureSource = type === 0 ? "qrc:/PICTURES/arrow_vertical_top.svg"
                      : type === 1 ? "qrc:/PICTURES/arrow_vertical_bottom.svg"
                      : "qrc:/PICTURES/arrow_horizontal_right.svg"
        pictureArea.large = true
        applyState()
    }
    function setUnreadedMessagesCount(count) { unreadCount = count }
    function setBackgroundColor(normal, flash, disabled) {
        colorNormal = normal; colorFlashe = flash; colorDisable = disabled
        applyState()
    }
    function setTextColor(normal, flash, disabled) {
        colorTextNormal = normal; colorTextFlash = flash; colorTextDisable = disabled
        applyState()
    }
    function setBorder(normal, flash, disabled, width) {
        colorBorderNormal = normal; colorBorderFlash = flash; colorBorderDisable = disabled
        border.width = width
        applyState()
    }
    function setbuttonRadius(value) { radius = value }
    function setFlashImage(use, source, overlayColour, overlayOpacity, margins) {
        if (!use)
            return
        useButtonImageFlash = true
        flashPicture.source = source ? source : emptyPicture
        flashHolder.anchors.margins = margins
        flashTint.color = overlayColour
        buttonImageFlashOverlayOpacity = overlayOpacity
        applyState()
    }
    // What the shared screen root may call on any cell; these cells have no such parts.
    function setImageColor(normal, flash, disabled) {}
    function setImageOpacity(normal) {}
    function setTextSz(s, s1, s2) {}
    function setMarked(mark) {}
    function setId(btnId) { buttonId = btnId }
    function setEnable() { buttonState = 0; applyState() }
    function getState() { return buttonState }
    // A disabled cell neither flashes nor returns to normal by flashing.
    function setState(index) {
        if (buttonState === 2 && (index === 0 || index === 1))
            return
        if (index < 0 || index >= stateNames.length)
            return
        buttonState = index
        applyState()
    }

    function applyState() {
        var s = buttonState
        color = s === 0 ? colorNormal : s === 2 ? colorDisable : colorFlashe
        nameText.color = s === 0 ? colorTextNormal : s === 2 ? colorTextDisable : colorTextFlash
        border.color = s === 0 ? colorBorderNormal : s === 2 ? colorBorderDisable : colorBorderFlash
        var flashPictureShown = s === 1 && useButtonImageFlash
        picture.source = pictureSource
        rounded.opacity = s === 0 ? 0.5 : s === 2 ? 0.3 : 1
        tint.color = s === 2 ? colorDisable : colorFlashe
        tint.opacity = s === 0 ? 0 : 0.5
        pictureArea.visible = !flashPictureShown
        nameText.visible = !flashPictureShown
        flashRounded.opacity = flashPictureShown ? 1 : 0
        flashTint.opacity = flashPictureShown ? buttonImageFlashOverlayOpacity : 0
        state = stateNames[s]
    }

    function fitName() {
        nameText.scale = 1
        if (nameText.text === "" || nameText.paintedWidth <= 0 || nameText.paintedHeight <= 0)
            return
        nameText.scale = Math.min(1, nameText.height / nameText.paintedHeight, nameText.width / nameText.paintedWidth)
    }

    Rectangle {
        id: pictureArea
        objectName: "pictureArea"
        property bool large: false
        x: large ? 5 : 20
        y: large ? 5 : 20
        width: large ? cell.width - 10 : cell.width - 40
        height: large ? cell.height - 10 : 0.55 * cell.height
        radius: 25
        color: cell.color
        Image {
            id: picture
            objectName: "picture"
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            visible: false
            source: cell.emptyPicture
            onStatusChanged: if (status === Image.Error) source = cell.emptyPicture
        }
        Rectangle {
            id: mask
            anchors.fill: parent
            radius: 25
            visible: false
        }
        OpacityMask {
            id: rounded
            objectName: "rounded"
            anchors.fill: parent
            source: picture
            maskSource: mask
            opacity: 0.5
        }
        ColorOverlay {
            id: tint
            anchors.fill: parent
            source: rounded
            color: cell.colorFlashe
            opacity: 0
        }
    }
    Text {
        id: nameText
        objectName: "name"
        y: 2 * cell.height / 3 + 1
        width: cell.width
        height: cell.height / 3 - 1
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: "Tahoma"
        font.pointSize: 20
        color: cell.colorTextNormal
        onTextChanged: cell.fitName()
    }
    Item {
        id: counter
        objectName: "counter"
        visible: cell.unreadCount === -1 || cell.unreadCount >= 1
        width: 80
        height: 35
        x: cell.width - width - 5
        y: 5
        Image {
            anchors.fill: parent
            source: "qrc:/PICTURES/mail_1.svg"
            sourceSize.width: 160
            sourceSize.height: 70
        }
        Rectangle {
            width: 50
            height: 50
            radius: 25
            color: "white"
            anchors.centerIn: parent
            Text {
                id: counterText
                objectName: "counterText"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                font.family: "Tahoma"
                font.pointSize: 24
                font.bold: true
                color: "red"
                text: cell.unreadCount === -1 ? "!" : String(cell.unreadCount)
            }
        }
    }
    Item {
        id: flashHolder
        anchors.fill: parent
        Image {
            id: flashPicture
            anchors.fill: parent
            visible: false
            source: cell.emptyPicture
            onStatusChanged: if (status === Image.Error) source = cell.emptyPicture
        }
        Rectangle {
            id: flashMask
            anchors.fill: parent
            radius: 25
            visible: false
        }
        OpacityMask {
            id: flashRounded
            anchors.fill: parent
            source: flashPicture
            maskSource: flashMask
            opacity: 0
        }
        ColorOverlay {
            id: flashTint
            anchors.fill: parent
            source: flashRounded
            color: "#FFFFFF"
            opacity: 0
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: {
            if ((cell.buttonState === 0 || cell.buttonState === 1) && cell.parent && cell.parent.sendBtnClickMessage)
                cell.parent.sendBtnClickMessage(cell.buttonId)
        }
    }
}
