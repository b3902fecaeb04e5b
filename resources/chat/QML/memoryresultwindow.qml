import QtQuick 2.12

// The memory game's results: the praise, the two record tables and the close and alarm cells.
ScreenBase {
    id: memoryresultwindow
    objectName: "memoryresultwindow"

    hasDialogWithButtons: false

    property int panelBorderWidth: 2
    property string listTextColor: "#000040"
    property string listBackground: "white"
    property string borderColor: "#000040"

    Image {
        anchors.fill: parent
        source: "qrc:/PICTURES/BG2.png"
    }

    Text {
        id: resultText
        objectName: "resultText"
        x: 0
        y: 0
        width: 1920 * kx
        height: 180 * ky
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: "Tahoma"
        font.pointSize: 80
        color: listTextColor
    }

    Text {
        id: attemptsName
        objectName: "attemptsName"
        x: 50 * kx
        y: 250 * ky
        width: 890 * kx
        height: 100 * ky
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: "Tahoma"
        font.pointSize: 41
        color: "#000040"
    }
    Text {
        id: timesName
        objectName: "timesName"
        x: 960 * kx
        y: 250 * ky
        width: 890 * kx
        height: 100 * ky
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: "Tahoma"
        font.pointSize: 41
        color: "#000040"
    }

    Component {
        id: tablePanel
        Rectangle {
            property var rows: null
            width: 890 * memoryresultwindow.kx
            height: 500 * memoryresultwindow.ky
            radius: 15
            color: memoryresultwindow.listBackground
            border.width: memoryresultwindow.panelBorderWidth
            border.color: memoryresultwindow.borderColor
            ListView {
                anchors.fill: parent
                anchors.margins: 10
                clip: true
                spacing: 1
                interactive: false
                model: parent.rows
                delegate: Text {
                    width: ListView.view.width
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.RichText
                    font.family: "Tahoma"
                    font.pointSize: 22
                    color: memoryresultwindow.listTextColor
                    text: display
                }
            }
        }
    }
    Loader {
        objectName: "attemptsPanel"
        x: 50 * kx
        y: 350 * ky
        sourceComponent: tablePanel
        onLoaded: item.rows = Qt.binding(function() { return typeof attemps === "undefined" ? null : attemps })
    }
    Loader {
        objectName: "timesPanel"
        x: 960 * kx
        y: 350 * ky
        sourceComponent: tablePanel
        onLoaded: item.rows = Qt.binding(function() { return typeof times === "undefined" ? null : times })
    }

    function createButtons() {
        var close = createButton(0, 100, 920, 375, 100)
        close.setbuttonRadius(15)
        close.setText(qsTranslate("QWidget", "ЗАКРЫТЬ"), "", "")
        close.setTextSz(38, 38, 38)
        close.setTextBold(true, true, true)
        var alarm = createButton(1, 1430, 920, 375, 100)
        alarm.setbuttonRadius(15)
        alarm.setPicture("qrc:/PICTURES/attention_start.svg", "qrc:/PICTURES/attention_start.svg",
                         "qrc:/PICTURES/attention_start.svg")
    }

    function setResultText(restxt) { resultText.text = restxt }
    function setTableNames(attemptxt, timetxt) {
        attemptsName.text = attemptxt
        timesName.text = timetxt
    }
    // The notice is never shown here.
    function showUnreadnotification(text) {}
    function showDialog(text) {
        if (!dialog)
            return
        dialog.showDialog(text)
        dialog.y = (1080 - dialog.height - 5) * ky
    }
    function setWindowParams(background, intputTextBackground, textInRectColor) {
        color = background
        if (intputTextBackground !== undefined)
            listBackground = intputTextBackground
        if (textInRectColor !== undefined)
            listTextColor = textInRectColor
    }
    function setButtonBackground(backgroundNormal, backgroundFlash, backgroundDisable, borderClr) {
        forEachCell(function(cell) { cell.setBackgroundColor(backgroundNormal, backgroundFlash, backgroundDisable) })
        if (borderClr !== undefined)
            borderColor = borderClr
    }
    function scrollList(up) {}
}
