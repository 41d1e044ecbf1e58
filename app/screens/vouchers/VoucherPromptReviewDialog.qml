pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "Review prompt matches": the sentence, a drop-down per master slot over the ranked candidates with
// their scores, quantity, rate, amount and reference. "Apply matches" fills the form; a cancel or a
// dismissal leaves it as it was.
Dialog {
    id: root
    required property AddVoucherScreenState form
    readonly property VoucherPromptReview review: form.prompt.review
    objectName: "promptReviewDialog"
    font.capitalization: Font.MixedCase
    Material.theme: AppBrightness.dark ? Material.Dark : Material.Light
    Material.foreground: AppColors.textPrimary
    Material.background: AppColors.surface
    background: Rectangle { color: AppColors.surface; radius: 12; border.color: AppColors.divider }
    title: "Review prompt matches"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 640
    height: Math.min(parent ? parent.height - 40 : 720, 720)
    property bool applied: false
    onOpened: applied = false
    onClosed: root.form.prompt.finishReview(applied)

    component Candidates: ColumnLayout {
        id: dropdown
        property string label
        property string slot
        property VoucherPromptCandidatesModel candidates
        Layout.fillWidth: true
        spacing: 2
        objectName: "review_" + slot
        Label { text: dropdown.label; font.pixelSize: 11; color: AppColors.textSecondary }
        ComboBox {
            id: combo
            objectName: "reviewCombo_" + dropdown.slot
            Layout.fillWidth: true
            model: dropdown.candidates
            textRole: "title"
            currentIndex: dropdown.candidates ? dropdown.candidates.selectedRow : -1
            displayText: dropdown.candidates ? dropdown.candidates.selectedText : ""
            onActivated: function(i) { root.review.choose(dropdown.slot, i) }
            delegate: ItemDelegate {
                id: entry
                required property int index
                required property string title
                required property string subtitle
                required property string scoreText
                width: combo.width
                highlighted: combo.highlightedIndex === index
                contentItem: RowLayout {
                    spacing: 8
                    Label {
                        text: entry.subtitle.length > 0 ? entry.title + " - " + entry.subtitle : entry.title
                        elide: Text.ElideRight
                        color: AppColors.textPrimary
                        Layout.fillWidth: true
                    }
                    Label { text: entry.scoreText; font.pixelSize: 11; color: AppColors.textSecondary }
                }
            }
        }
    }
    component NumberBox: ColumnLayout {
        id: box
        property string label
        property string value
        property var apply
        Layout.fillWidth: true
        spacing: 2
        Label { text: box.label; font.pixelSize: 11; color: AppColors.textSecondary }
        TextField {
            objectName: "reviewNumber_" + box.label
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            Component.onCompleted: text = box.value
            onTextEdited: {
                const kept = box.apply(text)
                if (kept !== text)
                    text = kept
            }
            property string shown: box.value
            onShownChanged: if (text !== shown) text = shown
        }
    }

    contentItem: ScrollView {
        clip: true
        contentWidth: availableWidth
        ColumnLayout {
            width: parent.width
            spacing: 10
            visible: root.review !== null
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: sentence.implicitHeight + 28
                radius: 8
                color: AppColors.background
                border.color: AppColors.divider
                Column {
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 2
                    Label { text: "Sentence"; font.pixelSize: 11; color: AppColors.textSecondary }
                    Label {
                        id: sentence
                        objectName: "reviewSentence"
                        width: parent.width
                        text: root.review ? root.review.sentence : ""
                        wrapMode: Text.WordWrap
                        color: AppColors.textPrimary
                    }
                }
            }
            Candidates { label: "Voucher type"; slot: "voucherType"; candidates: root.review ? root.review.voucherTypes : null }
            Candidates { label: "Party ledger"; slot: "party"; candidates: root.review ? root.review.parties : null }
            Candidates {
                visible: root.review !== null && root.review.invoice
                label: root.review ? root.review.lineLedgerLabel : ""
                slot: "lineLedger"
                candidates: root.review ? root.review.lineLedgers : null
            }
            Candidates {
                visible: root.review !== null && !root.review.invoice
                label: root.review ? root.review.counterLabel : ""
                slot: "counter"
                candidates: root.review ? root.review.counters : null
            }
            Candidates {
                visible: root.review !== null && root.review.invoice
                label: "Item / stock"
                slot: "stockItem"
                candidates: root.review ? root.review.stockItems : null
            }
            Candidates {
                visible: root.review !== null && root.review.invoice
                label: "Godown"
                slot: "godown"
                candidates: root.review ? root.review.godowns : null
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                NumberBox {
                    visible: root.review !== null && root.review.invoice
                    label: "Quantity"
                    value: root.review ? root.review.quantityText : ""
                    apply: function(t) { return root.review.setQuantityText(t) }
                }
                NumberBox {
                    visible: root.review !== null && root.review.invoice
                    label: "Rate"
                    value: root.review ? root.review.rateText : ""
                    apply: function(t) { return root.review.setRateText(t) }
                }
                NumberBox {
                    label: "Amount"
                    value: root.review ? root.review.amountText : ""
                    apply: function(t) { return root.review.setAmountText(t) }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label { text: "Reference / PO / Cheque no."; font.pixelSize: 11; color: AppColors.textSecondary }
                TextField {
                    objectName: "reviewReference"
                    Layout.fillWidth: true
                    property string shown: root.review ? root.review.referenceText : ""
                    Component.onCompleted: text = shown
                    onShownChanged: if (text !== shown) text = shown
                    onTextEdited: root.review.referenceText = text
                }
            }
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "reviewCancel"
            text: "Cancel"
            flat: true
            onClicked: root.close()
        }
        Button {
            objectName: "reviewApply"
            text: "Apply matches"
            highlighted: true
            onClicked: {
                root.applied = true
                root.close()
            }
        }
    }
}
