import QtQuick 2.12

// The spy of the chat hub's tests with the level screen's own functions.
SpyScreen {
    focus: true
    Keys.onPressed: keyClicked(event.key)
    function init(level, rows, columns) { record("init", arguments) }
    function setButton(id, text, picture, flashedPicture, state) { record("setButton", arguments) }
    function setProgress(percent) { record("setProgress", arguments) }
}
