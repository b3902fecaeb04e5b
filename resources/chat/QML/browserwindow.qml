import QtQuick 2.12

// The page behind a news item, shown for the item's show time; the screen then sends the cell id
// 999 by itself, as it does at once when the page fails and after the show time plus 60 s when the
// load never ends. Only http and https addresses with a host are loaded.
ScreenBase {
    id: browser
    objectName: "browserwindow"
    hasUnreadnotification: false
    hasConnectionButton: false
    hasExitButton: false

    readonly property int leaveId: 999

    // The web view is made with the first page: the toolkit's web engine starts only then, so the
    // document also loads where no page is ever shown.
    property var web: null
    readonly property string webViewSource: "import QtQuick 2.12; import QtWebView 1.1; WebView { objectName: \"webView\"; anchors.fill: parent }"

    function loadingChanged(loadRequest) {
        // WebView.LoadStartedStatus 0, LoadSucceededStatus 2, LoadFailedStatus 3.
        if (loadRequest.status === 0) {
            autoClose.restart()
        } else if (loadRequest.status === 2) {
            startTimer()
        } else if (loadRequest.status === 3) {
            console.warn("Page failed to load: " + loadRequest.url + " " + loadRequest.errorString)
            leave()
        }
    }
    function ensureWebView() {
        if (web === null) {
            web = Qt.createQmlObject(webViewSource, browser, "browserwindow-webview")
            if (web)
                web.loadingChanged.connect(loadingChanged)
        }
        return web
    }

    Timer {
        id: showTimer
        objectName: "showTimer"
        interval: 20000
        repeat: false
        onTriggered: {
            autoClose.stop()
            browser.sendBtnClickMessage(browser.leaveId)
        }
    }
    Timer {
        id: autoClose
        objectName: "autoCloseTimer"
        interval: 20000
        repeat: false
        onTriggered: {
            showTimer.stop()
            browser.sendBtnClickMessage(browser.leaveId)
        }
    }

    function allowedUrl(address) {
        var m = /^https?:\/\/(?:[^\/?#@]*@)?([^\/?#:]+)/i.exec(String(address))
        return m !== null && m[1].length > 0
    }
    function setShowTime(sec) {
        showTimer.interval = sec * 1000
        autoClose.interval = (sec + 60) * 1000
    }
    function setURL(newurl) {
        if (!allowedUrl(newurl)) {
            console.warn("Refused address: " + newurl)
            // Not from inside the hub's call: the hub is still showing this screen.
            Qt.callLater(browser.leave)
            return
        }
        if (ensureWebView())
            web.url = newurl
        else
            Qt.callLater(browser.leave)
    }
    function startTimer() {
        autoClose.stop()
        showTimer.restart()
    }
    function leave() {
        showTimer.stop()
        autoClose.stop()
        sendBtnClickMessage(leaveId)
    }

    function createParts() { dialog = createPart(dialogrc) }
    function showUnreadnotification(text) {}
    function hideUnreadnotification() {}
    function destroyUnreadnotification() {}
    function setUnreadnotificationTextColor(tcolor) {}
    function changeConnectionState(state) {}
    function unMarkAllBtns() {}
    function setUnreadedMessagesCount(id, count) {}
}
