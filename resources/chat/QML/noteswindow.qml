import QtQuick 2.12

// The notes screen: the notes as a list with the current one in bold, and nine cells.
ScreenBase {
    id: noteswindow
    objectName: "noteswindow"
    textWindowBackground: "white"
    textWindowTextColor: "#000040"
    textWindowBorderColor: "#000040"

    readonly property var cellX: [1095, 1370, 1645]
    readonly property var cellY: [120, 395, 670]

    Rectangle {
        id: listPanel
        objectName: "notesPanel"
        x: 60 * noteswindow.kx
        y: 105 * noteswindow.ky
        width: 875 * noteswindow.kx
        height: 720 * noteswindow.ky
        color: noteswindow.textWindowBackground
        border.width: 2
        border.color: noteswindow.textWindowBorderColor

        ListView {
            id: list
            objectName: "notesList"
            anchors.fill: parent
            anchors.margins: 2
            clip: true
            spacing: 1
            model: typeof messagesHist === "undefined" ? null : messagesHist
            delegate: Text {
                width: listPanel.width - 4
                height: contentHeight + 2
                text: display
                textFormat: Text.RichText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                font.family: "Tahoma"
                font.pointSize: 22 * Math.min(noteswindow.kx, noteswindow.ky)
                font.bold: false
                color: noteswindow.textWindowTextColor
            }
        }
    }

    function createButtons() {
        var pictures = {0: "qrc:/PICTURES/scroll_vertical_top.svg", 6: "qrc:/PICTURES/scroll_vertical_bottom.svg",
                        8: "qrc:/PICTURES/attention.svg"}
        var captions = {1: qsTr("На\nглавный\nэкран"), 2: qsTr("К списку\nчатов"), 3: qsTr("Выбрать\nзаметку"),
                        4: qsTr("Сохранить\nзаметку"), 5: qsTr("Сохранить\nвсе\nзаметки"), 7: qsTr("Новая\nзаметка")}
        for (var i = 0; i < 9; ++i) {
            var cell = createButton(i, cellX[i % 3], cellY[Math.floor(i / 3)], 160, 160)
            if (!cell)
                continue
            cell.setbuttonRadius(15)
            if (pictures[i] !== undefined)
                cell.setPicture(pictures[i], pictures[i], pictures[i])
            else
                cell.setText(captions[i], "", "")
        }
    }
    function createParts() {
        unreadnotification = createPart(unreadnotificationrc)
        connectionbutton = createPart(connectionbuttonrc)
        exitbutton = createPart(exitbuttonrc)
        dialog = createPart(dialogrc)
    }

    function scrollList(up) {
        list.model = typeof messagesHist === "undefined" ? null : messagesHist
        if (up) {
            list.positionViewAtBeginning()
        } else {
            list.positionViewAtEnd()
            scrollingList(false)
        }
    }
    function scrollingList(up) { list.flick(0, (up ? 2 : -2) * list.height) }
    function scrollingListByItem(up) {
        if (up)
            list.decrementCurrentIndex()
        else
            list.incrementCurrentIndex()
        list.positionViewAtIndex(list.currentIndex, ListView.Beginning)
        newsListScrolled(list.currentIndex)
    }
    function scrollingListToItem(index, callEvent) {
        list.positionViewAtIndex(index, ListView.Beginning)
        list.currentIndex = index
        if (callEvent)
            newsListScrolled(index)
    }
    function setTextBtnText(txtMainW, txtChatList, txtSelectNote, txtSaveNote, txtSaveAllNotes, txtNewNote) {
        var ids = [1, 2, 3, 4, 5, 7]
        var texts = [txtMainW, txtChatList, txtSelectNote, txtSaveNote, txtSaveAllNotes, txtNewNote]
        for (var i = 0; i < ids.length; ++i) {
            var cell = cellById(ids[i])
            if (!cell)
                return
            cell.setText(texts[i], "", "")
        }
    }
    function unMarkAllBtns() {}
    function setStartButtonText(text) {}
    function setPictureForWriteBtn(url) {}
    function setWriteButtonEnabled() {}
    function setWriteButtonDisabled() {}
    function setResultText(text) {}
    function setTableNames(moves, times) {}
}
