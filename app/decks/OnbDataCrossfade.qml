import QtQuick
import Zuvo

// Shows one instance of its component under a key: a new key fades the old instance out and the
// new one in; the same key with another component swaps it in place. What a page shows on arrival,
// before its first frame, is never animated.
Item {
    id: root
    property string key
    property Component sourceComponent
    property int duration: 180
    property bool _ready: false
    property Item current: null
    implicitHeight: current ? current.implicitHeight : 0
    implicitWidth: current ? current.implicitWidth : 0

    function _make() {
        if (!sourceComponent)
            return null
        return sourceComponent.createObject(root, { width: Qt.binding(() => root.width) })
    }
    function _swap(animated) {
        const old = current
        current = _make()
        if (!old)
            return
        const ms = _ready ? OnbStyle.durationFor(duration) : 0
        if (!animated || ms === 0) {
            old.parent = null
            old.destroy()
            return
        }
        old.z = -1
        current.opacity = 0
        fadeOut.createObject(root, { target: old, duration: ms }).start()
        fadeIn.createObject(root, { target: current, duration: ms }).start()
    }
    onKeyChanged: if (current) _swap(true)
    onSourceComponentChanged: _swap(false)
    Component.onCompleted: {
        if (!current)
            current = _make()
        // A page torn down before the next turn of the loop leaves nothing to mark.
        Qt.callLater(() => { if (root) root._ready = true })
    }

    Component {
        id: fadeOut
        NumberAnimation {
            property: "opacity"; to: 0; easing.type: Easing.InCubic
            onFinished: {
                if (target) {
                    target.parent = null
                    target.destroy()
                }
                destroy()
            }
        }
    }
    Component {
        id: fadeIn
        NumberAnimation {
            property: "opacity"; to: 1; easing.type: Easing.OutCubic
            onFinished: destroy()
        }
    }
}
