import QtQuick 2.12
import "chatgrid.js" as ChatGrid

// The matrix chat keyboard and the note keyboard: 45 cells (five large phrase and command cells on
// the left, a block of 5 x 8 letters), the input field and the recent messages.
ScreenBase {
    id: chatwindow
    objectName: "chatwindow"
    hasUnreadnotification: false
    hasDialogWithButtons: true
    textWindowBackground: "white"
    textWindowTextColor: "#000040"
    textWindowBorderColor: "#000040"

    ChatPanels {
        id: panels
        kx: chatwindow.kx
        ky: chatwindow.ky
        panelColor: chatwindow.color
        textColor: chatwindow.textWindowTextColor
        background: chatwindow.textWindowBackground
        borderColor: chatwindow.textWindowBorderColor
        messagesModel: typeof messages === "undefined" ? null : messages
        onKeyClicked: chatwindow.keyClicked(key)
        onKeyReleaseClicked: chatwindow.keyReleaseClicked(key)
    }

    function createButtons() { ChatGrid.create(chatwindow, 330) }
    function createParts() {
        dialog = createPart(dialogrc)
        connectionbutton = createPart(connectionbuttonrc)
        dialogwithbuttons = createPart(dialogwithbuttonsrc)
        exitbutton = createPart(exitbuttonrc)
    }

    function setBtn(btnId, text, picture, stateIndex) {
        var cell = cellById(btnId)
        if (!cell)
            return
        cell.setText(text, "", "")
        var source = picture ? picture : cell.emptyPicture
        cell.setPicture(source, source, source)
        cell.forcedSetState(stateIndex)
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
    function showBtn(id) {
        unMarkAllBtns()
        var cell = cellById(id)
        if (cell) {
            cell.setState(3)
            cell.setMarked(true)
        }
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
    function dialogIsDisplayed() { return dialog !== null && dialog.visible }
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
