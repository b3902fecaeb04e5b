import QtQuick 2.12

// The memory game's start screen: the start cell and the alarm cell over the game's background.
ScreenBase {
    id: memorygamestartwindow
    objectName: "memorygamestartwindow"

    Image {
        anchors.fill: parent
        source: "qrc:/PICTURES/BG1.png"
    }

    function createButtons() {
        var start = createButton(0, 100, 920, 375, 100)
        start.setbuttonRadius(15)
        start.setText(qsTranslate("MainWindow", "СТАРТ"), "", "")
        start.setTextSz(38, 38, 38)
        start.setTextBold(true, true, true)
        var alarm = createButton(1, 1430, 920, 375, 100)
        alarm.setbuttonRadius(15)
        alarm.setPicture("qrc:/PICTURES/attention_start.svg", "qrc:/PICTURES/attention_start.svg",
                         "qrc:/PICTURES/attention_start.svg")
    }

    // No unread notice on this screen.
    function showUnreadnotification(text) {}

    function setStartButtonText(txt) {
        var start = cellById(0)
        if (start)
            start.setText(txt, "", "")
    }
}
