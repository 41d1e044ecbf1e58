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
                    // A crore-sized amount shrinks to its chip rather than spill past it.
                    ColumnLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        anchors.rightMargin: 4
                        spacing: 0
                        Item { Layout.fillHeight: true }
                        Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; elide: Text.ElideRight; text: root.form.footerLabels[chip.index] ?? ""; font.pixelSize: 11; color: AppColors.textSecondary }
                        Label {
                            objectName: "footerValue" + chip.index
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 8
                            font.pixelSize: 14
                            text: root.form.footerValues[chip.index] ?? ""
                            font.bold: true
                            color: chip.isDiff ? chip.tint : AppColors.textPrimary
                        }
                        Item { Layout.fillHeight: true }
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
