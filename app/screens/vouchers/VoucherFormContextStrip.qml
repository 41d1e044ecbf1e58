pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The context strip: company, date (opens the date picker) and the voucher number, scrolling sideways.
Flickable {
    id: root
    required property AddVoucherScreenState form
    signal pickDate()
    implicitHeight: 68
    contentWidth: row.implicitWidth + 24
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    component ContextCard: Rectangle {
        id: card
        property string icon
        property string label
        property bool tappable: false
        default property alias content: holder.data
        signal tapped()
        implicitHeight: 48
        radius: 8
        color: AppColors.surface
        border.color: AppColors.divider
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 8
            MaterialIcon { name: card.icon; size: 18; color: AppColors.textSecondary }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label { text: card.label; font.pixelSize: 10; color: AppColors.textSecondary }
                Item { id: holder; Layout.fillWidth: true; implicitHeight: 20 }
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: card.tappable
            cursorShape: Qt.PointingHandCursor
            onClicked: card.tapped()
        }
    }

    RowLayout {
        id: row
        x: 12
        y: 10
        spacing: 10
        ContextCard {
            icon: "business"
            label: "Company"
            Layout.preferredWidth: 290
            Label {
                objectName: "contextCompany"
                width: parent.width
                text: root.form.companyName
                elide: Text.ElideRight
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
        }
        ContextCard {
            objectName: "contextDateCard"
            icon: "calendar_today"
            label: "Date"
            tappable: true
            Layout.preferredWidth: 190
            onTapped: root.pickDate()
            Label {
                objectName: "contextDate"
                text: root.form.dateText
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
        }
        ContextCard {
            icon: "receipt_long"
            label: "Voucher no."
            Layout.preferredWidth: 220
            TextInput {
                objectName: "voucherNoField"
                width: parent.width
                text: root.form.voucherNo
                color: AppColors.textPrimary
                font.weight: Font.DemiBold
                clip: true
                onTextEdited: root.form.voucherNo = text
                Label {
                    visible: parent.text.length === 0
                    text: "Auto from Tally"
                    color: AppColors.textSecondary
                }
            }
        }
    }
}
