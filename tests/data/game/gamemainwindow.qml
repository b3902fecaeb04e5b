import QtQuick 2.12

// The spy of the chat hub's tests with the start screen's own functions.
SpyScreen {
    focus: true
    Keys.onPressed: keyClicked(event.key)
    function showTextData(text) { record("showTextData", arguments) }
    function setButtonTextAndState(id, text, state) { record("setButtonTextAndState", arguments) }
}
