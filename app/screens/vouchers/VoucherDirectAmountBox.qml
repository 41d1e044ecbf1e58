pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The direct amount of an invoice typed without items: the pre-tax amount, its GST choice and the
// preview of the sales ledger credit, the GST on top and the line total.
Rectangle {
    id: root
    required property AddVoucherScreenState form
    required property Item page
    objectName: "directAmountBox"
    implicitHeight: column.implicitHeight + 20
    radius: 8
    color: Qt.rgba(page.creditColour.r, page.creditColour.g, page.creditColour.b, 0.06)
    border.color: Qt.rgba(page.creditColour.r, page.creditColour.g, page.creditColour.b, 0.3)

    component PreviewLine: RowLayout {
        property string label
        property string amount
        property color tone: AppColors.textSecondary
        property bool bold: false
        Layout.fillWidth: true
        Label { text: parent.label; color: parent.tone; font.weight: parent.bold ? Font.Bold : Font.Normal; Layout.fillWidth: true }
        Label { objectName: "previewAmount"; text: parent.amount; color: parent.tone; font.weight: parent.bold ? Font.Bold : Font.Normal }
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 10
        spacing: 6
        RowLayout {
            spacing: 6
            MaterialIcon { name: "account_balance_wallet"; size: 18; color: root.page.creditColour }
            Label {
                text: "Or enter amount directly (no item) — amount is pre-tax; GST is added on top"
                font.pixelSize: 12
                color: AppColors.textPrimary
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label { text: "Taxable amount (pre-tax)"; font.pixelSize: 11; color: AppColors.textSecondary }
                TextField {
                    id: amount
                    objectName: "directAmountField"
                    Layout.fillWidth: true
                    leftPadding: 28
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    readonly property string value: root.form.items.directAmountText
                    Component.onCompleted: text = value
                    onValueChanged: if (text !== value) text = value
                    Label { x: 10; anchors.verticalCenter: parent.verticalCenter; text: "₹"; color: AppColors.textSecondary }
                    onTextEdited: {
                        const kept = root.form.lines.amountFieldText(text)
                        if (kept !== text)
                            text = kept
                        root.form.items.setDirectAmount(kept)
                    }
                }
            }
            ColumnLayout {
                spacing: 2
                Label { text: "GST"; font.pixelSize: 11; color: AppColors.textSecondary }
                ComboBox {
                    objectName: "directGstCombo"
                    Layout.preferredWidth: 110
                    model: root.form.items.directGstChoices
                    currentIndex: root.form.items.directGstIndex
                    displayText: currentIndex >= 0 ? currentText : ""
                    onActivated: function(i) { root.form.items.setDirectGstChoice(i) }
                }
            }
        }
        ColumnLayout {
            objectName: "directPreview"
            visible: root.form.items.directPreviewShown
            Layout.fillWidth: true
            spacing: 4
            PreviewLine { objectName: "previewSales"; label: "Sales ledger credit"; amount: root.form.items.directAmountPreview; tone: root.page.creditColour }
            PreviewLine { objectName: "previewGst"; visible: root.form.items.directGstShown; label: root.form.items.directGstLabel; amount: root.form.items.directGstAmount }
            Rectangle { visible: root.form.items.directGstShown; Layout.fillWidth: true; height: 1; color: AppColors.divider }
            PreviewLine {
                objectName: "previewTotal"
                visible: root.form.items.directGstShown
                label: "Line total (incl. GST)"
                amount: root.form.items.directLineTotal
                tone: AppColors.textPrimary
                bold: true
            }
        }
    }
}
