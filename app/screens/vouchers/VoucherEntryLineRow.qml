pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One ledger line: its side badge, the ledger field with suggestions of the type's allowed ledgers,
// the amount, the Bills button of a bill-wise line and the remove button.
Rectangle {
    id: root
    required property AddVoucherScreenState form
    required property Item page
    required property int index
    required property bool isDebit
    required property string side
    required property string label
    required property string ledgerName
    required property string amountText
    required property bool billWise
    required property string billsText
    required property bool removable
    signal openBills(int row)

    readonly property color sideColour: isDebit ? page.debitColour : page.creditColour
    // Below 780 the line keeps a fixed width and scrolls sideways.
    readonly property bool narrow: width < 780
    objectName: "entryLine_" + label
    implicitHeight: 60
    radius: 8
    color: "transparent"
    border.color: Qt.rgba(sideColour.r, sideColour.g, sideColour.b, 0.28)

    Flickable {
        id: strip
        anchors.fill: parent
        anchors.margins: 8
        clip: root.narrow
        interactive: root.narrow
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: root.narrow ? (root.billWise ? 900 : 760) - 16 : width
        contentHeight: height
    RowLayout {
        width: strip.contentWidth
        height: strip.height
        spacing: 8
        Rectangle {
            objectName: "entrySideBadge"
            Layout.preferredWidth: 78
            height: 26
            radius: 13
            color: Qt.rgba(root.sideColour.r, root.sideColour.g, root.sideColour.b, 0.12)
            Label {
                anchors.centerIn: parent
                width: parent.width - 8
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: root.side + " " + root.label
                color: root.sideColour
                font.pixelSize: 12
                font.weight: Font.Bold
            }
        }
        TextField {
            id: ledgerField
            objectName: "entryLedgerField"
            Layout.fillWidth: !root.narrow
            Layout.preferredWidth: root.narrow ? 380 : -1
            placeholderText: "Ledger"
            text: root.ledgerName
            onTextEdited: {
                root.form.lines.typeEntryLedger(root.index, text)
                root.form.lines.suggestLedgers(root.index, text)
                suggestions.open()
            }
            onActiveFocusChanged: if (activeFocus) { root.form.lines.suggestLedgers(root.index, text); suggestions.open() }
            Popup {
                id: suggestions
                objectName: "entrySuggestions"
                font.capitalization: Font.MixedCase
                Material.theme: AppBrightness.dark ? Material.Dark : Material.Light
                Material.foreground: AppColors.textPrimary
                Material.background: AppColors.surface
                // Nothing to offer draws no empty box.
                background: Rectangle { visible: list.count > 0; color: AppColors.surface; radius: 6; border.color: AppColors.divider }
                y: ledgerField.height
                width: Math.min(500, Math.max(ledgerField.width, 320))
                height: Math.min(240, list.contentHeight + 8)
                padding: 4
                visible: false
                closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                ListView {
                    id: list
                    anchors.fill: parent
                    clip: true
                    model: root.form.lines.suggestions
                    delegate: ItemDelegate {
                        id: match
                        required property int index
                        required property string name
                        required property string parentGroup
                        required property bool billWise
                        objectName: "suggestion_" + name
                        width: ListView.view.width
                        contentItem: RowLayout {
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                Label { text: match.name; color: AppColors.textPrimary; elide: Text.ElideRight; Layout.fillWidth: true }
                                Label { text: match.parentGroup; font.pixelSize: 11; color: AppColors.textSecondary; elide: Text.ElideRight; Layout.fillWidth: true }
                            }
                            VoucherSmallPill { visible: match.billWise; text: "Bill-wise"; colour: root.page.debitColour }
                        }
                        onClicked: {
                            root.form.lines.chooseEntryLedger(root.index, match.index)
                            suggestions.close()
                        }
                    }
                }
            }
        }
        TextField {
            objectName: "entryAmountField"
            Layout.preferredWidth: 220
            placeholderText: "Amount"
            horizontalAlignment: Text.AlignRight
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            text: root.amountText
            onTextEdited: {
                const kept = root.form.lines.amountFieldText(text)
                if (kept !== text)
                    text = kept
                root.form.lines.setEntryAmount(root.index, kept)
            }
        }
        Button {
            objectName: "entryBillsButton"
            visible: root.billWise
            flat: true
            text: root.billsText
            icon.source: ""
            onClicked: root.openBills(root.index)
        }
        ToolButton {
            objectName: "entryRemoveButton"
            enabled: root.removable
            contentItem: MaterialIcon { name: "close"; size: 18; color: root.page.redColour; opacity: parent.enabled ? 1 : 0.35 }
            ToolTip.visible: hovered
            ToolTip.text: "Remove line"
            onClicked: root.form.lines.removeEntry(root.index)
        }
    }
    }
}
