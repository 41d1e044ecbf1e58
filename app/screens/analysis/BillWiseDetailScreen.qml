pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One party's open bills under its total outstanding: a table from 600 px of window width, cards
// that reload when pulled down below that. Receivables in green, payables in amber.
Page {
    id: root
    objectName: "billWiseDetailScreen"
    required property string companyGuid
    required property string ledgerName
    required property string fromYmd
    required property string toYmd
    required property date fromDate
    required property date toDate
    required property string ledgerType
    background: Rectangle { color: AppColors.background }

    BillWiseDetailScreenState {
        id: bills
        companyGuid: root.companyGuid
        ledgerName: root.ledgerName
        fromYmd: root.fromYmd
        toYmd: root.toYmd
        fromDate: root.fromDate
        toDate: root.toDate
        ledgerType: root.ledgerType
        windowWidth: root.Window.window ? root.Window.window.width : root.width
    }
    readonly property alias billsState: bills
    Component.onCompleted: bills.loadBills()

    readonly property bool dark: AppColors.background.hslLightness < 0.5
    readonly property color tone: bills.receivables ? AppColors.current.positive : AppColors.current.chartSecondary
    readonly property color toneBg: bills.receivables ? AppColors.of(dark).receivableToneFill : AppColors.of(dark).payableToneFill

    header: Column {
        ToolBar {
            width: parent.width
            Material.background: AppColors.surface
            Material.foreground: AppColors.textPrimary
            RowLayout {
                anchors.fill: parent
                spacing: 0
                ToolButton {
                    objectName: "billWiseDetailBack"
                    contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                    onClicked: AppNavigator.pop()
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    spacing: 0
                    Label {
                        Layout.fillWidth: true
                        text: bills.loading ? "Bill-Wise Outstanding" : root.ledgerName
                        font.pixelSize: 17
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        color: AppColors.textPrimary
                    }
                    Label {
                        visible: !bills.loading
                        text: "Bill-Wise Outstanding"
                        font.pixelSize: 12
                        color: AppColors.textSecondary
                    }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: AppColors.divider }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: bills.loading
        running: visible
    }

    ColumnLayout {
        objectName: "billWiseDetailError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !bills.loading && bills.error !== ""
        spacing: 12
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "cloud_off"; size: 44; color: AppColors.textSecondary }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: bills.error
            color: AppColors.textSecondary
        }
        Button {
            objectName: "billWiseDetailRetry"
            Layout.alignment: Qt.AlignHCenter
            text: "Retry"
            onClicked: bills.loadBills()
        }
    }

    component NoBills: ColumnLayout {
        spacing: 8
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "receipt_long"; size: 48; color: AppColors.textSecondary }
        Label { Layout.alignment: Qt.AlignHCenter; text: "No pending bills"; color: AppColors.textSecondary }
    }

    // The table.
    Flickable {
        objectName: "billWiseDetailDesktop"
        anchors.fill: parent
        visible: !bills.loading && bills.error === "" && bills.wide
        contentHeight: desktop.implicitHeight + 32
        clip: true
        ColumnLayout {
            id: desktop
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12
            Rectangle {
                implicitWidth: dateRow.implicitWidth + 24
                implicitHeight: 36
                radius: 8
                color: AppColors.surface
                border.color: AppColors.divider
                RowLayout {
                    id: dateRow
                    anchors.centerIn: parent
                    spacing: 8
                    MaterialIcon { name: "calendar_today"; size: 16; color: AppColors.textSecondary }
                    Label { objectName: "billWiseDetailDates"; text: bills.dateCardText; color: AppColors.textPrimary }
                }
            }
            BillWiseSummaryCard { detail: bills; tone: root.tone; toneBg: root.toneBg }
            Label { text: "Bill Entries"; font.pixelSize: 15; font.weight: Font.Bold; color: AppColors.textPrimary }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: tableColumn.implicitHeight
                radius: 12
                color: AppColors.surface
                border.color: AppColors.divider
                clip: true
                ColumnLayout {
                    id: tableColumn
                    width: parent.width
                    spacing: 0
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 36
                        color: AppColors.pillBg
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 16
                            anchors.rightMargin: 16
                            Repeater {
                                model: [{ t: "Bill No.", w: -1 }, { t: "Date", w: 120 }, { t: "Bill Amt", w: 140 },
                                        { t: "Paid", w: 130 }, { t: "Pmts", w: 70 }, { t: "Outstanding", w: 150 }]
                                delegate: Label {
                                    required property var modelData
                                    required property int index
                                    Layout.fillWidth: modelData.w < 0
                                    Layout.preferredWidth: modelData.w < 0 ? 100 : modelData.w
                                    horizontalAlignment: index >= 2 ? Text.AlignRight : Text.AlignLeft
                                    text: modelData.t
                                    font.pixelSize: 12
                                    font.weight: Font.DemiBold
                                    color: AppColors.textSecondary
                                }
                            }
                        }
                    }
                    Repeater {
                        model: bills.bills
                        delegate: RowLayout {
                            id: billRow
                            required property var modelData
                            required property int index
                            objectName: "billWiseDetailRow_" + index
                            Layout.fillWidth: true
                            Layout.leftMargin: 16
                            Layout.rightMargin: 16
                            Layout.preferredHeight: 44
                            Label { Layout.fillWidth: true; Layout.preferredWidth: 100; text: billRow.modelData.reference; font.weight: Font.Bold; elide: Text.ElideRight; color: AppColors.textPrimary }
                            Label { Layout.preferredWidth: 120; text: billRow.modelData.date; color: AppColors.textSecondary }
                            Label { Layout.preferredWidth: 140; horizontalAlignment: Text.AlignRight; text: billRow.modelData.billed; color: AppColors.textPrimary }
                            Label { Layout.preferredWidth: 130; horizontalAlignment: Text.AlignRight; text: billRow.modelData.paid; color: AppColors.textPrimary }
                            Label { Layout.preferredWidth: 70; horizontalAlignment: Text.AlignRight; text: billRow.modelData.payments; color: AppColors.textPrimary }
                            Label { Layout.preferredWidth: 150; horizontalAlignment: Text.AlignRight; text: billRow.modelData.outstanding; font.weight: Font.DemiBold; color: billRow.modelData.advance ? AppColors.textPrimary : root.tone }
                        }
                    }
                    NoBills {
                        visible: bills.bills.length === 0
                        Layout.fillWidth: true
                        Layout.margins: 24
                    }
                }
            }
        }
    }

    // The cards, under the summary while there are bills.
    ColumnLayout {
        objectName: "billWiseDetailMobile"
        anchors.fill: parent
        anchors.margins: 12
        visible: !bills.loading && bills.error === "" && !bills.wide
        spacing: 10
        BillWiseSummaryCard {
            visible: bills.bills.length > 0
            detail: bills
            tone: root.tone
            toneBg: root.toneBg
        }
        Label {
            visible: bills.bills.length > 0
            text: "Bill Entries"
            font.pixelSize: 15
            font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        ListView {
            id: cards
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 10
            model: bills.bills
            onDragEnded: if (contentY < -80) bills.loadBills()
            delegate: Rectangle {
                id: card
                required property var modelData
                required property int index
                objectName: "billWiseDetailCard_" + index
                width: cards.width
                implicitHeight: cardColumn.implicitHeight + 24
                radius: 12
                color: AppColors.surface
                border.color: AppColors.divider
                ColumnLayout {
                    id: cardColumn
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 6
                    RowLayout {
                        Layout.fillWidth: true
                        Label {
                            Layout.fillWidth: true
                            text: card.modelData.reference
                            font.weight: Font.Bold
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: AppColors.textPrimary
                        }
                        Label { text: card.modelData.outstanding; font.weight: Font.Bold; color: card.modelData.advance ? AppColors.textPrimary : root.tone }
                    }
                    Label { text: card.modelData.date; font.pixelSize: 12; color: AppColors.textSecondary }
                    RowLayout {
                        Layout.fillWidth: true
                        ColumnLayout {
                            // Three equal parts: the two amounts, then the payment count.
                            Layout.preferredWidth: (cardColumn.width - 50) / 2
                            spacing: 0
                            Label { text: "Bill Amt"; font.pixelSize: 11; color: AppColors.textSecondary }
                            Label { text: card.modelData.billed; font.weight: Font.Bold; color: AppColors.textPrimary }
                        }
                        ColumnLayout {
                            Layout.preferredWidth: (cardColumn.width - 50) / 2
                            spacing: 0
                            Label { text: "Paid"; font.pixelSize: 11; color: AppColors.textSecondary }
                            Label { text: card.modelData.paid; font.weight: Font.Bold; color: AppColors.textPrimary }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Label { Layout.alignment: Qt.AlignRight; text: "Pmts"; font.pixelSize: 11; color: AppColors.textSecondary }
                            Label { Layout.alignment: Qt.AlignRight; text: card.modelData.payments; font.weight: Font.Bold; color: AppColors.textPrimary }
                        }
                    }
                }
            }
            NoBills {
                anchors.centerIn: parent
                visible: bills.bills.length === 0
            }
        }
    }
}
