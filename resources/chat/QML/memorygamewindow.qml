import QtQuick 2.12

// The memory game's board: cards built by initCustom(rows, columns), numbered row by row.
ScreenBase {
    id: memorywindow
    objectName: "memorywindow"

    buttonrc: "qrc:/QML/memorybutton.qml"
    buttonObjectName: "memorybutton"
    hasUnreadnotification: false
    hasDialogWithButtons: true

    readonly property int cardSize: 150

    function init() {}

    function initCustom(rawCount, colCount) {
        // A card being destroyed is no card any more: its id goes to the new one.
        forEachCell(function(cell) {
            cell.objectName = ""
            cell.destroy()
        })
        var spaceX = (1920 - colCount * cardSize) / (colCount + 1)
        var spaceY = (1080 - rawCount * cardSize) / (rawCount + 1)
        var addX = 0
        var addY = 0
        if (spaceX - spaceY > 200) {
            spaceX = spaceY + 200
            addX = (1920 - spaceX * (colCount + 1) - colCount * cardSize) / 2
        } else if (spaceY - spaceX > 200) {
            spaceY = spaceX + 200
            addY = (1080 - spaceY * (rawCount + 1) - rawCount * cardSize) / 2
        }
        for (var i = 0; i < rawCount; ++i) {
            for (var j = 0; j < colCount; ++j) {
                var card = createButton(i * colCount + j, addX + spaceX + (cardSize + spaceX) * j,
                                        addY + spaceY + (cardSize + spaceY) * i, cardSize, cardSize)
                if (card)
                    card.setbuttonRadius(15)
            }
        }
        if (!dialog)
            createParts()
    }

    function setBtn(btnId, text, picture, stateIndex) {
        var card = cellById(btnId)
        if (!card)
            return
        card.setText(text, "", "")
        card.setPicture(picture, picture, picture)
        card.setState(stateIndex)
    }
    function enbaleBtn(id) {
        var card = cellById(id)
        if (card)
            card.setEnable()
    }
    function showBtn(id) {
        unMarkAllBtns()
        var card = cellById(id)
        if (card) {
            card.setState(3)
            card.setMarked(true)
        }
    }
    function showDialog(text) {
        if (!dialog)
            return
        dialog.showDialog(text)
        dialog.y = (1080 - dialog.height - 5) * ky
    }
    // The board has no text window: only its colour.
    function setWindowParams(background, intputTextBackground, textInRectColor) { color = background }
}
