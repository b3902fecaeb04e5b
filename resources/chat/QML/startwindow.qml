import QtQuick 2.12

// The first screen: the start cell and the alarm cell.
ScreenBase {
    id: startWindow
    objectName: "startwindow"

    function createButtons() {
        var start = createButton(0, 100, 920, 375, 100)
        start.setbuttonRadius(15)
        start.setText("СТАРТ", "", "")
        start.setTextSz(38, 38, 38)
        start.setTextBold(true, true, true)
        var alarm = createButton(1, 1430, 920, 375, 100)
        alarm.setbuttonRadius(15)
        alarm.setPicture("qrc:/PICTURES/attention_start.svg", "qrc:/PICTURES/attention_start.svg",
                         "qrc:/PICTURES/attention_start.svg")
    }

    function setStartButtonText(text) {
        var start = cellById(0)
        if (start)
            start.setText(text, "", "")
    }
}
