pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The voucher type panel: the company's voucher types to choose from, then what is chosen and the
// warning that stands in the way of posting. The compact panel has no mode and godown rows.
Rectangle {
    id: root
    required property AddVoucherScreenState form
    property bool compact: false
    color: AppColors.surface

    component InfoRow: RowLayout {
        id: info
        property string icon
        property string label
        property string value
        Layout.fillWidth: true
        spacing: 6
        MaterialIcon { name: info.icon; size: 16; color: AppColors.textSecondary }
        Label { text: info.label; font.pixelSize: 12; color: AppColors.textSecondary }
        Item { Layout.fillWidth: true }
        Label {
            text: info.value
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: AppColors.textPrimary
            elide: Text.ElideRight
            // The row may hand the value more width than its text (a longer text shown earlier).
            horizontalAlignment: Text.AlignRight
            Layout.maximumWidth: 160
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            Label {
                text: "Voucher type panel"
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
                Layout.fillWidth: true
            }
            VoucherSmallPill { objectName: "voucherTypeCountPill"; text: String(root.form.types.voucherTypeCount) }
        }
        ListView {
            objectName: "voucherTypeList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 4
            model: root.form.types.voucherTypes
            visible: root.form.types.voucherTypeCount > 0
            delegate: Rectangle {
                id: typeRow
                required property int index
                required property string name
                required property string subtitle
                required property bool selected
                objectName: "voucherTypeRow_" + name
                width: ListView.view.width
                height: 44
                radius: 6
                color: selected ? Qt.rgba(AppColors.accent.r, AppColors.accent.g, AppColors.accent.b, 0.12) : "transparent"
                border.color: selected ? AppColors.accent : AppColors.divider
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label { text: typeRow.name; color: AppColors.textPrimary; elide: Text.ElideRight; Layout.fillWidth: true; font.pixelSize: 13 }
                        Label { text: typeRow.subtitle; color: AppColors.textSecondary; font.pixelSize: 11; elide: Text.ElideRight; Layout.fillWidth: true }
                    }
                    MaterialIcon { visible: typeRow.selected; name: "check"; size: 18; color: AppColors.accent }
                    Label { visible: !typeRow.selected; text: "Choose"; font.pixelSize: 11; color: AppColors.textSecondary }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.form.types.selectVoucherType(typeRow.index)
                }
            }
        }
        Label {
            objectName: "noVoucherTypes"
            visible: root.form.types.voucherTypeCount === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "No voucher types synced"
            color: AppColors.textSecondary
        }
        Rectangle { visible: !root.compact; Layout.fillWidth: true; height: 1; color: AppColors.divider }
        InfoRow { objectName: "panelInvoiceMode"; visible: !root.compact; icon: "receipt_long"; label: "Invoice mode"; value: root.form.types.invoiceModeText }
        InfoRow { objectName: "panelGodown"; visible: !root.compact; icon: "inventory"; label: "Godown"; value: root.form.types.godownText }
        InfoRow { objectName: "panelSelected"; icon: "check_circle"; label: "Selected"; value: root.form.types.selectedTypeText }
        Rectangle {
            objectName: "panelWarning"
            visible: root.form.types.panelWarning.length > 0
            Layout.fillWidth: true
            implicitHeight: warningText.implicitHeight + 12
            radius: 6
            color: AppColors.warningBg
            Label {
                id: warningText
                anchors.fill: parent
                anchors.margins: 6
                wrapMode: Text.WordWrap
                text: root.form.types.panelWarning
                font.pixelSize: 12
                color: AppColors.warningFg
            }
        }
    }
}
