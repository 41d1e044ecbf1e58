pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "Confirm fill": every guess of the parsed sentence, to confirm or correct before it fills the
// form. Only "Apply" fills; any other way of closing leaves the form as it was.
Drawer {
    id: root
    objectName: "confirmFillSheet"
    required property MobileAddVoucherScreenState form
    readonly property VoucherPromptReview review: form.prompt.review
    property bool applied: false
    font.capitalization: Font.MixedCase
    // With the on-screen keyboard up, the sheet's bottom edge stays 12 above it.
    property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    readonly property real keyboardLift: keyboardHeight > 0 ? keyboardHeight + 12 : 0
    edge: Qt.BottomEdge
    modal: true
    width: parent ? parent.width : 412
    height: Math.min(content.implicitHeight + 40 + keyboardLift, (parent ? parent.height : 915) * 0.9 + keyboardLift,
                     parent ? parent.height : 915)
    background: Rectangle { color: AppColors.surface; radius: 16 }
    onAboutToShow: applied = false
    onClosed: if (!applied) form.prompt.finishReview(false)

    component Choice: ComboBox {
        id: choice
        required property string label
        required property string slot
        required property VoucherPromptCandidatesModel candidates
        Layout.fillWidth: true
        model: candidates
        textRole: "title"
        currentIndex: candidates ? candidates.selectedRow : -1
        displayText: candidates && candidates.selectedText !== "" ? candidates.selectedText : "Not detected"
        onActivated: function(i) { root.review.choose(choice.slot, i) }
        Label { anchors.bottom: parent.top; text: choice.label; font.pixelSize: 11; color: AppColors.textSecondary }
        delegate: Component {
            ItemDelegate {
                id: option
                required property int index
                required property string title
                required property string subtitle
                width: choice.width
                text: option.subtitle === "" ? option.title : option.title + " - " + option.subtitle
            }
        }
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: 16
        anchors.bottomMargin: 16 + root.keyboardLift
        contentHeight: content.implicitHeight
        clip: true
        ColumnLayout {
            id: content
            width: parent.width
            spacing: 14
            visible: root.review !== null
            Rectangle { Layout.alignment: Qt.AlignHCenter; implicitWidth: 40; implicitHeight: 4; radius: 2; color: AppColors.divider }
            Label { text: "Confirm fill"; font.pixelSize: 17; font.weight: Font.DemiBold; color: AppColors.textPrimary }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: sentence.implicitHeight + 28
                radius: 10
                color: "transparent"
                border.color: AppColors.divider
                Label { x: 10; y: 4; text: "Prompt"; font.pixelSize: 11; color: AppColors.textSecondary }
                Label {
                    id: sentence
                    x: 10; y: 20
                    width: parent.width - 20
                    text: root.review ? root.review.sentence : ""
                    wrapMode: Text.WordWrap
                    color: AppColors.textPrimary
                }
            }
            Choice { label: "Voucher type"; slot: "voucherType"; candidates: root.review ? root.review.voucherTypes : null }
            Choice { label: "Party ledger"; slot: "party"; candidates: root.review ? root.review.parties : null }
            Choice {
                visible: root.review && root.review.invoice
                label: root.review ? root.review.lineLedgerLabel : ""
                slot: "lineLedger"
                candidates: root.review ? root.review.lineLedgers : null
            }
            Choice { visible: root.review && root.review.invoice; label: "Item"; slot: "stockItem"; candidates: root.review ? root.review.stockItems : null }
            Choice { visible: root.review && root.review.invoice; label: "Godown"; slot: "godown"; candidates: root.review ? root.review.godowns : null }
            Choice {
                visible: root.review && !root.review.invoice
                label: "Cash / bank ledger"
                slot: "counter"
                candidates: root.review ? root.review.counters : null
            }
            RowLayout {
                Layout.fillWidth: true
                TextField {
                    visible: root.review && root.review.invoice
                    Layout.fillWidth: true
                    placeholderText: "Qty"
                    horizontalAlignment: TextInput.AlignRight
                    text: root.review ? root.review.quantityText : ""
                    onTextEdited: { const kept = root.review.setQuantityText(text); if (kept !== text) text = kept }
                }
                TextField {
                    visible: root.review && root.review.invoice
                    Layout.fillWidth: true
                    placeholderText: "Rate"
                    horizontalAlignment: TextInput.AlignRight
                    text: root.review ? root.review.rateText : ""
                    onTextEdited: { const kept = root.review.setRateText(text); if (kept !== text) text = kept }
                }
                TextField {
                    Layout.fillWidth: true
                    placeholderText: "Amount"
                    horizontalAlignment: TextInput.AlignRight
                    text: root.review ? root.review.amountText : ""
                    onTextEdited: { const kept = root.review.setAmountText(text); if (kept !== text) text = kept }
                }
            }
            TextField {
                Layout.fillWidth: true
                placeholderText: "Reference"
                text: root.review ? root.review.referenceText : ""
                onTextEdited: root.review.referenceText = text
            }
            RowLayout {
                Layout.fillWidth: true
                Button { Layout.fillWidth: true; text: "Cancel"; flat: true; onClicked: root.close() }
                Button {
                    objectName: "applyFill"
                    Layout.fillWidth: true
                    text: "✓ Apply"
                    highlighted: true
                    onClicked: {
                        root.applied = true
                        root.form.prompt.finishReview(true)
                        root.close()
                    }
                }
            }
        }
    }
}
