pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The sticky footer: the running totals of the mode and the post button across the width.
Rectangle {
    id: root
    required property AddVoucherScreenState form
    required property Item page
    implicitHeight: column.implicitHeight + 20
    color: AppColors.surface

    component TotalChip: ColumnLayout {
        id: chip
        property string label
        property string amount
        property color colour: AppColors.textPrimary
        spacing: 0
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        // Labels that fill let the chip take its share of the row; a layout is no wider than its items allow.
        Label { Layout.fillWidth: true; text: chip.label; font.pixelSize: 10; color: AppColors.textSecondary }
        // An amount wider than its share (more digits than Tally takes) ends in an ellipsis rather
        // than running into its neighbour.
        Label { Layout.fillWidth: true; objectName: "totalValue"; text: chip.amount; elide: Text.ElideRight; font.pixelSize: 15; font.weight: Font.DemiBold; color: chip.colour }
    }

    Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: AppColors.divider }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 8
        RowLayout {
            objectName: "accountingTotals"
            visible: !root.form.inventoryMode
            Layout.fillWidth: true
            TotalChip { objectName: "totalDr"; label: "Dr"; amount: root.form.lines.drTotalText }
            TotalChip { objectName: "totalCr"; label: "Cr"; amount: root.form.lines.crTotalText }
            TotalChip {
                objectName: "totalDiff"
                label: "Diff"
                amount: root.form.lines.diffText
                colour: root.form.lines.balanced ? root.page.successColour : root.page.errorColour
            }
        }
        RowLayout {
            objectName: "invoiceTotals"
            visible: root.form.inventoryMode
            Layout.fillWidth: true
            Repeater {
                model: root.form.invoice.invoiceTotals.length / 2
                delegate: TotalChip {
                    required property int index
                    Layout.fillWidth: true
                    Layout.preferredWidth: label === "TOTAL" ? 2 : 1
                    label: root.form.invoice.invoiceTotals[index * 2] ?? ""
                    amount: root.form.invoice.invoiceTotals[index * 2 + 1] ?? ""
                }
            }
        }
        Button {
            objectName: "postButton"
            Layout.fillWidth: true
            highlighted: true
            enabled: root.form.result.canPost
            Material.accent: root.form.inventoryMode ? root.page.creditColour : AppColors.accent
            text: root.form.result.postButtonText
            onClicked: root.form.result.post()
            BusyIndicator {
                visible: root.form.result.posting
                running: visible
                width: 20
                height: 20
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: 12
            }
        }
    }
}
