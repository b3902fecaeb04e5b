import QtQuick 2.12

// The eight sectors of the sector keyboards around (960, 635), with what a screen does to them.
// A flashed sector slides 50 units outward along its axis and back when unflashed. The screen
// passes its scale and itself (whose sendBtnClickMessage a click reaches).
Item {
    id: circle
    anchors.fill: parent

    property real kx: 1
    property real ky: 1
    property var screen: parent

    // Design rest positions and outward targets of sectors 0 to 7.
    readonly property var restPositions: [Qt.point(0, 165), Qt.point(-5, 165), Qt.point(-5, 160), Qt.point(-5, 155),
                                          Qt.point(0, 155), Qt.point(5, 155), Qt.point(5, 160), Qt.point(5, 165)]
    readonly property var outwardPositions: [Qt.point(0, 215), Qt.point(-30, 190), Qt.point(-55, 160),
                                             Qt.point(-30, 130), Qt.point(0, 105), Qt.point(30, 130),
                                             Qt.point(55, 160), Qt.point(30, 190)]

    // One sector: its position moves when flashed, its translation stays at the rest position, so
    // the canvas origin lies at the sum of both.
    component Sector: PiePiece {
        id: sector
        property int sectorNumber: 0
        property real designX: circle.restPositions[sectorNumber].x
        property real designY: circle.restPositions[sectorNumber].y
        buttonId: sectorNumber
        angle: sectorNumber * 45
        kx: circle.kx
        ky: circle.ky
        screen: circle.screen
        x: designX * kx
        y: designY * ky
        transform: Translate {
            x: circle.restPositions[sector.sectorNumber].x * circle.kx
            y: circle.restPositions[sector.sectorNumber].y * circle.ky
        }
        Component.onCompleted: {
            setText("test" + (sectorNumber + 1))
            setPicture("qrc:/PICTURES/empty.svg", "qrc:/PICTURES/empty.svg", "qrc:/PICTURES/empty.svg")
        }

        function slideOut() {
            back.stop()
            out.start()
        }
        function slideBack() {
            out.stop()
            back.start()
        }
        ParallelAnimation {
            id: out
            NumberAnimation {
                target: sector; property: "designX"; duration: 50
                to: circle.outwardPositions[sector.sectorNumber].x
            }
            NumberAnimation {
                target: sector; property: "designY"; duration: 50
                to: circle.outwardPositions[sector.sectorNumber].y
            }
        }
        ParallelAnimation {
            id: back
            NumberAnimation {
                target: sector; property: "designX"; duration: 50
                to: circle.restPositions[sector.sectorNumber].x
            }
            NumberAnimation {
                target: sector; property: "designY"; duration: 50
                to: circle.restPositions[sector.sectorNumber].y
            }
        }
    }

    Sector { id: sector0; sectorNumber: 0 }
    Sector { id: sector1; sectorNumber: 1 }
    Sector { id: sector2; sectorNumber: 2 }
    Sector { id: sector3; sectorNumber: 3 }
    Sector { id: sector4; sectorNumber: 4 }
    Sector { id: sector5; sectorNumber: 5 }
    Sector { id: sector6; sectorNumber: 6 }
    Sector { id: sector7; sectorNumber: 7 }

    readonly property var sectors: [sector0, sector1, sector2, sector3, sector4, sector5, sector6, sector7]

    // A number outside 0 to 7 names no sector: an out-of-range value must not act on sector 0.
    function sector(btnId) {
        var n = Number(btnId)
        return n >= 0 && n < 8 && Math.floor(n) === n ? sectors[n] : null
    }
    function eachSector(action) {
        for (var i = 0; i < sectors.length; ++i)
            action(sectors[i])
    }

    function setBtn(btnId, textStr, picture, stateIndex) {
        var s = sector(btnId)
        if (!s)
            return
        s.setText(textStr)
        s.setPicture(picture, picture, picture)
        s.setState(stateIndex)
    }
    function flashBtn(btnId) {
        var s = sector(btnId)
        if (!s)
            return
        s.setState(1)
        s.slideOut()
    }
    function unFlashBtn(btnId) {
        var s = sector(btnId)
        if (!s)
            return
        s.setState(0)
        s.slideBack()
    }
    function unFlashAllBtns() {
        eachSector(function(s) {
            s.setState(0)
            s.slideBack()
        })
    }
    function showBtn(btnId) {
        var s = sector(btnId)
        if (!s)
            return
        unMarkAllBtns()
        s.setState(3)
        s.setMarked(true)
    }
    function unMarkAllBtns() { eachSector(function(s) { s.setMarked(false) }) }

    // The fourth colour is the frames' border, the screen's.
    function setButtonBackground(normal, flash, disable, borderClr) {
        eachSector(function(s) { s.setBackgroundColor(normal, flash, disable) })
        if (borderClr !== undefined && screen)
            screen.textWindowBorderColor = borderClr
    }
    function setButtonTextColors(normal, flash, disable) {
        eachSector(function(s) { s.setButtonTextColors(normal, flash, disable) })
    }
    function setButtonBorder(normal, flash, disable, show, width, widthShow) {
        eachSector(function(s) { s.setButtonBorder(normal, flash, disable, show, width, widthShow) })
    }
    function setButtonTextSz(s1, s2, s3) { eachSector(function(s) { s.setButtonTextSz(s1, s2, s3) }) }
}
