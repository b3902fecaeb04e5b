import QtQuick 2.12

// The start window's head diagram: the ten electrodes with their impedance, and the battery gauge.
Rectangle {
    id: root
    objectName: "eegDiagramRoot"
    color: "white"

    // Nose.
    Rectangle {
        width: 2; height: 100; color: "black"
        x: root.width / 2 - 35; y: -20
        rotation: 45
    }
    Rectangle {
        width: 2; height: 100; color: "black"
        x: root.width / 2 + 35; y: -20
        rotation: -45
    }

    // Ears.
    Rectangle {
        width: 100; height: 100; radius: 50
        border.color: "black"; border.width: 2
        x: 0
        y: head.y + head.height / 2 - height / 2
    }
    Rectangle {
        width: 100; height: 100; radius: 50
        border.color: "black"; border.width: 2
        x: root.width - width
        y: head.y + head.height / 2 - height / 2
    }

    Rectangle {
        id: head
        objectName: "eegDiagram"
        x: 30
        y: 30
        width: root.width - 60
        height: root.height - 110
        radius: Math.min(width, height) / 2
        border.color: "black"
        border.width: 2
    }

    Rectangle {
        id: battery
        objectName: "battery"
        width: 300; height: 50
        border.color: "black"; border.width: 2
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        property int charge: 0

        Rectangle {
            id: fill
            objectName: "batteryFill"
            x: 2; y: 2
            height: parent.height - 4
            width: battery.charge * (300 - 4) / 100
            color: "green"
            state: battery.charge < 25 ? "very_low" : battery.charge < 50 ? "low"
                                                     : battery.charge < 75 ? "medium" : "high"
            states: [
                State { name: "very_low"; PropertyChanges { target: fill; color: "red" } },
                State { name: "low"; PropertyChanges { target: fill; color: "orange" } },
                State { name: "medium"; PropertyChanges { target: fill; color: "#AAF764" } },
                State { name: "high"; PropertyChanges { target: fill; color: "green" } }
            ]
        }
        Text {
            objectName: "batteryText"
            anchors.centerIn: parent
            font.pixelSize: 20
            text: battery.charge + "%"
        }
        Rectangle {
            width: 15; height: 30
            color: "black"
            anchors.left: parent.right
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    function addElectode(text, id) {
        var component = Qt.createComponent("electrode.qml")
        if (component.status !== Component.Ready) {
            console.log("electrode.qml: " + component.errorString())
            return
        }
        var electrode = component.createObject(head)
        electrode.label = text
        electrode.setPosition(id)
    }

    function setElectrodeState(id, resist, replaced) {
        var electrode = head.children[id]
        if (electrode)
            electrode.setState(resist, replaced)
    }

    function setBattareyCharge(batCharge) {
        battery.charge = batCharge
    }
}
