pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The answer's follow-up chips: a next question (forward arrow) or a ledger to open (wallet).
Flow {
    id: root
    objectName: "actionsRow"
    required property RavOzeAnswerScreenState screen
    readonly property bool dark: Material.theme === Material.Dark
    spacing: 8
    Repeater {
        model: root.screen.explain.actions
        delegate: AbstractButton {
            id: chip
            required property var modelData
            objectName: modelData.kind === "ledger" ? "ledgerChip" : "nextChip"
            text: modelData.label
            implicitHeight: Math.max(34, chipRow.implicitHeight + 14)
            implicitWidth: Math.min(chipRow.implicitWidth + 24, root.width)
            contentItem: RowLayout {
                id: chipRow
                spacing: 6
                MaterialIcon {
                    name: chip.modelData.kind === "ledger" ? "account_balance_wallet" : "arrow_forward"
                    size: 16
                    color: AppColors.of(root.dark).answerAccent
                }
                Label {
                    Layout.maximumWidth: root.width - 60
                    text: chip.text
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: AppColors.of(root.dark).answerAccent
                }
            }
            background: Rectangle {
                radius: 17
                color: AppColors.of(root.dark).answerAccentSoft
                border.color: AppColors.of(root.dark).answerAccentBorder
            }
            onClicked: root.screen.explain.tapAction(chip.modelData.index)
        }
    }
}
