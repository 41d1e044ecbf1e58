pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Bill-wise receivables or payables for the current financial year: the view switch, the summary
// card, and one line per party or per open bill, as a table from 600 px of window width or as
// cards below that. A party opens its bills.
Page {
    id: root
    objectName: "billWiseOutstandingScreen"
    required property string side
    background: Rectangle { color: AppColors.background }

    BillWiseOutstandingScreenState {
        id: outstanding
        side: root.side
        windowWidth: root.Window.window ? root.Window.window.width : root.width
    }
    readonly property alias outstandingState: outstanding
    Component.onCompleted: outstanding._loadData()
    Component.onDestruction: outstanding.stop()

    readonly property bool dark: AppColors.background.hslLightness < 0.5
    readonly property color tone: outstanding.receivables ? AppColors.current.positive : AppColors.current.chartSecondary
    readonly property color toneBackground: outstanding.receivables ? AppColors.of(dark).receivableToneFill
                                                                     : AppColors.of(dark).payableToneFill

    header: Column {
        ToolBar {
            width: parent.width
            Material.background: AppColors.surface
            Material.foreground: AppColors.textPrimary
            RowLayout {
                anchors.fill: parent
                spacing: 0
                ToolButton {
                    objectName: "billWiseBack"
                    contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                    onClicked: AppNavigator.pop()
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    spacing: 0
                    Label {
                        Layout.fillWidth: true
                        text: outstanding.title
                        font.pixelSize: 17
                        font.weight: Font.Bold
                        color: AppColors.textPrimary
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "billWiseCompany"
                        Layout.fillWidth: true
                        visible: !outstanding.loading && outstanding.companyName !== ""
                        text: outstanding.companyName
                        font.pixelSize: 12
                        color: AppColors.textSecondary
                        elide: Text.ElideRight
                    }
                }
                ToolButton {
                    objectName: "billWiseSaveExcel"
                    visible: !outstanding.loading
                    enabled: !outstanding.exporting
                    contentItem: MaterialIcon { name: "file_download"; color: parent.enabled ? AppColors.textPrimary : AppColors.textSecondary }
                    ToolTip.visible: hovered
                    ToolTip.text: "Save Excel"
                    onClicked: outstanding._saveCurrentViewExcel()
                }
                ToolButton {
                    objectName: "billWiseShareExcel"
                    visible: !outstanding.loading
                    enabled: !outstanding.exporting
                    contentItem: MaterialIcon { name: "share"; color: parent.enabled ? AppColors.textPrimary : AppColors.textSecondary }
                    ToolTip.visible: hovered
                    ToolTip.text: "Share Excel"
                    onClicked: outstanding._shareCurrentViewExcel()
                }
                ToolButton {
                    objectName: "billWiseRefresh"
                    visible: !outstanding.loading
                    contentItem: MaterialIcon { name: "refresh"; color: AppColors.textPrimary }
                    ToolTip.visible: hovered
                    ToolTip.text: "Refresh"
                    onClicked: outstanding._loadData()
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: AppColors.divider }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: outstanding.loading
        running: visible
    }

    ColumnLayout {
        objectName: "billWiseError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !outstanding.loading && outstanding.error !== ""
        spacing: 12
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "cloud_off"; size: 44; color: AppColors.textSecondary }
        Label {
            objectName: "billWiseErrorText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: outstanding.error
            color: AppColors.textSecondary
        }
        Button {
            objectName: "billWiseRetry"
            Layout.alignment: Qt.AlignHCenter
            text: "Retry"
            onClicked: outstanding._loadData()
        }
    }

    ColumnLayout {
        objectName: "billWiseBody"
        anchors.fill: parent
        anchors.margins: 16
        visible: !outstanding.loading && outstanding.error === ""
        spacing: 12

        // The view switch.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 44
            radius: 10
            color: AppColors.of(root.dark).billRowFill
            RowLayout {
                anchors.fill: parent
                anchors.margins: 4
                spacing: 4
                Repeater {
                    model: ["Ledger Wise", "Bill Wise"]
                    delegate: Rectangle {
                        id: option
                        required property string modelData
                        readonly property bool chosen: outstanding.viewMode === modelData
                        objectName: "billWiseView_" + modelData
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        radius: 8
                        color: chosen ? AppColors.surface : "transparent"
                        Label {
                            anchors.centerIn: parent
                            text: option.modelData
                            color: option.chosen ? AppColors.current.brandLight : AppColors.textSecondary
                            font.weight: option.chosen ? Font.Bold : Font.Normal
                        }
                        TapHandler { onTapped: outstanding._setViewMode(option.modelData) }
                    }
                }
            }
        }

        // The summary card.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 72
            radius: 12
            color: AppColors.surface
            border.color: AppColors.divider
            RowLayout {
                anchors.fill: parent
                anchors.margins: 14
                spacing: 12
                Rectangle {
                    width: 40
                    height: 40
                    radius: 10
                    color: root.toneBackground
                    MaterialIcon { anchors.centerIn: parent; name: outstanding.receivables ? "arrow_downward" : "arrow_upward"; size: 22; color: root.tone }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label { text: "Total Outstanding"; color: AppColors.textSecondary; font.pixelSize: 12 }
                    Label {
                        objectName: "billWiseTotal"
                        Layout.fillWidth: true
                        text: outstanding.totalText
                        color: root.tone
                        font.pixelSize: 20
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                    }
                }
                Rectangle {
                    implicitWidth: countText.implicitWidth + 20
                    implicitHeight: 28
                    radius: 14
                    color: root.toneBackground
                    Label { id: countText; objectName: "billWiseCount"; anchors.centerIn: parent; text: outstanding.countLabel; color: root.tone; font.weight: Font.DemiBold }
                }
            }
        }

        // The column headers of the wide table.
        RowLayout {
            objectName: "billWiseHeader"
            visible: outstanding.wide
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            spacing: 8
            component HeaderCell: Label { color: AppColors.textSecondary; font.weight: Font.Bold; font.pixelSize: 12 }
            HeaderCell { visible: outstanding.viewMode === "Ledger Wise"; Layout.fillWidth: true; text: "Party" }
            HeaderCell { visible: outstanding.viewMode === "Ledger Wise"; Layout.preferredWidth: 200; text: "Group" }
            HeaderCell { visible: outstanding.viewMode === "Ledger Wise"; Layout.preferredWidth: 70; text: "Txns"; horizontalAlignment: Text.AlignRight }
            HeaderCell { visible: outstanding.viewMode === "Ledger Wise"; Layout.preferredWidth: 160; text: "Outstanding"; horizontalAlignment: Text.AlignRight }
            Item { visible: outstanding.viewMode === "Ledger Wise"; Layout.preferredWidth: 22 }
            HeaderCell { visible: outstanding.viewMode === "Bill Wise"; Layout.fillWidth: true; Layout.preferredWidth: 1; text: "Party" }
            HeaderCell { visible: outstanding.viewMode === "Bill Wise"; Layout.fillWidth: true; Layout.preferredWidth: 1; text: "Bill No." }
            HeaderCell { visible: outstanding.viewMode === "Bill Wise"; Layout.preferredWidth: 110; text: "Date" }
            HeaderCell { visible: outstanding.viewMode === "Bill Wise"; Layout.preferredWidth: 140; text: "Bill Amt"; horizontalAlignment: Text.AlignRight }
            HeaderCell { visible: outstanding.viewMode === "Bill Wise"; Layout.preferredWidth: 130; text: "Paid"; horizontalAlignment: Text.AlignRight }
            HeaderCell { visible: outstanding.viewMode === "Bill Wise"; Layout.preferredWidth: 70; text: "Pmts"; horizontalAlignment: Text.AlignRight }
            HeaderCell { visible: outstanding.viewMode === "Bill Wise"; Layout.preferredWidth: 150; text: "Outstanding"; horizontalAlignment: Text.AlignRight }
        }

        // The list area.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            BusyIndicator {
                objectName: "billWiseGathering"
                anchors.centerIn: parent
                visible: outstanding.billRowsLoading && outstanding.viewMode === "Bill Wise"
                running: visible
            }
            ColumnLayout {
                objectName: "billWiseEmpty"
                anchors.centerIn: parent
                visible: outstanding.currentRowsEmpty && !outstanding.billRowsLoading
                spacing: 8
                MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "inbox"; size: 52; color: AppColors.textSecondary }
                Label { Layout.alignment: Qt.AlignHCenter; text: "No outstanding found"; color: AppColors.textSecondary }
            }
            ListView {
                objectName: "billWiseLedgerRows"
                anchors.fill: parent
                clip: true
                spacing: outstanding.wide ? 0 : 8
                visible: outstanding.viewMode === "Ledger Wise" && !outstanding.currentRowsEmpty
                model: outstanding.ledgers
                delegate: Item {
                    id: party
                    required property var modelData
                    required property int index
                    width: ListView.view.width
                    implicitHeight: outstanding.wide ? 44 : 64
                    Rectangle {
                        objectName: "billWiseLedger_" + party.index
                        visible: outstanding.wide
                        anchors.fill: parent
                        color: party.index % 2 ? AppColors.current.stripeStrong : "transparent"
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            spacing: 8
                            Label { Layout.fillWidth: true; text: party.modelData.name; font.weight: Font.Bold; color: AppColors.textPrimary; elide: Text.ElideRight; maximumLineCount: 1 }
                            Label { Layout.preferredWidth: 200; text: party.modelData.group; color: AppColors.textSecondary; elide: Text.ElideRight }
                            Label { Layout.preferredWidth: 70; text: party.modelData.txns; horizontalAlignment: Text.AlignRight; color: AppColors.textPrimary }
                            Label { Layout.preferredWidth: 160; text: party.modelData.balance; horizontalAlignment: Text.AlignRight; color: AppColors.textPrimary }
                            MaterialIcon { Layout.preferredWidth: 22; visible: party.modelData.opens; name: "chevron_right"; size: 18; color: AppColors.textSecondary }
                        }
                    }
                    Rectangle {
                        objectName: "billWiseLedgerCard_" + party.index
                        visible: !outstanding.wide
                        anchors.fill: parent
                        radius: 12
                        color: AppColors.surface
                        border.color: AppColors.divider
                        RowLayout {
                            anchors.fill: parent
                            anchors.margins: 12
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label { Layout.fillWidth: true; text: party.modelData.name; font.weight: Font.Bold; color: AppColors.textPrimary; elide: Text.ElideRight }
                                Label { Layout.fillWidth: true; text: party.modelData.group; color: AppColors.textSecondary; elide: Text.ElideRight }
                            }
                            ColumnLayout {
                                spacing: 2
                                Label { Layout.alignment: Qt.AlignRight; text: party.modelData.balance; color: root.tone; font.weight: Font.Bold }
                                Label { Layout.alignment: Qt.AlignRight; text: party.modelData.txns + " txns"; color: AppColors.textSecondary; font.pixelSize: 12 }
                            }
                        }
                    }
                    TapHandler { enabled: party.modelData.opens; onTapped: outstanding._navigateToDetail(party.index) }
                }
            }
            ListView {
                objectName: "billWiseBillRows"
                anchors.fill: parent
                clip: true
                spacing: outstanding.wide ? 0 : 8
                visible: outstanding.viewMode === "Bill Wise" && !outstanding.billRowsLoading && !outstanding.currentRowsEmpty
                model: outstanding.bills
                delegate: Item {
                    id: bill
                    required property var modelData
                    required property int index
                    width: ListView.view.width
                    implicitHeight: outstanding.wide ? 44 : 108
                    Rectangle {
                        objectName: "billWiseBill_" + bill.index
                        visible: outstanding.wide
                        anchors.fill: parent
                        color: bill.index % 2 ? AppColors.current.stripeStrong : "transparent"
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            spacing: 8
                            Label { Layout.fillWidth: true; Layout.preferredWidth: 1; text: bill.modelData.party; color: AppColors.textPrimary; elide: Text.ElideRight }
                            Label { Layout.fillWidth: true; Layout.preferredWidth: 1; text: bill.modelData.reference; color: AppColors.textPrimary; elide: Text.ElideRight }
                            Label { objectName: "billWiseBillDate_" + bill.index; Layout.preferredWidth: 110; text: bill.modelData.date; color: AppColors.textSecondary }
                            Label { Layout.preferredWidth: 140; text: bill.modelData.billed; horizontalAlignment: Text.AlignRight; color: AppColors.textPrimary }
                            Label { Layout.preferredWidth: 130; text: bill.modelData.paid; horizontalAlignment: Text.AlignRight; color: AppColors.textPrimary }
                            Label { Layout.preferredWidth: 70; text: bill.modelData.payments; horizontalAlignment: Text.AlignRight; color: AppColors.textPrimary }
                            Label { Layout.preferredWidth: 150; text: bill.modelData.outstanding; horizontalAlignment: Text.AlignRight; color: bill.modelData.advance ? AppColors.textPrimary : root.tone; font.weight: Font.Bold }
                        }
                    }
                    Rectangle {
                        objectName: "billWiseBillCard_" + bill.index
                        visible: !outstanding.wide
                        anchors.fill: parent
                        radius: 12
                        color: AppColors.surface
                        border.color: AppColors.divider
                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 4
                            RowLayout {
                                Layout.fillWidth: true
                                Label { Layout.fillWidth: true; text: bill.modelData.reference; font.weight: Font.Bold; color: AppColors.textPrimary; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight }
                                Label { text: bill.modelData.outstanding; color: bill.modelData.advance ? AppColors.textPrimary : root.tone; font.weight: Font.Bold }
                            }
                            Label { Layout.fillWidth: true; text: bill.modelData.party; color: AppColors.textSecondary; elide: Text.ElideRight }
                            RowLayout {
                                Layout.fillWidth: true
                                component Mini: ColumnLayout {
                                    required property string label
                                    required property string value
                                    spacing: 0
                                    Label { text: parent.label; color: AppColors.textSecondary; font.pixelSize: 11 }
                                    Label { text: parent.value === "" ? "-" : parent.value; color: AppColors.textPrimary; font.pixelSize: 13; font.weight: Font.DemiBold }
                                }
                                Mini { objectName: "billWiseMiniDate_" + bill.index; Layout.fillWidth: true; label: "Date"; value: bill.modelData.miniDate }
                                Mini { Layout.fillWidth: true; label: "Bill Amt"; value: bill.modelData.billed }
                                Mini { Layout.fillWidth: true; label: "Paid"; value: bill.modelData.paid }
                                Mini { label: "Pmts"; value: bill.modelData.payments }
                            }
                        }
                    }
                }
            }
        }
    }
}
