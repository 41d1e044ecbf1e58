import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../../onboarding_ui"

// A phone step's top row: a round back button when there is somewhere to go back to, then the title.
RowLayout {
    id: root
    property string title
    property var back: null
    spacing: 10
    AbstractButton {
        objectName: "mobBack"
        visible: typeof root.back === "function"
        implicitWidth: 34; implicitHeight: 34
        focusPolicy: Qt.NoFocus
        onClicked: if (typeof root.back === "function") root.back()
        background: Rectangle { radius: 17; color: "white"; border.color: Onb.stroke }
        contentItem: MaterialIcon { name: "arrow_back"; size: 18; color: Onb.ink }
    }
    Label {
        objectName: "mobTitle"
        Layout.fillWidth: true
        text: root.title
        elide: Text.ElideRight
        color: Onb.ink
        font: Onb.text(16, Font.DemiBold)
    }
}
