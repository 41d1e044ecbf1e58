pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The running totals and "Queue for Tally": Dr, Cr and Diff for an accounting voucher; Items, GST and
// the rounded TOTAL for an invoice.
ToolBar {
    id: root
    required property MobileAddVoucherScreenState form
    Material.background: AppColors.surface
    Material.elevation: 6
    contentItem: ColumnLayout {
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            spacing: 8
            Repeater {
                model: 3
                delegate: Rectangle {
                    id: chip
                    required property int index
                    readonly property bool isDiff: !root.form.inventoryMode && index === 2
                    readonly property color tint: isDiff ? (root.form.diffShown ? AppColors.dangerFg : AppColors.successFg)
                                                         : AppColors.accent
                    objectName: "footerChip" + index
                    Layout.fillWidth: true
                    Layout.preferredWidth: root.form.inventoryMode && index === 2 ? 2 : 1
                    implicitHeight: 48
                    radius: 10
                    color: Qt.rgba(tint.r, tint.g, tint.b, 0.10)
                    ColumnLayout {
                        anchors.centerIn: parent
                        spacing: 0
                        Label { Layout.alignment: Qt.AlignHCenter; text: root.form.footerLabels[chip.index] ?? ""; font.pixelSize: 11; color: AppColors.textSecondary }
                        Label {
                            objectName: "footerValue" + chip.index
                            Layout.alignment: Qt.AlignHCenter
                            text: root.form.footerValues[chip.index] ?? ""
                            font.bold: true
                            color: chip.isDiff ? chip.tint : AppColors.textPrimary
                        }
                    }
                }
            }
        }
        IconTextButton {
            objectName: "queueButton"
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.bottomMargin: 8
            highlighted: true
            enabled: root.form.canQueue
            text: root.form.submitting ? "Queuing…" : "Queue for Tally"
            iconName: "upload"
            onClicked: root.form.submit()
            BusyIndicator { anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter; width: 24; height: 24; visible: root.form.submitting; running: visible }
        }
    }
}
