pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A compact ledger picker of the invoice blocks: a search field over the ledgers its slot allows
// ("cgst", "sgst", "igst", "roundOff", "charge"); a tap on a suggestion picks it, leaving the field
// shows the ledger chosen.
ColumnLayout {
    id: root
    required property AddVoucherScreenState form
    required property string slot
    property int row: -1
    property string label
    property string hint: "Search ledger"
    property string value
    Layout.fillWidth: true
    spacing: 2
    objectName: "slotPicker_" + slot

    Label { visible: root.label.length > 0; text: root.label; font.pixelSize: 11; color: AppColors.textSecondary; elide: Text.ElideRight; Layout.fillWidth: true }
    TextField {
        id: field
        objectName: "slotField_" + root.slot
        Layout.fillWidth: true
        placeholderText: root.hint
        leftPadding: 30
        Component.onCompleted: text = root.value
        MaterialIcon { x: 6; anchors.verticalCenter: parent.verticalCenter; name: "account_balance_wallet"; size: 16; color: AppColors.textSecondary }
        onTextEdited: {
            root.form.gst.suggestSlotLedgers(root.slot, text)
            popup.open()
        }
        onActiveFocusChanged: {
            if (activeFocus) {
                root.form.gst.suggestSlotLedgers(root.slot, "")
                popup.open()
            } else {
                text = root.value
            }
        }
        Popup {
            id: popup
            objectName: "slotSuggestions"
            font.capitalization: Font.MixedCase
            Material.theme: AppBrightness.dark ? Material.Dark : Material.Light
            Material.foreground: AppColors.textPrimary
            Material.background: AppColors.surface
            // Nothing to offer draws no empty box.
            background: Rectangle { visible: list.count > 0; color: AppColors.surface; radius: 6; border.color: AppColors.divider }
            y: field.height
            width: Math.min(460, Math.max(field.width, 300))
            height: Math.min(240, list.contentHeight + 8)
            padding: 4
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
            ListView {
                id: list
                anchors.fill: parent
                clip: true
                model: root.form.gst.slotSuggestions
                delegate: ItemDelegate {
                    id: match
                    required property int index
                    required property string name
                    required property string parentGroup
                    objectName: "slotSuggestion_" + name
                    width: ListView.view.width
                    contentItem: ColumnLayout {
                        spacing: 0
                        Label { text: match.name; color: AppColors.textPrimary; elide: Text.ElideRight; Layout.fillWidth: true }
                        Label { text: match.parentGroup; font.pixelSize: 11; color: AppColors.textSecondary; elide: Text.ElideRight; Layout.fillWidth: true }
                    }
                    onClicked: {
                        root.form.gst.chooseSlotLedger(root.slot, root.row, match.index)
                        popup.close()
                        field.text = root.value
                    }
                }
            }
        }
    }
    onValueChanged: if (!field.activeFocus) field.text = value
}
