pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The ledgers of one group for a period with their opening, debits, credits and closing; a tap on
// a ledger opens its statement for the same period.
Page {
    id: root
    objectName: "groupDetailScreen"
    required property string companyGuid
    required property string companyName
    required property string groupName
    required property string fromDate
    required property string toDate
    background: Rectangle { color: AppColors.background }

    GroupDetailScreenState {
        id: group
        companyGuid: root.companyGuid
        companyName: root.companyName
        groupName: root.groupName
        fromDate: root.fromDate
        toDate: root.toDate
    }
    readonly property alias groupState: group
    Component.onCompleted: group._loadLedgers()

    readonly property bool dark: AppColors.background.hslLightness < 0.5
    readonly property color debitRed: AppColors.current.negative
    readonly property color creditGreen: AppColors.current.positive

    header: Column {
        ToolBar {
            width: parent.width
            Material.background: AppColors.surface
            Material.foreground: AppColors.textPrimary
            RowLayout {
                anchors.fill: parent
                spacing: 0
                ToolButton {
                    objectName: "groupDetailBack"
                    contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                    onClicked: AppNavigator.pop()
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    spacing: 0
                    Label {
                        Layout.fillWidth: true
                        text: root.groupName
                        font.pixelSize: 17
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        color: AppColors.textPrimary
                    }
                    Label { text: group.periodText; font.pixelSize: 12; color: AppColors.textSecondary }
                }
                ToolButton {
                    objectName: "groupDetailRefresh"
                    contentItem: MaterialIcon { name: "refresh"; color: AppColors.textPrimary }
                    onClicked: group._loadLedgers()
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: AppColors.divider }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: group.loading
        running: visible
    }

    ColumnLayout {
        objectName: "groupDetailError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !group.loading && group.error !== ""
        spacing: 12
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "cloud_off"; size: 44; color: AppColors.textSecondary }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: group.error
            color: AppColors.textSecondary
        }
        Button {
            objectName: "groupDetailRetry"
            Layout.alignment: Qt.AlignHCenter
            text: "Retry"
            onClicked: group._loadLedgers()
        }
    }

    component Cells: RowLayout {
        id: cells
        property string name
        property string opening
        property string debit
        property string credit
        property string closing
        property bool bold: false
        property bool tones: true
        property bool chevron: false
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            spacing: 4
            Label {
                Layout.fillWidth: true
                text: cells.name
                elide: Text.ElideRight
                font.weight: cells.bold ? Font.Bold : Font.Normal
                color: AppColors.textPrimary
            }
            MaterialIcon { visible: cells.chevron; name: "chevron_right"; size: 18; color: AppColors.textSecondary }
        }
        Repeater {
            model: [
                { text: cells.opening, tone: AppColors.textPrimary, strong: cells.bold },
                { text: cells.debit, tone: cells.tones ? root.debitRed : AppColors.textPrimary, strong: cells.bold },
                { text: cells.credit, tone: cells.tones ? root.creditGreen : AppColors.textPrimary, strong: cells.bold },
                { text: cells.closing, tone: AppColors.textPrimary, strong: true }
            ]
            delegate: Label {
                required property var modelData
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                horizontalAlignment: Text.AlignRight
                text: modelData.text
                font.weight: modelData.strong ? Font.Bold : Font.Normal
                color: modelData.tone
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        visible: !group.loading && group.error === ""
        spacing: 0
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 44
            color: AppColors.of(root.dark).paleBlueFill
            Label {
                anchors.centerIn: parent
                text: root.companyName
                font.weight: Font.Bold
                color: AppColors.textPrimary
            }
        }
        Cells {
            Layout.fillWidth: true
            Layout.margins: 12
            name: "Ledger Name"; opening: "Opening"; debit: "Debit"; credit: "Credit"; closing: "Closing"
            bold: true; tones: false
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppColors.divider }
        ListView {
            id: list
            objectName: "groupDetailRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: group.rows
            delegate: ItemDelegate {
                id: rowItem
                required property var modelData
                required property int index
                width: ListView.view.width
                enabled: modelData.opens
                onClicked: group.openLedger(index)
                contentItem: Cells {
                    name: rowItem.modelData.name
                    opening: rowItem.modelData.opening
                    debit: rowItem.modelData.debit
                    credit: rowItem.modelData.credit
                    closing: rowItem.modelData.closing
                    chevron: rowItem.modelData.opens
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppColors.divider }
            }
            Label {
                anchors.centerIn: parent
                visible: list.count === 0
                text: "No ledgers found"
                color: AppColors.textSecondary
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 2; color: AppColors.textSecondary; opacity: 0.5 }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: totalsRow.implicitHeight + 24
            color: AppColors.surface
            Cells {
                id: totalsRow
                objectName: "groupDetailTotals"
                x: 12
                width: parent.width - 24
                anchors.verticalCenter: parent.verticalCenter
                name: group.totals.label
                opening: group.totals.opening
                debit: group.totals.debit
                credit: group.totals.credit
                closing: group.totals.closing
                bold: true
            }
        }
    }
}
