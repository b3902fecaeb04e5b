import QtQuick 2.12

// The small cross at the top right that closes the program; the screen emits exitApplication().
Rectangle {
    id: exitButton
    objectName: "exitbutton"
    x: (1920 - width) * (parent ? parent.width / 1920 : 1)
    y: 0
    width: 20
    height: 20
    color: "gray"
    border.color: "black"
    border.width: 1
    opacity: 0.2
    radius: 10
    transform: Scale {
        xScale: exitButton.parent ? exitButton.parent.width / 1920 : 1
        yScale: exitButton.parent ? exitButton.parent.height / 1080 : 1
    }

    Text {
        anchors.centerIn: parent
        text: "X"
        color: "white"
        font.family: "Tahoma"
        font.pointSize: 14
    }
    MouseArea {
        anchors.fill: parent
        onClicked: if (exitButton.parent && exitButton.parent.exitApplication) exitButton.parent.exitApplication()
    }
}
