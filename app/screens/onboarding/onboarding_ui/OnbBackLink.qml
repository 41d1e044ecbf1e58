import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A back arrow and its text above a sign-in page's header; without an action it does nothing.
AbstractButton {
    id: root
    property string label
    property var perform: null
    readonly property bool active: typeof perform === "function"
    padding: 4
    focusPolicy: Qt.NoFocus
    onClicked: if (active) perform()
    contentItem: RowLayout {
        spacing: 6
        opacity: root.active ? (root.down ? 0.6 : 1) : 0.45
        MaterialIcon { name: "arrow_back"; size: 17; color: Onb.muted }
        Label { text: root.label; color: Onb.muted; font: Onb.text(13.5, Font.DemiBold) }
    }
    background: Item {}
}
