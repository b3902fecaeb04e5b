import QtQuick 2.12
import "dialoglayout.js" as DialogLayout

// The notice of unread messages at the top of a screen; it takes the size of its text.
Rectangle {
    id: notice
    objectName: "unreadnotification"
    x: 54 * (parent ? parent.width / 1920 : 1)
    y: 4 * (parent ? parent.height / 1080 : 1)
    width: 800
    height: 40
    color: parent ? parent.color : "black"
    border.color: "white"
    border.width: 1
    radius: 10
    visible: false
    opacity: 0
    transform: Scale {
        xScale: notice.parent ? notice.parent.width / 1920 : 1
        yScale: notice.parent ? notice.parent.height / 1080 : 1
    }

    signal closed()

    property alias text: noticeText.text
    property alias textColor: noticeText.color

    function show(text) {
        if (visible && text === noticeText.text)
            return
        noticeText.text = text
        width = noticeText.implicitWidth + 20
        height = noticeText.implicitHeight + 10
        opacity = 0.8
        visible = true
    }
    function hide() { DialogLayout.hide(notice, noticeText) }
    function setTextColor(colour) { noticeText.color = colour }

    Text {
        id: noticeText
        objectName: "noticeText"
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        font.family: "Tahoma"
        font.pointSize: 20
        color: "red"
    }
}
