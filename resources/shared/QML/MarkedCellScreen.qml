import QtQuick 2.12

// A screen whose shown cell carries the mark alone (showBtn clears the others), with the cell
// functions that the custom screen and the body schemes add to the base.
ScreenBase {
    id: markedScreen

    function showBtn(btnId) {
        unMarkAllBtns()
        var cell = cellById(btnId)
        if (cell) {
            cell.setState(3)
            cell.setMarked(true)
        }
    }
    function getBtnText(btnId) {
        var cell = cellById(btnId)
        return cell ? cell.getCaptionText() : ""
    }
    function enbaleBtn(btnId) {
        var cell = cellById(btnId)
        if (cell)
            cell.setEnable()
    }
    // Cells that can flash are numbered in child order; the others get -1.
    function recalculateBtnIds() {
        var next = 0
        forEachCell(function(cell) {
            var s = cell.getState()
            cell.setId(s === 0 || s === 1 ? next++ : -1)
        })
    }
}
