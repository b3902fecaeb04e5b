.pragma library

// The 45 cells of the matrix chat keyboards, 5 rows of 9: a wide cell (265 x 100) on the left of
// each row, 8 letters (100 x 100) beside it, 145 units apart; the wide cell of row 3 lies 10 lower
// than its row. top is the design y of row 0; the cells are made by the screen's createButton.
var wideCellOffsets = [0, 145, 290, 445, 580]

function create(screen, top) {
    for (var i = 0; i < 45; ++i) {
        var r = Math.floor(i / 9)
        var c = i % 9
        var cell = c === 0 ? screen.createButton(i, 85, top + wideCellOffsets[r], 265, 100)
                           : screen.createButton(i, 595 + 145 * (c - 1), top + 145 * r, 100, 100)
        if (cell)
            cell.setbuttonRadius(15)
    }
}
