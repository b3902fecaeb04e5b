.pragma library

// Showing and hiding shared by the dialog, the dialog with buttons and the unread notice.

// Shows text in the frame, 600 design pixels wide, centred on its parent; a text wider than the
// frame grows its height. Returns false when the frame already shows that text.
function show(frame, label, text) {
    if (frame.visible && text === label.text)
        return false
    if (text !== undefined && text !== "")
        label.text = text
    frame.height = label.implicitWidth > frame.width ? label.contentHeight + 10 : 80
    var p = frame.parent
    if (p) {
        frame.x = p.width / 2 - (frame.width / 2) * (p.width / 1920)
        frame.y = p.height / 2 - (frame.height / 2) * (p.height / 1080)
    }
    frame.opacity = 0.8
    frame.visible = true
    return true
}

function hide(frame, label) {
    label.focus = false
    frame.opacity = 0
    frame.visible = false
    frame.closed()
}
