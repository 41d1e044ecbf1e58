import QtQuick
import QtQuick.Layouts
import Zuvo

// A picker field of the wizard's ledger cards: a label, then the chosen ledger (or a muted
// "Select ledger") with a search icon; flagged red; disabled fields do not respond to taps.
ColumnLayout {
    id: root
    property string label
    // {text, chosen, enabled, flagged}
    property var field: ({ text: "Select ledger", chosen: false, enabled: true, flagged: false })
    signal tapped()
    spacing: 4
    WizardText { text: root.label; size: 11; color: root.field.flagged ? "#D70015" : "#6E6E73" }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 36
        radius: 8
        opacity: root.field.enabled ? 1 : 0.55
        color: root.field.flagged ? "#FFF1F0" : root.field.enabled ? "white" : "#F5F5F7"
        border.color: root.field.flagged ? "#D70015" : "#D2D2D7"
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 8
            WizardText {
                objectName: root.objectName + "Text"
                Layout.fillWidth: true
                elide: Text.ElideRight
                text: root.field.text
                color: root.field.chosen ? "#1D1D1F" : "#A1A1A6"
            }
            MaterialIcon { name: "search"; size: 16; color: "#86868B"; visible: root.field.enabled }
        }
        MouseArea {
            anchors.fill: parent
            enabled: root.field.enabled
            cursorShape: Qt.PointingHandCursor
            onClicked: root.tapped()
        }
    }
}
