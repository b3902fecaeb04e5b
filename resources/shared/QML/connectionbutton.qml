import QtQuick 2.12

// Shows the web-service connection: red, orange or green; hidden for state -1.
Rectangle {
    id: indicator
    objectName: "connectionbutton"
    x: 10 * (parent ? parent.width / 1920 : 1)
    y: 10 * (parent ? parent.height / 1080 : 1)
    width: 30
    height: 30
    color: "red"
    border.color: "black"
    border.width: 1
    radius: 10
    transform: Scale {
        xScale: indicator.parent ? indicator.parent.width / 1920 : 1
        yScale: indicator.parent ? indicator.parent.height / 1080 : 1
    }

    function changeState(state) {
        if (state === -1)
            visible = false
        else if (state === 0)
            color = "red"
        else if (state === 1)
            color = "orange"
        else if (state === 2)
            color = "green"
    }
}
