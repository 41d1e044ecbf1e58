pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Adds a question of the user's own to a capability: a report, an optional top N, a value basis
// and a label. "Add" hands the four values on; Cancel or a tap outside stores nothing.
Dialog {
    id: root
    objectName: "addQuestionDialog"
    property var reportOptions: []
    property var basisOptions: []
    signal addRequested(string reportKey, string topN, string basis, string label)
    font.capitalization: Font.MixedCase

    modal: true
    Material.accent: AppColors.current.brand
    anchors.centerIn: Overlay.overlay
    width: Math.min(400, (parent ? parent.width : 400) - 32)
    title: "Add a question"
    background: Rectangle { radius: 16; color: AppColors.surface }

    property string reportKey
    property string basis

    function openFresh() {
        reportKey = reportOptions.length > 0 ? reportOptions[0].key : ""
        basis = ""
        topN.text = ""
        label.text = ""
        open()
    }

    contentItem: Flickable {
        implicitHeight: Math.min(form.implicitHeight, 420)
        contentHeight: form.implicitHeight
        clip: true
        ColumnLayout {
            id: form
            width: parent.width
            spacing: 8
            RavOzeCardDropdown {
                Layout.fillWidth: true
                label: "Report"; options: root.reportOptions; value: root.reportKey
                onChosen: key => root.reportKey = key
            }
            Label { text: "Top N (optional)"; font.pixelSize: 12; color: AppColors.textSecondary }
            TextField {
                id: topN
                objectName: "addTopN"
                Layout.fillWidth: true
                placeholderText: "e.g. 10"
                inputMethodHints: Qt.ImhDigitsOnly
            }
            RavOzeCardDropdown {
                Layout.fillWidth: true
                label: "Value basis"; options: root.basisOptions; value: root.basis
                onChosen: key => root.basis = key
            }
            Label { text: "Label"; font.pixelSize: 12; color: AppColors.textSecondary }
            TextField {
                id: label
                objectName: "addLabel"
                Layout.fillWidth: true
                placeholderText: "How it shows in the list"
            }
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "addCancel"
            text: "Cancel"
            flat: true
            Material.foreground: AppColors.current.brand
            font.capitalization: Font.MixedCase
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "addConfirm"
            text: "Add"
            highlighted: true
            Material.background: AppColors.current.brand
            font.capitalization: Font.MixedCase
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
    onAccepted: addRequested(reportKey, topN.text, basis, label.text)
}
