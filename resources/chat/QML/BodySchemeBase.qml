import QtQuick 2.12

// What the two body schemes share: the cells from a position table, the program's setBtn, and the
// notice that this screen shows on request.
MarkedCellScreen {
    id: bodyScheme
    objectName: "bodyschemewindow"

    // Per cell: design x, y, width, height; x and y are the top left, or the centre when placeByCentre.
    property var cellTable: []
    property bool placeByCentre: false
    property real cellOpacity: 1.0

    function createButtons() {
        for (var i = 0; i < cellTable.length; ++i) {
            var p = cellTable[i]
            var half = placeByCentre ? 0.5 : 0
            var cell = createButton(i, p[0] - p[2] * half, p[1] - p[3] * half, p[2], p[3])
            if (cell) {
                cell.setbuttonRadius(15)
                cell.opacity = cellOpacity
            }
        }
    }

    function setBtn(btnId, text, picture, stateIndex) {
        var cell = cellById(btnId)
        if (!cell)
            return
        cell.setText(text, "", "")
        cell.setPicture(picture, picture, picture)
        cell.setState(stateIndex)
    }
    function showDialogWithButtons(text) {}
}
