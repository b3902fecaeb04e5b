import QtQuick 2.12

// The body scheme: named cells over a picture of a body.
BodySchemeBase {
    cellOpacity: 0.75
    cellTable: [
        [640, 75, 265, 100], [1015, 150, 265, 100], [875, 280, 180, 100], [875, 420, 180, 100],
        [1095, 285, 265, 100], [1110, 440, 265, 100], [1065, 615, 265, 100], [1065, 780, 265, 100],
        [560, 285, 265, 100], [545, 440, 265, 100], [590, 615, 265, 100], [590, 780, 265, 100],
        [1480, 890, 265, 100]
    ]

    Image {
        objectName: "bodypicture"
        anchors.centerIn: parent
        width: parent.width * 0.8
        height: parent.height * 0.8
        fillMode: Image.PreserveAspectFit
        source: "qrc:/PICTURES/body_scheme.svg"
    }
}
