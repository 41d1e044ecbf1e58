import QtQuick
import Zuvo

// The bespoke body the screen chose: the QML file of this folder that the state names, given the
// screen; the body reads its model from `screen.bodies.model`. Nothing while the state names none.
Loader {
    id: root
    objectName: "customBody"
    required property RavOzeAnswerScreenState screen
    readonly property string qml: screen.bodies.qml
    active: qml !== ""
    function reload() {
        if (root.qml === "")
            root.source = ""
        else
            root.setSource(Qt.resolvedUrl(root.qml + ".qml"), { screen: root.screen })
    }
    onQmlChanged: reload()
    Component.onCompleted: reload()
}
