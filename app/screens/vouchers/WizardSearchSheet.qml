pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zuvo

// The step wizard's search sheet: a title, a search box that takes the focus and the matching rows
// (label and subtitle). A tap closes it with the row's item (`picked`, `pickedText`); a dismissal
// closes it with nothing. Fixed light colours, as the wizard's.
Popup {
    id: root
    objectName: "wizardSearchSheet"
    readonly property WizardSearchSheetState sheet: sheetState
    signal picked(int item)
    signal pickedText(string text)
    font.capitalization: Font.MixedCase
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 560
    height: 520
    padding: 16
    background: Rectangle { color: "white"; radius: 14 }
    property bool chose: false

    WizardSearchSheetState {
        id: sheetState
        onPicked: function(item) { root.chose = true; root.close(); root.picked(item) }
        onPickedText: function(text) { root.pickedText(text) }
    }

    // The sheet over a list of items: labels with optional subtitles.
    function show(title, labels, subtitles) {
        sheetState.open(title, labels, subtitles || [])
        search.text = ""
        chose = false
        open()
        search.forceActiveFocus()
    }
    function showStrings(title, options) { show(title, options, []) }
    function showGstRegType() {
        sheetState.openGstRegType()
        search.text = ""
        chose = false
        open()
        search.forceActiveFocus()
    }
    onClosed: if (!chose) sheetState.dismiss()

    ColumnLayout {
        anchors.fill: parent
        spacing: 10
        WizardText { objectName: "sheetTitle"; text: sheetState.title; size: 15; weight: Font.DemiBold }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 38
            radius: 8
            color: AppColors.current.voucherCanvas
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 6
                MaterialIcon { name: "search"; size: 18; color: AppColors.current.voucherMuted }
                WizardBareInput {
                    id: search
                    objectName: "sheetSearch"
                    Layout.fillWidth: true
                    hint: "Search…"
                    onTextEdited: sheetState.searchText = text
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            WizardText {
                objectName: "sheetNoMatch"
                anchors.centerIn: parent
                visible: sheetState.empty
                text: sheetState.noMatchText
                color: AppColors.current.voucherMuted
            }
            ListView {
                objectName: "sheetList"
                anchors.fill: parent
                visible: !sheetState.empty
                clip: true
                model: sheetState.matches
                delegate: ItemDelegate {
                    id: row
                    required property int index
                    required property string label
                    required property string subtitle
                    objectName: "sheetRow_" + label
                    width: ListView.view.width
                    height: 48
                    contentItem: ColumnLayout {
                        spacing: 0
                        WizardText { text: row.label; size: 13; elide: Text.ElideRight; Layout.fillWidth: true }
                        WizardText { visible: row.subtitle.length > 0; text: row.subtitle; size: 11; color: AppColors.current.voucherMuted; elide: Text.ElideRight; Layout.fillWidth: true }
                    }
                    onClicked: sheetState.choose(row.index)
                }
            }
        }
    }
}
