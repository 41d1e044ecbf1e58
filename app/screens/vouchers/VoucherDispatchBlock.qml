pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The dispatch details: delivery note, dispatch document, route, carrier, lading number with its
// date and the vehicle.
ColumnLayout {
    id: root
    required property AddVoucherScreenState form
    signal pickBlDate()
    objectName: "dispatchBlock"
    Layout.fillWidth: true
    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        VoucherFormField { form: root.form; key: "deliveryNote"; label: "Delivery note no" }
        VoucherFormField { form: root.form; key: "dispatchDoc"; label: "Dispatch doc no" }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        VoucherFormField { form: root.form; key: "dispatchedThrough"; label: "Dispatched through" }
        VoucherFormField { form: root.form; key: "destination"; label: "Destination" }
    }
    VoucherFormField { form: root.form; key: "carrierName"; label: "Carrier / Agent" }
    RowLayout {
        id: ladingRow
        Layout.fillWidth: true
        spacing: 10
        VoucherFormField {
            form: root.form
            key: "billOfLadingNo"
            label: "Bill of lading / LR-RR no"
            Layout.preferredWidth: (ladingRow.width - 10) * 3 / 5
        }
        Rectangle {
            objectName: "blDateTile"
            Layout.preferredWidth: (ladingRow.width - 10) * 2 / 5
            Layout.alignment: Qt.AlignBottom
            implicitHeight: 44
            radius: 6
            color: "transparent"
            border.color: AppColors.divider
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 4
                MaterialIcon { name: "event"; size: 18; color: AppColors.textSecondary }
                Label {
                    objectName: "blDateText"
                    text: root.form.details.hasBlDate ? root.form.details.blDateText : "LR date"
                    color: root.form.details.hasBlDate ? AppColors.textPrimary : AppColors.textSecondary
                    Layout.fillWidth: true
                }
                ToolButton {
                    objectName: "blDateClear"
                    visible: root.form.details.hasBlDate
                    contentItem: MaterialIcon { name: "close"; size: 16; color: AppColors.textSecondary }
                    onClicked: root.form.details.clearBlDate()
                }
            }
            MouseArea {
                anchors.fill: parent
                anchors.rightMargin: root.form.details.hasBlDate ? 40 : 0
                cursorShape: Qt.PointingHandCursor
                onClicked: root.pickBlDate()
            }
        }
    }
    VoucherFormField { form: root.form; key: "vehicleNo"; label: "Motor vehicle no" }
}
