pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The comparison card's sheet: ledgers and groups to compare, chosen several at a time.
RavOzePickerSheet {
    id: root
    objectName: "f7PickerSheet"
    readonly property alias sheetState: f7
    signal picksChosen(var picks)

    title: "Pick ledgers or groups"
    countText: f7.totalText
    onSearchEdited: text => f7.search = text

    // Opens on the offered picks with the card's current ones chosen.
    function openWith(offered, current) {
        searchText = ""
        f7.search = ""
        f7.offered = offered
        f7.begin(current)
        open()
    }

    F7PickerSheetState { id: f7 }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Label {
            objectName: "pickerEmpty"
            visible: f7.emptyText !== ""
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 16
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: f7.emptyText
            color: AppColors.textSecondary
        }
        ListView {
            objectName: "pickerList"
            visible: f7.emptyText === ""
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: f7.rows
            delegate: CheckDelegate {
                required property var modelData
                required property int index
                width: ListView.view.width
                text: modelData.name
                checked: modelData.selected
                onClicked: f7.toggle(index)
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: AppColors.divider }
        Button {
            objectName: "f7AddSelected"
            Layout.fillWidth: true
            Layout.margins: 12
            highlighted: true
            font.capitalization: Font.MixedCase
            text: f7.addText
            onClicked: { root.picksChosen(f7.selection()); root.close() }
        }
    }
}
