import QtQuick 2.12

// The contacts screen, and the news-feed list: 18 cells a page in 3 rows of 6, the last cell of
// each row an arrow or the back cell.
ScreenBase {
    id: contactsWindow
    objectName: "contactswindow"
    buttonrc: "qrc:/QML/contactbutton.qml"
    buttonObjectName: "contactbutton"

    function createButtons() {
        for (var i = 0; i < 18; ++i) {
            var row = Math.floor(i / 6)
            var column = i % 6
            var cell = createButton(i, 215 + 265 * column, 185 + 265 * row, 165, 165)
            if (cell) {
                cell.setbuttonRadius(15)
                cell.visible = false
            }
        }
    }

    function setButton(btnId, visible, type, state, name, picture) {
        var cell = cellById(btnId)
        if (!cell)
            return
        cell.visible = visible
        if (type === 0) {
            cell.setContactName(name)
            if (visible)
                cell.setContactImage(picture)
        } else if (type === 1 || type === 2 || type === 3) {
            cell.setAsButtonUpDownBack(type - 1)
        }
        // A drawn page decides the state itself, also for a cell disabled on the page before.
        cell.setEnable()
        cell.setState(state)
    }
    function setUnreadedMessagesCount(btnId, count) {
        var cell = cellById(btnId)
        if (cell)
            cell.setUnreadedMessagesCount(count)
    }
    function clearAllUnreadedMessages() {
        forEachCell(function(cell) { cell.setUnreadedMessagesCount(0) })
    }
    function setButtonBorder(normal, flash, disable, width) {
        forEachCell(function(cell) { cell.setBorder(normal, flash, disable, width) })
    }
    function setButtonImageColors(normal, flash, disable) {}
    function unMarkAllBtns() {}
}
