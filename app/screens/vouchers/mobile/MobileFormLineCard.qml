pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One ledger line of the phone form's accounting mode: the side tag, ledger and amount in its
// header; the ledger field, the amount and, for a bill-wise ledger, the bills button when open.
Rectangle {
    id: root
    required property MobileAddVoucherScreenState form
    required property int index
    required property bool isDebit
    required property string ledgerName
    required property bool hasLedger
    required property string amountText
    required property string amountLabel
    required property bool billWise
    required property string billsText
    required property bool removable
    required property bool open
    signal billsRequested(int line)
    signal ledgerRequested(int line)

    readonly property color sideColor: isDebit ? AppColors.infoFg : AppColors.successFg
    objectName: "lineCard" + index
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 16
    radius: 10
    color: AppColors.background
    border.color: Qt.rgba(sideColor.r, sideColor.g, sideColor.b, 0.5)

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            MobileFormPill { text: root.isDebit ? "DR" : "CR"; tint: root.sideColor }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    objectName: "lineLedger"
                    Layout.fillWidth: true
                    text: root.ledgerName
                    font.bold: root.hasLedger
                    color: root.hasLedger ? AppColors.textPrimary : AppColors.textSecondary
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "lineAmountLabel"
                    text: root.amountLabel
                    font.pixelSize: 12
                    color: AppColors.textSecondary
                }
                TapHandler { onTapped: root.form.entries.toggleLine(root.index) }
            }
            ToolButton {
                objectName: "removeLine"
                enabled: root.removable
                contentItem: MaterialIcon { name: "close"; size: 18; color: enabled ? AppColors.dangerFg : AppColors.divider }
                onClicked: root.form.entries.removeLine(root.index)
            }
            MaterialIcon {
                name: "expand_more"
                color: AppColors.textSecondary
                rotation: root.open ? 180 : 0
                Behavior on rotation { NumberAnimation { duration: 180 } }
                TapHandler { onTapped: root.form.entries.toggleLine(root.index) }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: opacity > 0
            opacity: root.open ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 180 } }
            spacing: 6
            MobileFormLedgerField {
                label: "Ledger"
                ledgerName: root.hasLedger ? root.ledgerName : ""
                billWise: root.billWise
                onClicked: root.ledgerRequested(root.index)
            }
            TextField {
                objectName: "lineAmount"
                Layout.fillWidth: true
                placeholderText: "Amount"
                text: root.amountText
                leftPadding: 28
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                onTextEdited: {
                    const kept = root.form.entries.setAmount(root.index, text)
                    if (kept !== text)
                        text = kept
                }
                Label { x: 8; anchors.verticalCenter: parent.verticalCenter; text: "₹"; color: AppColors.textSecondary }
            }
            Button {
                objectName: "billsButton"
                visible: root.billWise
                text: root.billsText
                flat: true
                onClicked: root.billsRequested(root.index)
            }
        }
    }
}
