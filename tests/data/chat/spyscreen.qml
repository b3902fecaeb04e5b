import QtQuick 2.12

// A screen document for hub tests: every root function the hub may call records its name and its
// arguments with their JavaScript types; callList() hands the record back.
Rectangle {
    id: root
    objectName: "spy"
    width: 1920
    height: 1080
    color: "#94B2D6"

    signal buttonClicked(int id)
    signal keyClicked(int id)
    signal keyReleaseClicked(int id)
    signal newsListScrolled(int index)
    signal exitApplication()

    property var calls: []
    property bool dialogShown: false
    property bool cellsEnabled: true

    function record(name, args) {
        var parts = []
        for (var i = 0; i < args.length; ++i)
            parts.push(typeof args[i] + ":" + args[i])
        calls.push(name + "(" + parts.join(",") + ")")
    }
    function callList() { return calls.join("\u001e") }
    function clearCalls() { calls = []; return true }
    function documentName() { return Qt.resolvedUrl("").toString() }

    function init() { record("init", arguments) }
    function update() { record("update", arguments) }
    function showDialog(text) { record("showDialog", arguments); dialogShown = true }
    function hideDialog() { record("hideDialog", arguments); dialogShown = false }
    function destroyDialog() { record("destroyDialog", arguments) }
    function dialogIsDisplayed() { return dialogShown }
    function showUnreadnotification(text) { record("showUnreadnotification", arguments) }
    function hideUnreadnotification() { record("hideUnreadnotification", arguments) }
    function destroyUnreadnotification() { record("destroyUnreadnotification", arguments) }
    function flashBtn(id) { record("flashBtn", arguments) }
    function unFlashBtn(id) { record("unFlashBtn", arguments) }
    function showBtn(id) { record("showBtn", arguments) }
    function unFlashAllBtns() { record("unFlashAllBtns", arguments) }
    function unMarkAllBtns() { record("unMarkAllBtns", arguments) }
    function buttonIsEnabled(id) { record("buttonIsEnabled", arguments); return cellsEnabled }
    function setButtonVisible(id, state) { record("setButtonVisible", arguments) }
    function changeConnectionState(state) { record("changeConnectionState", arguments) }
    function setStartButtonText(text) { record("setStartButtonText", arguments) }
    // Three captions here; the notes screen has six (the test fixture gives its copy six).
    function setTextBtnText(t1, t2, t3) { record("setTextBtnText", arguments) }
    function setPictureForWriteBtn(url) { record("setPictureForWriteBtn", arguments) }
    function scrollList(up) { record("scrollList", arguments) }
    function scrollingList(up) { record("scrollingList", arguments) }
    function scrollingListByItem(up) { record("scrollingListByItem", arguments) }
    function scrollingListToItem(index, callEvent) { record("scrollingListToItem", arguments) }
    function setWriteButtonEnabled() { record("setWriteButtonEnabled", arguments) }
    function setWriteButtonDisabled() { record("setWriteButtonDisabled", arguments) }
    function setResultText(text) { record("setResultText", arguments) }
    function setTableNames(moves, times) { record("setTableNames", arguments) }
}
