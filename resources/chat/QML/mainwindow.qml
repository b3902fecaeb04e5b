import QtQuick 2.12

// The main menu: chat, three quick requests, tired, news, memory game and the custom screen.
ScreenBase {
    id: mainWindow
    objectName: "mainwindow"

    function createButtons() {
        var cells = [
            [0, 605, 185, "chat.svg"], [1, 880, 185, "water.svg"], [2, 1155, 185, "eat.svg"],
            [3, 605, 460, "wc.svg"], [4, 880, 460, "zzz.svg"], [5, 1155, 460, "news.svg"],
            [6, 605, 735, "memory.svg"], [7, 880, 735, "Polzovatel_1.svg"]
        ]
        for (var i = 0; i < cells.length; ++i) {
            var picture = "qrc:/PICTURES/" + cells[i][3]
            var cell = createButton(cells[i][0], cells[i][1], cells[i][2], 165, 165)
            if (!cell)
                continue
            cell.setbuttonRadius(15)
            cell.setPicture(picture, picture, picture)
        }
        // Shown by the hub only when the user's custom screen exists.
        setButtonVisible(7, false)
    }
}
