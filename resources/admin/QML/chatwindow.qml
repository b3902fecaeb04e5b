import QtQuick 2.12
import "chatgrid.js" as ChatGrid

// The letter keyboard of the calibration and the preview: the chat program's 45 cells, 40 units
// higher, with the phrase captions of its left column.
AdminKeyboardBase {
    id: chatwindow
    objectName: "chatwindow"

    readonly property var wideCellCaptions: ["ПРИВЕТ", "КАК ДЕЛА?", "ОТЛИЧНО", "ДОБАВИТЬ\nВ ЗАМЕТКИ",
                                             "ПОСМОТРЕТЬ\nВСЕ СООБЩЕНИЯ"]

    function createButtons() {
        ChatGrid.create(chatwindow, 290)
        for (var r = 0; r < 5; ++r) {
            var cell = cellById(9 * r)
            if (cell)
                cell.setText(wideCellCaptions[r], "", "")
        }
    }
    function createParts() {
        dialog = createPart(dialogrc)
        connectionbutton = createPart(connectionbuttonrc)
        dialogwithbuttons = createPart(dialogwithbuttonsrc)
    }

    // A disabled cell stays so: the state goes through setState, which a disabled cell ignores.
    function setBtn(btnId, text, picture, stateIndex) {
        var cell = cellById(btnId)
        if (!cell)
            return
        cell.setText(text, "", "")
        cell.setPicture(picture, picture, picture)
        cell.setState(stateIndex)
    }
    // An id that names no cell leaves the current mark alone.
    function showBtn(btnId) {
        var cell = cellById(btnId)
        if (!cell)
            return
        unMarkAllBtns()
        cell.setState(3)
        cell.setMarked(true)
    }
    function unFlashAllBtns() {
        forEachCell(function(cell) { cell.setState(0) })
        if (dialogwithbuttons && dialogwithbuttons.visible) {
            var buttons = dialogwithbuttons.buttons
            for (var i = 0; i < buttons.length; ++i)
                buttons[i].setState(0)
        }
    }
}
