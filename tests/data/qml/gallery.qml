import QtQuick 2.12
import "qrc:/QML"

// Every shared part of the screens in known colours, for the screenshot test: the four cell
// states, a white picture under three tints, the flash picture under its tint, the indicator's
// three colours, the dialog and the exit button. Design coordinates, 1920 x 1080.
ScreenBase {
    id: gallery
    objectName: "gallery"
    hasUnreadnotification: false

    function createButtons() {
        for (var state = 0; state < 4; ++state) {
            var cell = createButton(state, 100 + 250 * state, 100, 200, 200)
            cell.setText("", "", "")
        }
        var white = Qt.resolvedUrl("../pictures/white.svg")
        for (var i = 0; i < 3; ++i) {
            var pictured = createButton(10 + i, 1100 + 250 * i, 100, 200, 200)
            pictured.setPicture(white, white, white)
        }
        createButton(20, 100, 700, 300, 300)
    }

    function showGallery() {
        setWindowParams("#204060")
        setButtonBackground("#FF0000", "#00FF00", "#0000FF")
        setButtonTextColors("#FFFFFF", "#FFFFFF", "#FFFFFF")
        setButtonImageColors("#FF8000", "#00FFFF", "#FF00FF")
        setButtonBorder("#FFFF00", "#800080", "#008080", "#FFFFFF", 10, 20)
        for (var state = 0; state < 4; ++state)
            cellById(state).forcedSetState(state)
        for (var i = 0; i < 3; ++i)
            cellById(10 + i).forcedSetState(i)
        var flash = cellById(20)
        flash.setFlashImage(true, Qt.resolvedUrl("../pictures/flash.png"), "#0000FF", 0.5, 20)
        flash.forcedSetState(1)

        var orange = createPart(connectionbuttonrc)
        orange.x = 60 * kx
        orange.changeState(1)
        var green = createPart(connectionbuttonrc)
        green.x = 110 * kx
        green.changeState(2)

        setDialogTextColor("#FFFF00")
        showDialog("ГАЛЕРЕЯ ГАЛЕРЕЯ")
    }
}
