import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "Change period": two typed dates; only Apply applies, and a bad pair keeps the picker open with
// its reason under the fields.
Dialog {
    id: root
    objectName: "drilldownPeriodPicker"
    property alias fromText: picker.fromText
    property alias toText: picker.toText
    signal applied(string fromDate, string toDate, string label)
    font.capitalization: Font.MixedCase

    parent: Overlay.overlay
    Material.theme: UdColors.isDark ? Material.Dark : Material.Light
    Material.accent: UdColors.accent
    Material.background: UdColors.bgModal
    anchors.centerIn: parent
    width: 420
    modal: true
    title: "Change period"
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: root.destroy()
    background: Rectangle { color: UdColors.bgModal; radius: 12 }

    DrilldownPeriodPickerState {
        id: picker
        onApplied: (fromDate, toDate, label) => {
            root.applied(fromDate, toDate, label)
            root.close()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            TextField {
                objectName: "periodFrom"
                Layout.fillWidth: true
                placeholderText: "yyyyMMdd"
                text: picker.fromText
                onTextEdited: picker.fromText = text
                Label { text: "From"; font.pixelSize: 12; color: UdColors.textSecondary; anchors.bottom: parent.top }
            }
            TextField {
                objectName: "periodTo"
                Layout.fillWidth: true
                placeholderText: "yyyyMMdd"
                text: picker.toText
                onTextEdited: picker.toText = text
                Label { text: "To"; font.pixelSize: 12; color: UdColors.textSecondary; anchors.bottom: parent.top }
            }
        }
        Label {
            objectName: "periodError"
            visible: picker.error !== ""
            Layout.fillWidth: true
            text: picker.error
            font.pixelSize: 12
            color: AppColors.current.debit
            wrapMode: Text.Wrap
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "periodCancel"
            text: "Cancel"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "periodApply"
            text: "Apply"
            highlighted: true
            onClicked: picker.submit()
        }
        onRejected: root.close()
    }
}
