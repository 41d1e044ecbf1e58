import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The workspace saved on this device, with "Continue to app"; the compact form, inside the error
// panel, has no button.
AccountCard {
    id: root
    property var workspace: ({})
    property bool compact: false
    property bool busy: false
    signal continueClicked()
    padding: compact ? 12 : 16
    GridLayout {
        Layout.fillWidth: true
        columns: !root.compact && root.width >= 520 ? 2 : 1
        ColumnLayout {
            Layout.fillWidth: true
            Label { text: "Saved workspace on this device"; font.pixelSize: 12; color: AppColors.textSecondary }
            Label {
                objectName: "savedWorkspaceName"
                text: root.workspace.accountName || ""
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            Label {
                Layout.fillWidth: true
                text: (root.workspace.roleLabel || "") + " - " + (root.workspace.accessLine || "")
                wrapMode: Text.WordWrap
                maximumLineCount: root.compact ? 2 : 4
                elide: Text.ElideRight
                color: AppColors.textSecondary
            }
        }
        Button {
            objectName: "savedContinueButton"
            visible: !root.compact
            text: "Continue to app"
            flat: true
            font.capitalization: Font.MixedCase
            enabled: !root.busy
            onClicked: root.continueClicked()
        }
    }
}
