import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A saved statement of the selected company for one stored period: the Trial Balance, the Balance
// Sheet or the Profit and Loss, in a wide form from 600 px of window width and a narrow one below.
Page {
    id: root
    objectName: "reportViewScreen"
    required property string reportType
    background: Rectangle { color: AppColors.background }

    ReportViewScreenState { id: report; reportType: root.reportType }
    readonly property alias reportState: report
    Component.onCompleted: report._init()

    readonly property int windowWidth: root.Window.window ? root.Window.window.width : root.width
    readonly property bool narrow: windowWidth < 600
    readonly property color red: AppColors.current.negative
    readonly property color green: AppColors.current.positive
    readonly property color blue: AppColors.current.brandLight
    function tone(name) {
        return name === "red" ? red : name === "green" ? green : name === "muted" ? AppColors.textSecondary
                                                                                    : AppColors.textPrimary
    }

    header: Column {
        ToolBar {
            width: parent.width
            Material.background: AppColors.surface
            Material.foreground: AppColors.textPrimary
            RowLayout {
                anchors.fill: parent
                spacing: 0
                ToolButton {
                    objectName: "reportViewBack"
                    contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                    onClicked: AppNavigator.pop()
                }
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    text: report.title
                    font.pixelSize: 17
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
                ToolButton {
                    objectName: "reportViewRefresh"
                    contentItem: MaterialIcon { name: "refresh"; color: AppColors.textPrimary }
                    onClicked: report._init()
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: AppColors.divider }
    }

    BusyIndicator { anchors.centerIn: parent; visible: report.loading; running: visible }

    ColumnLayout {
        objectName: "reportViewError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !report.loading && report.error !== ""
        spacing: 12
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "cloud_off"; size: 44; color: AppColors.textSecondary }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: report.error
            color: AppColors.textSecondary
        }
        Button {
            objectName: "reportViewRetry"
            Layout.alignment: Qt.AlignHCenter
            text: "Retry"
            onClicked: report._init()
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        visible: !report.loading && report.error === "" && !report.hasPeriods
        spacing: 8
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "inbox"; size: 48; color: AppColors.textSecondary }
        Label {
            Layout.alignment: Qt.AlignHCenter
            horizontalAlignment: Text.AlignHCenter
            text: report.emptyText
            color: AppColors.textSecondary
        }
    }

    ColumnLayout {
        anchors.fill: parent
        visible: !report.loading && report.error === "" && report.hasPeriods
        spacing: 0
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8
            Label { text: report.companyName; font.weight: Font.Bold; font.pixelSize: 15; color: AppColors.textPrimary }
            ComboBox {
                visible: root.reportType === "profitLoss"
                Layout.preferredWidth: 280
                model: report.periodLabels
                currentIndex: report.selectedIndex
                onActivated: (index) => report._onPeriodChanged(index)
            }
            Rectangle {
                objectName: "reportViewStrip"
                visible: root.reportType !== "profitLoss"
                Layout.fillWidth: true
                implicitHeight: 40
                radius: 8
                color: AppColors.current.reportChipFill
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    MaterialIcon { name: "calendar_today"; size: 16; color: root.blue }
                    Label { Layout.fillWidth: true; text: report.stripText; color: root.blue; font.weight: Font.DemiBold }
                    Label { text: "Change"; color: root.blue; font.weight: Font.DemiBold }
                }
                MouseArea { anchors.fill: parent; onClicked: sheet.open() }
            }
        }
        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: root.reportType === "profitLoss" ? (root.narrow ? plNarrow : plWide)
                           : root.reportType === "balanceSheet" ? bsBody
                           : (root.narrow ? tbNarrow : tbWide)
        }
    }

    component Warning: Rectangle {
        id: warning
        required property string text
        visible: text !== ""
        implicitHeight: visible ? warnRow.implicitHeight + 16 : 0
        radius: 8
        color: AppColors.current.reportErrorFill
        border.color: AppColors.current.reportErrorBorder
        RowLayout {
            id: warnRow
            anchors.centerIn: parent
            MaterialIcon { name: "warning"; size: 18; color: root.red }
            Label { text: warning.text; color: root.red; font.weight: Font.Bold }
        }
    }

    component Card: Rectangle {
        radius: 10
        color: AppColors.surface
        border.color: AppColors.divider
        clip: true
    }

    Component {
        id: tbWide
        ColumnLayout {
            spacing: 8
            Card {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.margins: 12
                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0
                    TbRow { name: "Particulars"; debit: "Debit"; credit: "Credit"; bold: true; fill: AppColors.pillBg }
                    ListView {
                        id: tbList
                        objectName: "reportViewTbRows"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        model: report.body.rows
                        delegate: TbRow {
                            required property var modelData
                            width: ListView.view.width
                            name: modelData.name; kind: modelData.kind
                            debit: modelData.debitText; credit: modelData.creditText
                            debitTone: root.tone(modelData.debitTone); creditTone: root.tone(modelData.creditTone)
                        }
                        Label {
                            anchors.centerIn: parent
                            visible: tbList.count === 0
                            text: "No lines in this period"
                            color: AppColors.textSecondary
                        }
                    }
                    TbRow {
                        name: "Total"; debit: report.body.totalDebit; credit: report.body.totalCredit; bold: true
                        debitTone: root.red; creditTone: root.green; fill: AppColors.pillBg
                    }
                }
            }
            Warning {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.bottomMargin: 12
                text: report.body.warning
            }
        }
    }

    component TbRow: Rectangle {
        id: tbRow
        property string name
        property string kind
        property string debit
        property string credit
        property bool bold: false
        property color fill: "transparent"
        property color debitTone: AppColors.textPrimary
        property color creditTone: AppColors.textPrimary
        Layout.fillWidth: true
        implicitHeight: cells.implicitHeight + 16
        color: fill
        RowLayout {
            id: cells
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label { Layout.fillWidth: true; text: tbRow.name; elide: Text.ElideRight; font.weight: tbRow.bold ? Font.Bold : Font.Normal; color: AppColors.textPrimary }
                Label { visible: tbRow.kind !== ""; text: tbRow.kind; font.pixelSize: 11; color: AppColors.textSecondary }
            }
            Label { Layout.preferredWidth: 120; horizontalAlignment: Text.AlignRight; text: tbRow.debit; color: tbRow.debitTone; font.weight: tbRow.bold ? Font.Bold : Font.Normal }
            Label { Layout.preferredWidth: 120; horizontalAlignment: Text.AlignRight; text: tbRow.credit; color: tbRow.creditTone; font.weight: tbRow.bold ? Font.Bold : Font.Normal }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppColors.divider }
    }

    Component {
        id: tbNarrow
        Flickable {
            contentHeight: tbCol.implicitHeight + 24
            clip: true
            ColumnLayout {
                id: tbCol
                x: 12
                width: parent.width - 24
                spacing: 8
                Card {
                    Layout.fillWidth: true
                    implicitHeight: tbEntries.implicitHeight
                    ColumnLayout {
                        id: tbEntries
                        width: parent.width
                        spacing: 0
                        HeadingBar { title: "Particulars"; trailing: "Balance" }
                        Repeater {
                            model: report.body.rows
                            delegate: ColumnLayout {
                                id: entry
                                required property var modelData
                                Layout.fillWidth: true
                                Layout.margins: 12
                                spacing: 4
                                RowLayout {
                                    Label { Layout.fillWidth: true; text: entry.modelData.name; elide: Text.ElideRight; color: AppColors.textPrimary; font.weight: Font.DemiBold }
                                    Label { text: entry.modelData.balanceText; color: root.tone(entry.modelData.tagTone); font.weight: Font.Bold }
                                    Rectangle {
                                        implicitWidth: tag.implicitWidth + 10; implicitHeight: tag.implicitHeight + 4; radius: 4
                                        color: Qt.rgba(root.tone(entry.modelData.tagTone).r, root.tone(entry.modelData.tagTone).g, root.tone(entry.modelData.tagTone).b, 0.12)
                                        Label { id: tag; anchors.centerIn: parent; text: entry.modelData.tag; font.pixelSize: 11; font.weight: Font.Bold; color: root.tone(entry.modelData.tagTone) }
                                    }
                                }
                                RowLayout {
                                    Label { text: "Debit"; font.pixelSize: 12; color: AppColors.textSecondary }
                                    Label { Layout.fillWidth: true; text: entry.modelData.mDebitText; font.pixelSize: 12; color: root.tone(entry.modelData.mDebitTone) }
                                    Label { text: "Credit"; font.pixelSize: 12; color: AppColors.textSecondary }
                                    Label { Layout.fillWidth: true; text: entry.modelData.mCreditText; font.pixelSize: 12; color: root.tone(entry.modelData.mCreditTone) }
                                }
                            }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 44
                            color: AppColors.pillBg
                            RowLayout {
                                anchors.fill: parent
                                anchors.margins: 12
                                Label { Layout.fillWidth: true; text: "Total"; font.weight: Font.Bold; color: AppColors.textPrimary }
                                Label { text: "Dr " + report.body.mTotalDebit; color: root.red; font.weight: Font.Bold }
                                Label { text: "Cr " + report.body.mTotalCredit; color: root.green; font.weight: Font.Bold }
                            }
                        }
                    }
                }
                Warning { Layout.fillWidth: true; text: report.body.warning }
            }
        }
    }

    component HeadingBar: Rectangle {
        id: bar
        required property string title
        property string trailing
        Layout.fillWidth: true
        implicitHeight: 40
        color: AppColors.pillBg
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            Label { Layout.fillWidth: true; text: bar.title; font.weight: Font.Bold; color: AppColors.textPrimary }
            Label { visible: bar.trailing !== ""; text: bar.trailing; font.weight: Font.Bold; color: AppColors.textSecondary }
        }
    }

    Component {
        id: bsBody
        Flickable {
            contentHeight: bsCol.implicitHeight + 24
            clip: true
            ColumnLayout {
                id: bsCol
                x: 12
                width: parent.width - 24
                spacing: 12
                GridLayout {
                    Layout.fillWidth: true
                    columns: root.narrow ? 1 : 2
                    columnSpacing: 12
                    rowSpacing: 12
                    BsPanel { panel: report.body.liabilities }
                    BsPanel { panel: report.body.assets }
                }
                Warning {
                    Layout.fillWidth: !root.narrow ? false : true
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 320
                    text: report.body.warning
                }
            }
        }
    }

    component BsPanel: Card {
        id: bsPanel
        required property var panel
        objectName: "reportViewPanel_" + panel.title
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        implicitHeight: bsRows.implicitHeight
        // Filling the card, so that side by side both totals sit at the foot of the taller panel.
        ColumnLayout {
            id: bsRows
            anchors.fill: parent
            spacing: 0
            HeadingBar { title: bsPanel.panel.title }
            Repeater {
                model: bsPanel.panel.rows
                delegate: Rectangle {
                    id: bsRow
                    required property var modelData
                    readonly property bool pl: modelData.style === "pl"
                    readonly property bool first: modelData.style === "first"
                    readonly property color ink: pl ? root.green : first ? AppColors.current.warningInk : AppColors.textPrimary
                    Layout.fillWidth: true
                    implicitHeight: 40
                    color: pl ? AppColors.current.positiveFill : first ? AppColors.current.profitLossHighlight : "transparent"
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        Label { Layout.fillWidth: true; text: bsRow.modelData.name; elide: Text.ElideRight; color: bsRow.ink; font.weight: bsRow.pl || bsRow.first ? Font.Bold : Font.Normal }
                        Label { text: bsRow.modelData.amount; color: bsRow.ink; font.weight: bsRow.pl || bsRow.first ? Font.Bold : Font.DemiBold }
                    }
                }
            }
            Item { Layout.fillHeight: true }
            Rectangle {
                objectName: "reportViewPanelTotal_" + bsPanel.panel.title
                Layout.fillWidth: true
                implicitHeight: 44
                color: AppColors.pillBg
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    Label { Layout.fillWidth: true; text: "Total"; font.weight: Font.Bold; color: AppColors.textPrimary }
                    Label { text: bsPanel.panel.total; font.weight: Font.Bold; color: AppColors.textPrimary }
                }
            }
        }
    }

    Component {
        id: plWide
        Card {
            RowLayout {
                anchors.fill: parent
                spacing: 0
                PlColumn { title: "Expenses (Dr)"; rows: report.body.left; total: report.body.leftTotal; ink: root.red }
                Rectangle { Layout.fillHeight: true; implicitWidth: 1; color: AppColors.divider }
                PlColumn { title: "Income (Cr)"; rows: report.body.right; total: report.body.rightTotal; ink: root.green }
            }
        }
    }

    component PlColumn: ColumnLayout {
        id: plColumn
        required property string title
        required property var rows
        required property string total
        required property color ink
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        spacing: 0
        HeadingBar { title: plColumn.title }
        ListView {
            id: side
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: plColumn.rows
            delegate: PlRow {
                required property var modelData
                width: ListView.view.width
                name: modelData.name; kind: modelData.kind; amount: modelData.amount; ink: plColumn.ink
            }
            Label { anchors.centerIn: parent; visible: side.count === 0; text: "–"; color: AppColors.textSecondary }
        }
        PlTotal { amount: plColumn.total; ink: plColumn.ink }
    }

    component PlRow: Rectangle {
        id: plRow
        property string name
        property string kind
        property string amount
        property color ink
        implicitHeight: plCells.implicitHeight + 16
        color: "transparent"
        RowLayout {
            id: plCells
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label { Layout.fillWidth: true; text: plRow.name; elide: Text.ElideRight; color: AppColors.textPrimary }
                Label { visible: plRow.kind !== ""; text: plRow.kind; font.pixelSize: 11; color: AppColors.textSecondary }
            }
            Label { text: plRow.amount; color: plRow.ink }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppColors.divider }
    }

    component PlTotal: Rectangle {
        id: plTotal
        required property string amount
        required property color ink
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 44
        color: AppColors.pillBg
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            Label { Layout.fillWidth: true; text: "Total"; font.weight: Font.Bold; color: AppColors.textPrimary }
            Label { text: plTotal.amount; font.weight: Font.Bold; color: plTotal.ink }
        }
    }

    Component {
        id: plNarrow
        Flickable {
            contentHeight: plCol.implicitHeight + 24
            clip: true
            ColumnLayout {
                id: plCol
                x: 12
                width: parent.width - 24
                spacing: 12
                Rectangle {
                    readonly property color ink: root.tone(report.narrowBody.netTone)
                    Layout.fillWidth: true
                    implicitHeight: 84
                    radius: 10
                    color: Qt.rgba(ink.r, ink.g, ink.b, 0.1)
                    ColumnLayout {
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        Label { Layout.alignment: Qt.AlignRight; text: report.narrowBody.netLabel; color: parent.parent.ink }
                        Label { Layout.alignment: Qt.AlignRight; text: report.narrowBody.netText; font.pixelSize: 24; font.weight: Font.Bold; color: parent.parent.ink }
                    }
                }
                PlPanel { title: "Income (Cr)"; rows: report.narrowBody.income; ink: root.green }
                PlPanel { title: "Expenses (Dr)"; rows: report.narrowBody.expenses; ink: root.red }
            }
        }
    }

    component PlPanel: Card {
        id: plPanel
        required property string title
        required property var rows
        required property color ink
        Layout.fillWidth: true
        implicitHeight: plRows.implicitHeight
        ColumnLayout {
            id: plRows
            width: parent.width
            spacing: 0
            HeadingBar { title: plPanel.title }
            Repeater {
                model: plPanel.rows
                delegate: RowLayout {
                    id: plRow
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.margins: 12
                    Label { Layout.fillWidth: true; text: plRow.modelData.name; elide: Text.ElideRight; color: AppColors.textPrimary }
                    Label { text: plRow.modelData.amount; color: plPanel.ink }
                }
            }
        }
    }

    Drawer {
        id: sheet
        objectName: "reportViewSheet"
        font.capitalization: Font.MixedCase
        edge: Qt.BottomEdge
        width: root.width
        height: Math.min(sheetCol.implicitHeight + 32, root.height * 0.8)
        background: Rectangle { color: AppColors.surface; radius: 16 }
        Flickable {
            anchors.fill: parent
            contentHeight: sheetCol.implicitHeight + 16
            clip: true
            ColumnLayout {
                id: sheetCol
                x: 16
                y: 8
                width: parent.width - 32
                spacing: 10
                Rectangle { Layout.alignment: Qt.AlignHCenter; implicitWidth: 40; implicitHeight: 4; radius: 2; color: AppColors.divider }
                Label { text: "Select Period (as at)"; font.pixelSize: 16; font.weight: Font.Bold; color: AppColors.textPrimary }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppColors.divider }
                Repeater {
                    model: report.sheetSections
                    delegate: ColumnLayout {
                        id: section
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 8
                        Label { text: section.modelData.title; font.pixelSize: 11; font.weight: Font.Bold; font.letterSpacing: 0.8; color: AppColors.current.infoInk }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 8
                            Repeater {
                                model: section.modelData.pills
                                delegate: Rectangle {
                                    id: pill
                                    required property var modelData
                                    implicitWidth: pillText.implicitWidth + 24
                                    implicitHeight: 32
                                    radius: 16
                                    color: modelData.selected ? root.blue : AppColors.pillBg
                                    Label { id: pillText; anchors.centerIn: parent; text: pill.modelData.label; color: pill.modelData.selected ? "white" : AppColors.textPrimary }
                                    MouseArea {
                                        anchors.fill: parent
                                        onClicked: { sheet.close(); report._onPeriodChanged(pill.modelData.index) }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
