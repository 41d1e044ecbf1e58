pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The basics step: the sentence card, then the category tiles and the four basic fields.
ColumnLayout {
    id: root
    required property AddVoucherWizardScreenState wizard
    required property var page
    objectName: "wizardBasicsStep"
    spacing: 16

    Rectangle {
        objectName: "wizardPromptCard"
        Layout.fillWidth: true
        implicitHeight: prompt.implicitHeight + 28
        radius: 12
        color: root.page.blueTint
        border.width: 1
        border.color: AppColors.current.voucherSelectedBorder
        ColumnLayout {
            id: prompt
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                MaterialIcon { name: "auto_awesome"; size: 18; color: root.page.blue }
                WizardText {
                    text: "Fastest route — describe the voucher in one line"
                    color: root.page.blue
                    weight: Font.DemiBold
                    size: 13
                }
                Item { Layout.fillWidth: true }
                WizardText { text: "Optional — skip and type manually below"; size: 11; color: root.page.muted }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 40
                    radius: 8
                    color: "white"
                    border.width: 1
                    border.color: root.page.line
                    WizardBareInput {
                        id: promptInput
                        objectName: "wizardPromptInput"
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        text: root.wizard.fields.prompt
                        hint: "Sold 25 kg Basmati Rice to Tamarind Stores at 92, IGST 18%"
                        onTextChanged: if (text !== root.wizard.fields.prompt) root.wizard.setField("prompt", text)
                        // Enter fills the steps here; the wizard does not move.
                        Keys.onReturnPressed: function(event) { root.wizard.basics.runPromptFill(); event.accepted = true }
                        Keys.onEnterPressed: function(event) { root.wizard.basics.runPromptFill(); event.accepted = true }
                    }
                }
                Button {
                    objectName: "wizardFillSteps"
                    highlighted: true
                    Material.accent: root.page.blue
                    implicitHeight: 44
                    contentItem: RowLayout {
                        spacing: 6
                        MaterialIcon { name: "auto_fix_high"; size: 16; color: "white" }
                        WizardText { text: "Fill steps"; color: "white"; weight: Font.DemiBold }
                    }
                    onClicked: root.wizard.basics.runPromptFill()
                }
            }
            WizardText {
                objectName: "wizardTaxNote"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.wizard.basics.taxNote
                size: 12
                color: root.page.amber
                wrapMode: Text.WordWrap
            }
            WizardText {
                Layout.fillWidth: true
                text: "Every field it fills is shown back to you step by step. Nothing posts to Tally without your review."
                size: 11
                color: root.page.muted
                wrapMode: Text.WordWrap
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        Rectangle { Layout.fillWidth: true; height: 1; color: root.page.line }
        WizardText { text: "or enter it yourself"; size: 11; color: root.page.muted }
        Rectangle { Layout.fillWidth: true; height: 1; color: root.page.line }
    }

    WizardText { text: "What are you entering?"; size: 12; weight: Font.DemiBold; color: root.page.ink }
    Flow {
        id: tiles
        objectName: "wizardCategoryTiles"
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: root.wizard.basics.categories
            delegate: Rectangle {
                id: tile
                required property var modelData
                readonly property bool selected: modelData.selected
                objectName: "categoryTile_" + modelData.name
                width: (tiles.width - 40) / 6
                height: 70
                radius: 10
                color: selected ? root.page.blueTint : "white"
                border.width: selected ? 1.5 : 1
                border.color: selected ? root.page.blue : root.page.line
                ColumnLayout {
                    anchors.centerIn: parent
                    width: parent.width - 12
                    spacing: 4
                    MaterialIcon {
                        objectName: "tileIcon"
                        Layout.alignment: Qt.AlignHCenter
                        name: tile.modelData.icon
                        size: 22
                        color: tile.selected ? root.page.blue : root.page.muted
                    }
                    WizardText {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: tile.modelData.name
                        size: 12
                        weight: tile.selected ? Font.DemiBold : Font.Normal
                        color: tile.selected ? root.page.blue : root.page.ink
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.wizard.basics.chooseCategory(tile.modelData.name)
                }
            }
        }
    }

    WizardFieldRow {
        Layout.fillWidth: true
        WizardPickerField {
            objectName: "pickVoucherType"
            label: "Voucher type"
            value: root.wizard.basics.voucherTypeText
            flagged: root.page.bad("type")
            onTapped: root.page.openSheet("Voucher type", root.wizard.basics.voucherTypeChoices(),
                                          function(i) { root.wizard.basics.pickVoucherType(i) })
        }
        WizardPickerField {
            objectName: "pickVoucherDate"
            label: "Date"
            value: root.wizard.basics.dateText
            icon: "calendar_today"
            onTapped: root.page.openDate(root.wizard.basics.date, function(day) { root.wizard.basics.setDate(day) })
        }
        WizardTextField {
            wizard: root.wizard
            key: "vno"
            errorKey: "vno"
            label: "Voucher no."
            hint: root.wizard.basics.voucherNoHint
        }
        WizardTextField { wizard: root.wizard; key: "reference"; label: "Reference / PO no." }
    }

    WizardNoteStrip {
        Layout.fillWidth: true
        text: "Sales and Purchase run the full six steps — items, GST, dispatch, e-way. Payment, Receipt, Journal and Contra collapse to three: basics, ledger lines, review."
    }
}
