import QtQuick 2.12

// The message history, and one news feed: a list of formatted lines beside six cells (scroll up,
// write or open the link, scroll down, the list screen, the main menu, the alarm).
ScreenBase {
    id: viewMessages
    objectName: "viewmessageswindow"

    property string listviewbackgroundcolor: "white"
    property string listviewtextcolor: "#000040"
    property string borderColor: "#000040"

    function createButtons() {
        var cells = [
            [0, 1230, 120, "qrc:/PICTURES/scroll_vertical_top.svg", ""],
            [1, 1230, 395, "", qsTr("Написать")],
            [2, 1230, 670, "qrc:/PICTURES/scroll_vertical_bottom.svg", ""],
            [3, 1505, 120, "", qsTr("К списку\nчатов")],
            [4, 1505, 395, "", qsTr("Главный\nэкран")],
            [5, 1505, 670, "qrc:/PICTURES/attention.svg", ""]
        ]
        for (var i = 0; i < cells.length; ++i) {
            var c = cells[i]
            var cell = createButton(c[0], c[1], c[2], 160, 160)
            if (!cell)
                continue
            cell.setbuttonRadius(15)
            if (c[3] !== "")
                cell.setPicture(c[3], c[3], c[3])
            else
                cell.setText(c[4], "", "")
        }
    }
    // The notice and indicator first, the cells, then the dialog over them.
    function init() {
        unreadnotification = createPart(unreadnotificationrc)
        connectionbutton = createPart(connectionbuttonrc)
        exitbutton = createPart(exitbuttonrc)
        createButtons()
        dialog = createPart(dialogrc)
    }

    Rectangle {
        id: listArea
        objectName: "listArea"
        x: 60 * viewMessages.kx
        y: 105 * viewMessages.ky
        width: 960 * viewMessages.kx
        height: 720 * viewMessages.ky
        color: viewMessages.listviewbackgroundcolor
        border.width: 2
        border.color: viewMessages.borderColor
        ListView {
            id: list
            objectName: "messagesList"
            anchors.fill: parent
            anchors.margins: 2
            clip: true
            spacing: 1
            model: typeof messagesHist === "undefined" ? null : messagesHist
            delegate: Text {
                width: listArea.width - 4
                text: model.display
                font.family: "Tahoma"
                font.pointSize: 22
                font.bold: false
                color: viewMessages.listviewtextcolor
                textFormat: Text.RichText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
        }
    }

    function scrollList(up) {
        if (up) {
            list.positionViewAtBeginning()
        } else {
            list.positionViewAtEnd()
            scrollingList(false)
        }
    }
    function scrollingList(up) {
        var speed = 2 * list.height
        list.flick(0, up ? speed : -speed)
    }
    function scrollingListByItem(up) {
        var index = list.currentIndex + (up ? -1 : 1)
        index = Math.max(0, Math.min(list.count - 1, index))
        list.currentIndex = index
        list.positionViewAtIndex(index, ListView.Beginning)
        newsListScrolled(list.currentIndex)
    }
    function scrollingListToItem(index, callEvent) {
        list.positionViewAtIndex(index, ListView.Beginning)
        list.currentIndex = index
        if (callEvent)
            newsListScrolled(index)
    }
    function setWriteButtonDisabled() {
        var cell = cellById(1)
        if (cell)
            cell.forcedSetState(2)
    }
    function setWriteButtonEnabled() {
        var cell = cellById(1)
        if (cell)
            cell.forcedSetState(0)
    }
    function setPictureForWriteBtn(pic) {
        var cell = cellById(1)
        if (cell)
            cell.setPicture(pic, pic, pic)
    }
    function setTextBtnText(txtWrite, txtChatList, txtMainW) {
        var texts = [[1, txtWrite], [3, txtChatList], [4, txtMainW]]
        for (var i = 0; i < texts.length; ++i) {
            var cell = cellById(texts[i][0])
            if (cell)
                cell.setText(texts[i][1], "", "")
        }
    }
    function setWindowParams(background, intputTextBackground, textInRectColor) {
        color = background
        if (intputTextBackground !== undefined)
            listviewbackgroundcolor = intputTextBackground
        if (textInRectColor !== undefined)
            listviewtextcolor = textInRectColor
    }
    function setButtonBackground(backgroundNormal, backgroundFlash, backgroundDisable, borderClr) {
        forEachCell(function(cell) { cell.setBackgroundColor(backgroundNormal, backgroundFlash, backgroundDisable) })
        if (borderClr !== undefined)
            borderColor = borderClr
    }
    function unMarkAllBtns() {}
    function setUnreadedMessagesCount(id, count) {}
}
