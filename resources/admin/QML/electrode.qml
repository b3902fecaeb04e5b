import QtQuick 2.12

// One electrode of the head diagram: a circle with its name and, below it, the last impedance.
// Its place follows the head (its parent) when the head is resized.
Item {
    id: electrode
    objectName: "electrode"

    property int position: 3
    property alias label: labelText.text
    property alias valueText: tagText.text
    readonly property real headWidth: parent ? parent.width : 0
    readonly property real headHeight: parent ? parent.height : 0
    readonly property real s3: Math.sqrt(3)

    width: headWidth / 11
    height: width

    // Centre offsets from the head's centre, per position (see setPosition).
    x: {
        var w = headWidth, d = width
        switch (position) {
        case 0: return w / 2 - s3 * w / 12 - d / 2
        case 1: return w / 2 - s3 * w / 5 - d / 2
        case 2: return w / 2 - w / 5 - d / 2
        case 5: return w / 2 + w / 5 - d / 2
        case 6: return w / 2 + s3 * w / 5 - d / 2
        case 7: return w / 2 + s3 * w / 12 - d / 2
        case 8: return w + w / 30 - d
        default: return w / 2 - d / 2
        }
    }
    y: {
        var h = headHeight, d = height
        switch (position) {
        case 0: return h / 2 + h / 12 - d / 2
        case 1: return h / 2 + h / 5 - d / 2
        case 2: return h / 2 + s3 * h / 5 - d / 2
        case 4: return h - h / 20 - d
        case 5: return h / 2 + s3 * h / 5 - d / 2
        case 6: return h / 2 + h / 5 - d / 2
        case 7: return h / 2 + h / 12 - d / 2
        case 9: return h / 20
        default: return h / 2 - d / 2
        }
    }

    Rectangle {
        id: circle
        objectName: "electrodeCircle"
        anchors.fill: parent
        radius: width / 2
        color: "red"
        border.color: "black"
        border.width: 1

        Text {
            id: labelText
            anchors.centerIn: parent
            font.pixelSize: Math.max(1, electrode.height / 3)
            text: "electrode label"
        }
    }

    Rectangle {
        id: tag
        anchors.top: circle.bottom
        anchors.horizontalCenter: circle.horizontalCenter
        width: Math.max(circle.width, tagText.implicitWidth + 6)
        height: 15
        radius: 5
        color: "#AAAAAAAA"

        Text {
            id: tagText
            anchors.centerIn: parent
            font.pixelSize: 11
            text: "255 kOm"
        }
    }

    state: ""
    states: [
        State { name: "replaced"; PropertyChanges { target: circle; color: "gray" } },
        State { name: "good_calibration"; PropertyChanges { target: circle; color: "green" } },
        State { name: "normal_calibration"; PropertyChanges { target: circle; color: "yellow" } },
        State { name: "bad_calibration"; PropertyChanges { target: circle; color: "orange" } },
        State { name: "very_bad_calibration"; PropertyChanges { target: circle; color: "red" } }
    ]

    function setState(resist, replaced) {
        tagText.text = resist + " kOm"
        if (replaced)
            electrode.state = "replaced"
        else if (resist <= 10.0)
            electrode.state = "good_calibration"
        else if (resist <= 20.0)
            electrode.state = "normal_calibration"
        else if (resist <= 30.0)
            electrode.state = "bad_calibration"
        else
            electrode.state = "very_bad_calibration"
    }

    function setPosition(id) {
        electrode.position = id
    }
}
