pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The parties of one account group with their outstanding.
Page {
    id: root
    objectName: "groupOutstandingDetailScreen"
    property string groupName
    property int ledgerCount
    property real amount
    property bool isReceivable: true
    property string fromDate
    property string toDate
    readonly property alias groupState: group
    readonly property color cardFill: AppColors.current.surface
    background: Rectangle { color: AppColors.current.background }

    GroupOutstandingDetailScreenState {
        id: group
        groupName: root.groupName
        ledgerCount: root.ledgerCount
        amount: root.amount
        isReceivable: root.isReceivable
        fromDate: root.fromDate
        toDate: root.toDate
    }
    Component.onCompleted: group.start()

    header: ToolBar {
        Material.background: AppColors.current.background
        Material.foreground: AppColors.textPrimary
        Material.elevation: 0
        RowLayout {
            anchors.fill: parent
            spacing: 0
            ToolButton {
                contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                onClicked: AppNavigator.pop()
            }
            Label {
                objectName: "groupTitle"
                Layout.fillWidth: true
                text: root.groupName
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 20
                font.weight: Font.Bold
                color: AppColors.textPrimary
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: group.loading
        running: visible
        Material.accent: AppColors.current.brandLight
    }

    Flickable {
        id: page
        anchors.fill: parent
        visible: !group.loading
        contentHeight: column.implicitHeight + 32
        clip: true
        ColumnLayout {
            id: column
            x: 16
            y: 8
            width: page.width - 32
            spacing: 16
            ShadowCard {
                padding: 20
                fill: root.cardFill
                RowLayout {
                    Layout.fillWidth: true
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text { text: "Total Outstanding"; font.pixelSize: 12; color: AppColors.textSecondary }
                        Row {
                            spacing: 4
                            Text { id: total; objectName: "groupTotal"; text: group.totalValue; font.pixelSize: 26; font.weight: Font.Bold; color: group.accent }
                            Text { objectName: "groupUnit"; anchors.baseline: total.baseline; text: group.totalUnit; font.pixelSize: 14; color: group.accent }
                        }
                    }
                    Rectangle {
                        implicitWidth: count.implicitWidth + 16
                        implicitHeight: count.implicitHeight + 8
                        radius: 8
                        color: Qt.rgba(group.accent.r, group.accent.g, group.accent.b, 0.08)
                        Text { id: count; objectName: "groupCount"; anchors.centerIn: parent; text: group.countText; font.pixelSize: 12; font.weight: Font.DemiBold; color: group.accent }
                    }
                }
            }
            ShadowCard {
                padding: 20
                fill: root.cardFill
                Text { text: group.partiesHeading; font: AppTypography.cardLabel.font; color: AppTypography.cardLabel.color }
                Column {
                    Layout.fillWidth: true
                    Repeater {
                        model: group.partyRows
                        Item {
                            id: party
                            required property var modelData
                            required property int index
                            objectName: "groupPartyRow"
                            width: parent ? parent.width : 0
                            implicitHeight: partyRow.implicitHeight + 20
                            RowLayout {
                                id: partyRow
                                y: 10
                                width: parent.width
                                spacing: 12
                                Rectangle {
                                    width: 36; height: 36; radius: 10
                                    color: Qt.rgba(group.accent.r, group.accent.g, group.accent.b, 0.12)
                                    Text { anchors.centerIn: parent; text: party.modelData.initial; font.pixelSize: 15; font.weight: Font.Bold; color: group.accent }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Text { Layout.fillWidth: true; text: party.modelData.name; elide: Text.ElideRight; maximumLineCount: 1; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                                    Text { text: root.groupName; font.pixelSize: 12; color: AppColors.textSecondary }
                                }
                                ColumnLayout {
                                    spacing: 4
                                    Text { objectName: "groupPartyAmount"; Layout.alignment: Qt.AlignRight; text: party.modelData.amount; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                                    Rectangle {
                                        Layout.alignment: Qt.AlignRight
                                        implicitWidth: days.implicitWidth + 10
                                        implicitHeight: days.implicitHeight + 4
                                        radius: 4
                                        color: AppColors.current.pillBg
                                        Text { id: days; objectName: "groupPartyDays"; anchors.centerIn: parent; text: party.modelData.daysText; font.pixelSize: 10; color: AppColors.textSecondary }
                                    }
                                }
                            }
                            Rectangle {
                                visible: party.index + 1 < group.partyRows.length
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 1
                                color: AppColors.divider
                            }
                        }
                    }
                }
            }
        }
    }
}
