import QtQuick 2.12

// The root of every screen document: the signals the hub connects, the shared parts and the
// standard form of every function the hub and the styling call. A screen overrides only what it
// does otherwise (a derived document's function wins, also where this base calls it) and builds
// its cells in createButtons().
ScreenShortForms {
    id: root
    width: 1920
    height: 1080
    color: "#94B2D6"
    focus: true

    signal buttonClicked(int id)
    signal keyClicked(int id)
    signal keyReleaseClicked(int id)
    signal newsListScrolled(int index)
    signal exitApplication()

    readonly property real kx: width / 1920
    readonly property real ky: height / 1080

    property string buttonrc: "qrc:/QML/button.qml"
    property string dialogrc: "qrc:/QML/dialog.qml"
    property string connectionbuttonrc: "qrc:/QML/connectionbutton.qml"
    property string unreadnotificationrc: "qrc:/QML/unreadnotification.qml"
    property string exitbuttonrc: "qrc:/QML/exitbutton.qml"
    property string dialogwithbuttonsrc: "qrc:/QML/dialogwithbuttons.qml"

    // Which of the optional parts init() creates.
    property bool hasUnreadnotification: true
    property bool hasDialogWithButtons: false
    property bool hasConnectionButton: true
    property bool hasExitButton: true
    // The object name of this screen's cells (the list screens use their own cell component).
    property string buttonObjectName: "button"

    property var dialog: null
    property var dialogwithbuttons: null
    property var connectionbutton: null
    property var unreadnotification: null
    property var exitbutton: null

    // Colours of a text window, for the screens that have one.
    property string textWindowBackground: "white"
    property string textWindowTextColor: "black"
    property string textWindowBorderColor: "black"

    Keys.onPressed: keyClicked(event.key)

    function init() {
        createButtons()
        createParts()
    }
    function createButtons() {}
    function createParts() {
        dialog = createPart(dialogrc)
        if (hasUnreadnotification)
            unreadnotification = createPart(unreadnotificationrc)
        if (hasDialogWithButtons)
            dialogwithbuttons = createPart(dialogwithbuttonsrc)
        if (hasConnectionButton)
            connectionbutton = createPart(connectionbuttonrc)
        if (hasExitButton)
            exitbutton = createPart(exitbuttonrc)
    }
    function createPart(url, properties) {
        var component = Qt.createComponent(url)
        if (component.status !== Component.Ready) {
            console.warn("Cannot create " + url + ": " + component.errorString())
            return null
        }
        return component.createObject(root, properties === undefined ? {} : properties)
    }
    // A cell at design position (dx, dy), following the screen's size.
    function createButton(id, dx, dy, w, h) {
        var cell = createPart(buttonrc, { buttonId: id, width: w, height: h })
        if (cell) {
            cell.x = Qt.binding(function() { return dx * root.kx })
            cell.y = Qt.binding(function() { return dy * root.ky })
        }
        return cell
    }

    function isCell(item) { return item !== null && item.objectName === buttonObjectName }
    function cells() {
        var list = []
        for (var i = 0; i < children.length; ++i)
            if (isCell(children[i]))
                list.push(children[i])
        return list
    }
    function findBtnById(id) {
        for (var i = 0; i < children.length; ++i)
            if (isCell(children[i]) && children[i].buttonId === id)
                return i
        return -1
    }
    function cellById(id) {
        var index = findBtnById(id)
        return index < 0 ? null : children[index]
    }
    function forEachCell(action) {
        var list = cells()
        for (var i = 0; i < list.length; ++i)
            action(list[i], i)
    }
    function setCellState(id, state) {
        var cell = cellById(id)
        if (cell)
            cell.setState(state)
    }

    function sendBtnClickMessage(id) { buttonClicked(id) }

    function showDialog(text) {
        if (dialog)
            dialog.showDialog(text)
    }
    function hideDialog() {
        if (dialog)
            dialog.hideDialog()
        if (dialogwithbuttons)
            dialogwithbuttons.hideDialog()
    }
    function destroyDialog() {
        if (dialog)
            dialog.destroy()
        dialog = null
        if (dialogwithbuttons)
            dialogwithbuttons.destroy()
        dialogwithbuttons = null
    }
    function dialogIsDisplayed() { return dialog !== null && dialog.visible }

    function showUnreadnotification(text) {
        if (unreadnotification)
            unreadnotification.show(text)
    }
    function hideUnreadnotification() {
        if (unreadnotification)
            unreadnotification.hide()
    }
    function destroyUnreadnotification() {
        if (unreadnotification)
            unreadnotification.destroy()
        unreadnotification = null
    }
    function setUnreadedMessagesCount(id, count) {}

    function flashBtn(id) { setCellState(id, 1) }
    function unFlashBtn(id) { setCellState(id, 0) }
    function showBtn(id) { setCellState(id, 3) }
    function disableBtn(id) { setCellState(id, 2) }
    function unFlashAllBtns() { forEachCell(function(cell) { cell.setState(0) }) }
    function unMarkAllBtns() { forEachCell(function(cell) { cell.setMarked(false) }) }
    function enableAllBtn() {
        forEachCell(function(cell, index) {
            cell.setEnable()
            cell.setId(index)
        })
    }
    function buttonIsEnabled(id) {
        var cell = cellById(id)
        return cell !== null && cell.visible && cell.getState() !== 2
    }
    function setButtonVisible(id, visible) {
        var cell = cellById(id)
        if (cell)
            cell.visible = visible
    }
    function changeConnectionState(state) {
        if (connectionbutton)
            connectionbutton.changeState(state)
    }

    function setWindowParams(background, intputTextBackground, textInRectColor) {
        color = background
        if (intputTextBackground !== undefined)
            textWindowBackground = intputTextBackground
        if (textInRectColor !== undefined)
            textWindowTextColor = textInRectColor
    }
    function setButtonBackground(backgroundNormal, backgroundFlash, backgroundDisable, borderClr) {
        forEachCell(function(cell) { cell.setBackgroundColor(backgroundNormal, backgroundFlash, backgroundDisable) })
        if (borderClr !== undefined)
            textWindowBorderColor = borderClr
    }
    function setButtonTextColors(txtNormal, txtFlash, txtDisable) {
        forEachCell(function(cell) { cell.setTextColor(txtNormal, txtFlash, txtDisable) })
    }
    function setButtonImageColors(txtNormal, txtFlash, txtDisable) {
        forEachCell(function(cell) { cell.setImageColor(txtNormal, txtFlash, txtDisable) })
    }
    function setButtonImageOpacity(opacity) {
        forEachCell(function(cell) { cell.setImageOpacity(opacity) })
    }
    function setButtonBorder(borderColorNormal, borderColorFlash, borderColorDisable, borderColorShow, borderWitdh, borderWitdhShow) {
        forEachCell(function(cell) {
            cell.setBorder(borderColorNormal, borderColorFlash, borderColorDisable, borderColorShow,
                           borderWitdh, borderWitdhShow)
        })
    }
    function setButtonTextSz(text1Sz, text2Sz, text3Sz) {
        forEachCell(function(cell) { cell.setTextSz(text1Sz, text2Sz, text3Sz) })
    }
    function setButtonSpecialTextSz(btnId, text1Sz, text2Sz, text3Sz) {
        var cell = cellById(btnId)
        if (cell)
            cell.setTextSz(text1Sz, text2Sz, text3Sz)
    }
    function setDialogTextColor(tcolor) {
        if (dialog)
            dialog.setTextColor(tcolor)
        if (dialogwithbuttons)
            dialogwithbuttons.setTextColor(tcolor)
    }
    function setUnreadnotificationTextColor(tcolor) {
        if (unreadnotification)
            unreadnotification.setTextColor(tcolor)
    }
    function setFlashImageForButtons(use, source, colorOverlay, colorOverlayOpacity, margins) {
        forEachCell(function(cell) { cell.setFlashImage(use, source, colorOverlay, colorOverlayOpacity, margins) })
    }
}
