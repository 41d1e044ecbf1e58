pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One additional ledger of the phone's invoice: ledger, side, amount and, on the adding side,
// whether it is part of the GST base.
Rectangle {
    id: root
    required property MobileAddVoucherScreenState form
    required property int index
    required property bool isDebit
    required property string ledgerName
    required property string amountText
    required property bool addsToBill
    required property bool includeInTaxable
    signal ledgerRequested(int line)

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 16
    radius: 10
    color: AppColors.background
    border.color: AppColors.divider

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            MobileFormLedgerField {
                label: "Ledger"
                ledgerName: root.ledgerName
                onClicked: root.ledgerRequested(root.index)
            }
            ToolButton {
                contentItem: MaterialIcon { name: "close"; size: 18; color: AppColors.dangerFg }
                onClicked: root.form.invoice.removeCharge(root.index)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            Repeater {
                model: [true, false]
                delegate: Rectangle {
                    id: side
                    required property bool modelData
                    readonly property bool current: side.modelData === root.isDebit
                    readonly property color tint: side.modelData ? AppColors.infoFg : AppColors.successFg
                    implicitWidth: 44
                    implicitHeight: sideLabel.implicitHeight + 12
                    color: current ? Qt.rgba(tint.r, tint.g, tint.b, 0.12) : "transparent"
                    border.color: AppColors.divider
                    Label {
                        id: sideLabel
                        anchors.centerIn: parent
                        text: side.modelData ? "DR" : "CR"
                        font.bold: side.current
                        color: side.current ? side.tint : AppColors.textSecondary
                    }
                    TapHandler { onTapped: root.form.invoice.setChargeSide(root.index, side.modelData) }
                }
            }
            TextField {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                placeholderText: "Amount"
                text: root.amountText
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                onTextEdited: {
                    const kept = root.form.invoice.setChargeAmount(root.index, text)
                    if (kept !== text)
                        text = kept
                }
            }
        }
        CheckBox {
            visible: root.addsToBill
            text: "Include in GST base"
            checked: root.includeInTaxable
            onToggled: root.form.invoice.setChargeIncluded(root.index, checked)
        }
    }
}
