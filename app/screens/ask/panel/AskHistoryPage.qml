pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The stored questions of this company and family with their replies, newest first.
Page {
    id: root
    objectName: "askHistoryPage"
    required property AskTabPanelState panel
    signal back()
    signal rowChosen(int row)
    signal cleared()

    background: Rectangle { color: AppColors.background }
    Component.onCompleted: panel.historyPage.loadHistory()

    header: RowLayout {
        spacing: 4
        ToolButton {
            objectName: "askHistoryBack"
            contentItem: MaterialIcon { name: "arrow_back"; size: 22; color: AppColors.textPrimary }
            onClicked: root.back()
        }
        Label {
            Layout.fillWidth: true
            text: "History"
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: AppColors.textPrimary
        }
        Button {
            objectName: "askClearAll"
            flat: true
            text: "Clear all"
            font.capitalization: Font.MixedCase
            Material.foreground: AppColors.dangerFg
            onClicked: clearDialog.open()
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: root.panel.historyPage.history.loading
        running: visible
    }
    Label {
        objectName: "askHistoryEmpty"
        anchors.centerIn: parent
        visible: !root.panel.historyPage.history.loading && root.panel.historyPage.history.count === 0
        text: "Nothing asked yet."
        color: AppColors.textSecondary
    }
    ListView {
        id: rows
        objectName: "askHistoryList"
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        clip: true
        model: root.panel.historyPage.history
        delegate: Column {
            id: rowItem
            required property int index
            required property string question
            required property string summary
            required property bool replayable
            required property string dayLabel
            width: rows.width
            spacing: 6
            Label {
                visible: rowItem.dayLabel !== ""
                text: rowItem.dayLabel
                color: AppColors.textSecondary
                font.pixelSize: 12
            }
            Rectangle {
                objectName: "askHistoryRow_" + rowItem.index
                width: parent.width
                height: rowLayout.implicitHeight + 20
                radius: 10
                color: AppColors.surface
                border.color: AppColors.divider
                RowLayout {
                    id: rowLayout
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            text: rowItem.question
                            font.weight: Font.Bold
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: AppColors.textPrimary
                        }
                        Label {
                            objectName: "askHistorySummary_" + rowItem.index
                            Layout.fillWidth: true
                            text: rowItem.summary
                            elide: Text.ElideRight
                            color: AppColors.textSecondary
                            font.pixelSize: 12
                        }
                    }
                    MaterialIcon {
                        objectName: "askHistoryIcon_" + rowItem.index
                        name: rowItem.replayable ? "replay" : "edit"
                        size: 20
                        color: AppColors.accent
                    }
                }
                TapHandler { onTapped: root.rowChosen(rowItem.index) }
            }
        }
    }

    Dialog {
        id: clearDialog
        objectName: "askClearDialog"
        font.capitalization: Font.MixedCase
        anchors.centerIn: parent
        modal: true
        title: "Clear all history?"
        width: Math.min(root.width - 48, 420)
        // Popups do not follow the page's theme on their own.
        Material.background: AppColors.surface
        Material.foreground: AppColors.textPrimary
        Label {
            width: parent.width
            wrapMode: Text.Wrap
            text: "Every saved conversation on this tab goes. Your reports and books are untouched."
            color: AppColors.textPrimary
        }
        footer: DialogButtonBox {
            Button {
                objectName: "askClearKeep"
                text: "Keep it"
                flat: true
                font.capitalization: Font.MixedCase
                Material.foreground: AppColors.accent
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                objectName: "askClearConfirm"
                text: "Clear all"
                flat: true
                font.capitalization: Font.MixedCase
                Material.foreground: AppColors.dangerFg
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        onAccepted: {
            root.panel.historyPage.clearAllHistory()
            root.cleared()
        }
    }
}
