import QtQuick 2.12

// Stands in for every screen document that is not written yet: the shared root with its dialog,
// notice, indicator and exit button, the lower-left name of the document it stands for, and empty
// forms of the functions that only some screens have, so the hub can call them on any screen.
ScreenBase {
    id: placeholder
    objectName: "placeholder"

    function setStartButtonText(text) {}
    function setTextBtnText(t1, t2, t3, t4, t5, t6) {}
    function setPictureForWriteBtn(url) {}
    function scrollList(up) {}
    function scrollingList(up) {}
    function scrollingListByItem(up) {}
    function scrollingListToItem(index, callEvent) {}
    function setWriteButtonEnabled() {}
    function setWriteButtonDisabled() {}
    function setResultText(text) {}
    function setTableNames(moves, times) {}

    Text {
        objectName: "documentName"
        x: 10 * placeholder.kx
        anchors.bottom: parent.bottom
        font.family: "Tahoma"
        font.pixelSize: 20 * placeholder.ky
        text: Qt.resolvedUrl("").toString().replace(/^.*\//, "")
    }
}
