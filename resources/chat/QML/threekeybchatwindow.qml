import QtQuick 2.12

// The three-keyboard chat: one grid of 5 x 13 cells in three blocks of 4, 4 and 5 columns, one block
// per keyboard, the input field and the recent messages above it. The keyboard in use is the block
// whose cells are enabled; the others stay on screen, disabled, with their own captions.
ScreenBase {
    id: threekeybchatwindow
    objectName: "threekeybchatwindow"
    hasUnreadnotification: false
    textWindowBackground: "white"
    textWindowTextColor: "#000040"
    textWindowBorderColor: "#000040"

    ChatPanels {
        id: panels
        kx: threekeybchatwindow.kx
        ky: threekeybchatwindow.ky
        inputRect: Qt.rect(55, 40, 985, 170)
        messagesRect: Qt.rect(1085, 40, 770, 170)
        panelColor: threekeybchatwindow.color
        textColor: threekeybchatwindow.textWindowTextColor
        background: threekeybchatwindow.textWindowBackground
        borderColor: threekeybchatwindow.textWindowBorderColor
        messagesModel: typeof messages === "undefined" ? null : messages
        onKeyClicked: threekeybchatwindow.keyClicked(key)
        onKeyReleaseClicked: threekeybchatwindow.keyReleaseClicked(key)
    }

    // The gap before the second and the third block, in design units.
    function blockGap(column) { return column < 4 ? 0 : column < 8 ? 130 : 260 }

    function createButtons() {
        for (var i = 0; i < 65; ++i) {
            var r = Math.floor(i / 13)
            var c = i % 13
            var cell = createButton(i, 50 + 120 * c + blockGap(c), 270 + 135 * r, 100, 100)
            if (!cell)
                continue
            cell.setbuttonRadius(15)
        }
    }

    // A placeholder (state 2) keeps the caption and pictures an earlier keyboard gave the cell.
    function setBtn(btnId, text, picture, stateIndex) {
        var cell = cellById(btnId)
        if (!cell)
            return
        if (stateIndex < 2) {
            cell.setText(text, "", "")
            var source = picture ? picture : cell.emptyPicture
            cell.setPicture(source, source, source)
        }
        cell.setState(stateIndex)
    }
    function recalculateBtnIds() {
        var next = 0
        forEachCell(function(cell) {
            var s = cell.getState()
            cell.setId(s === 0 || s === 1 ? next++ : -1)
        })
    }
    function getBtnText(btnId) {
        var cell = cellById(btnId)
        return cell ? cell.getCaptionText() : ""
    }
    function enbaleBtn(id) {
        var cell = cellById(id)
        if (cell)
            cell.setEnable()
    }
    function getInputText() { return panels.getInputText() }
    function setInputText(str) { panels.setInputText(str) }
    function scrollList() {
        panels.messagesModel = typeof messages === "undefined" ? null : messages
        panels.scrollList()
    }
    function scrollingList(up) { panels.scrollingList(up) }
    // Nothing here shows the unread notice; the forms stay so the hub can call them on every screen.
    function showUnreadnotification(text) {}
    function hideUnreadnotification() {}
    function destroyUnreadnotification() {}
    function setUnreadnotificationTextColor(c) {}
    function setUnreadedMessagesCount(btnId, count) {}
    function setTextBtnText(t1, t2, t3, t4, t5, t6) {}
    function setPictureForWriteBtn(url) {}
    function scrollingListByItem(up) {}
    function scrollingListToItem(index, callEvent) {}
    function setWriteButtonEnabled() {}
    function setWriteButtonDisabled() {}
    function setStartButtonText(text) {}
    function setResultText(text) {}
    function setTableNames(moves, times) {}
}
