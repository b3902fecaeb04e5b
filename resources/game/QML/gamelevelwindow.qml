import QtQuick 2.12

// The game's level screen: the level's grid of cells (on the fifth level the chat keyboard's
// layout with its two framing rectangles), a progress bar along the top and the exit button.
MarkedCellScreen {
    id: gameLevel
    objectName: "gamewindow"

    hasUnreadnotification: false
    hasConnectionButton: false

    property int lstViewBorder: 3
    property string borderColor: "#000040"
    // Growth of the lit target on the first level.
    property int deltaHeight: 20
    property int deltaWidth: 20
    property int gameLevel: 1

    Rectangle {
        id: progressBar
        objectName: "progressBar"
        property real value: 0
        width: parent.width
        height: 4
        visible: false
        color: "grey"
        opacity: 0.5
        border.width: 1
        border.color: gameLevel.color
        Rectangle {
            objectName: "progressPart"
            width: parent.width * progressBar.value
            height: parent.height
            color: gameLevel.color
        }
    }

    Rectangle {
        id: textRect
        objectName: "textRect"
        x: 55 * gameLevel.kx
        y: 40 * gameLevel.ky
        width: 985
        height: 170
        visible: false
        color: gameLevel.color
        border.color: gameLevel.borderColor
        border.width: gameLevel.lstViewBorder
        transform: Scale { xScale: gameLevel.kx; yScale: gameLevel.ky }
    }
    Rectangle {
        id: listViewBackgroundRect
        objectName: "listViewBackgroundRect"
        x: 1085 * gameLevel.kx
        y: 40 * gameLevel.ky
        width: 770
        height: 170
        visible: false
        color: gameLevel.color
        border.color: gameLevel.borderColor
        border.width: gameLevel.lstViewBorder
        transform: Scale { xScale: gameLevel.kx; yScale: gameLevel.ky }
    }

    function init(level, rows, columns) {
        if (rows < 2 || columns < 2) {
            console.log("init level=" + level + " error! rows=" + rows + " cols=" + columns)
            return
        }
        gameLevel.gameLevel = level + 1
        var chatLayout = level === 4
        textRect.visible = chatLayout
        listViewBackgroundRect.visible = chatLayout
        if (chatLayout)
            createChatLayout()
        else
            createGrid(rows, columns)
        dialog = createPart(dialogrc)
        if (dialog)
            dialog.hideDialog()
        exitbutton = createPart(exitbuttonrc)
    }
    function addCell(id, dx, dy, w, h) {
        var cell = createButton(id, dx, dy, w, h)
        if (cell)
            cell.setbuttonRadius(15)
    }
    function createChatLayout() {
        var firstColumnY = [290, 435, 580, 735, 870]
        for (var i = 0; i < 45; ++i) {
            var row = Math.floor(i / 9)
            var column = i - 9 * row
            if (column === 0)
                addCell(i, 85, firstColumnY[row], 265, 100)
            else
                addCell(i, 595 + 145 * (column - 1), 290 + 145 * row, 100, 100)
        }
    }
    function createGrid(rows, columns) {
        var gapX = (1520 - columns * 110) / (columns - 1)
        var gapY = (680 - rows * 110) / (rows - 1)
        for (var i = 0; i < rows * columns; ++i) {
            var row = Math.floor(i / columns)
            var column = i - row * columns
            addCell(i, 200 + (110 + gapX) * column, 200 + (110 + gapY) * row, 110, 110)
        }
    }

    function setButton(btnId, text, picture, flashedPicture, state) {
        var cell = cellById(btnId)
        if (!cell)
            return
        cell.visible = true
        cell.setText(text, "", "")
        cell.setPictureWithAnimation(picture, flashedPicture, picture)
        cell.setState(state)
    }
    function setProgress(percent) {
        progressBar.visible = true
        progressBar.value = percent / 100
    }

    // On the first level the lit target grows by deltaWidth x deltaHeight around its centre.
    function resize(cell, sign) {
        cell.x = cell.x - sign * (deltaWidth / 2) * kx
        cell.y = cell.y - sign * (deltaHeight / 2) * ky
        cell.width = cell.width + sign * deltaWidth
        cell.height = cell.height + sign * deltaHeight
    }
    function flashBtn(btnId) {
        var cell = cellById(btnId)
        if (!cell)
            return
        if (gameLevel.gameLevel === 1 && cell.marked && cell.getState() !== 1)
            resize(cell, 1)
        cell.setState(1)
    }
    function unFlashAllBtns() {
        forEachCell(function(cell) {
            if (gameLevel.gameLevel === 1 && cell.marked && cell.getState() === 1)
                resize(cell, -1)
            cell.setState(0)
        })
    }
    function showBtn(btnId) {
        forEachCell(function(cell) {
            cell.setMarked(false)
            cell.useButtonImageAsGif(false)
        })
        var cell = cellById(btnId)
        if (!cell)
            return
        cell.setState(3)
        cell.setMarked(true)
        if (gameLevel.gameLevel === 1)
            cell.useButtonImageAsGif(true)
    }

    function showDialog(text) {
        if (dialog)
            dialog.showDialog(text)
    }
    function hideDialog() {
        if (dialog)
            dialog.hideDialog()
    }
    function destroyUnreadnotification() {}

    function setWindowParams(background, intputTextBackground, textInRectColor) {
        color = background
    }
    function setButtonBackground(backgroundNormal, backgroundFlash, backgroundDisable, borderClr) {
        forEachCell(function(cell) { cell.setBackgroundColor(backgroundNormal, backgroundFlash, backgroundDisable) })
        if (borderClr !== undefined)
            borderColor = borderClr
    }
    function setUnreadnotificationTextColor(tcolor) {}
}
