import QtQuick 2.12

// Stands in for every screen document of the administration program that is not written yet:
// the shared root with its dialog, indicator and exit button, and the lower-left name of the
// document it stands for.
ScreenBase {
    id: placeholder
    objectName: "placeholder"

    Text {
        objectName: "documentName"
        x: 10 * placeholder.kx
        anchors.bottom: parent.bottom
        font.family: "Tahoma"
        font.pixelSize: 20 * placeholder.ky
        text: Qt.resolvedUrl("").toString().replace(/^.*\//, "")
    }
}
