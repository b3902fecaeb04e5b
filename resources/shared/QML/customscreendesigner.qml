import QtQuick 2.12

// A carer's screen of phrases and commands: the chat program runs it, the designer previews it. The
// grid is built by init_custom() from the screen file's values, not by init().
MarkedCellScreen {
    id: customWindow
    objectName: "customwindow"

    hasUnreadnotification: false
    property string borderColor: "#000040"
    textWindowBorderColor: borderColor
    // The styling's border colour reaches the base's text-window colour; this screen names it borderColor.
    onTextWindowBorderColorChanged: borderColor = textWindowBorderColor

    function init() {}

    function init_custom(rowsCount, columnsCount, defaultButtonWidth, defaultButtonHeight, screenOffsetX, screenOffsetY) {
        if (rowsCount < 2 || columnsCount < 2) {
            console.log("init error! rows=" + rowsCount + " cols=" + columnsCount)
            return
        }
        var workWidth = 1920 - 2 * screenOffsetX
        var workHeight = 1080 - 2 * screenOffsetY
        var gapX = (workWidth - columnsCount * defaultButtonWidth) / (columnsCount - 1)
        var gapY = (workHeight - rowsCount * defaultButtonHeight) / (rowsCount - 1)
        for (var i = 0; i < rowsCount * columnsCount; ++i) {
            var r = Math.floor(i / columnsCount)
            var c = i - r * columnsCount
            var cell = createButton(i, screenOffsetX + (defaultButtonWidth + gapX) * c,
                                    screenOffsetY + (defaultButtonHeight + gapY) * r,
                                    defaultButtonWidth, defaultButtonHeight)
            if (cell) {
                cell.setbuttonRadius(15)
                cell.setIgnoreAutoscale(true)
            }
        }
        createParts()
        if (dialog)
            dialog.hideDialog()
    }

    function setButton(btnId, text, picture, pictureFlashed, stateIndex) {
        var cell = cellById(btnId)
        if (!cell)
            return
        cell.visible = true
        cell.setText(text, "", "")
        cell.setPicture(picture, pictureFlashed, picture)
        cell.setState(stateIndex)
        cell.setForcedClickable(true)
    }
    function forcedSetButtonState(btnId, stateIndex) {
        var cell = cellById(btnId)
        if (cell)
            cell.forcedSetState(stateIndex)
    }
    function hideButton(buttonID) { setButtonVisible(buttonID, false) }
    // This screen has no unread notice.
    function showUnreadnotification(text) {}
    function hideUnreadnotification() {}
    function destroyUnreadnotification() {}
    function setUnreadnotificationTextColor(tcolor) {}
    function setUnreadedMessagesCount(btnId, count) {}
}
