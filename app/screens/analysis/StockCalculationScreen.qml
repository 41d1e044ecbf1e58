pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Values the selected company's closing stock on a chosen date: from the stored month-end balances
// or by full valuation, godown-wise from the stored snapshots, or by the server for comparison; and
// saves the figures shown as a workbook.
Page {
    id: root
    objectName: "stockCalculationScreen"
    background: Rectangle { color: AppColors.background }

    StockCalculationScreenState { id: calc }
    readonly property alias calcState: calc
    // On a phone a row's name takes the whole width, over its figures, so it reads whole.
    readonly property bool narrow: width < 600
    FontMetrics { id: rowFont; font: root.font }
    // Every row the same height, so the list can build only the rows in view: two lines of the name
    // and a line of figures when narrow.
    readonly property real rowHeight: narrow ? Math.ceil(rowFont.lineSpacing * 3 + 16) : 44
    Component.onCompleted: calc.loadCompany()

    Connections {
        target: calc
        function onDatePickerRequested() { picker.openOn(calc.asOnDate) }
    }

    StockDatePickerDialog {
        id: picker
        from: calc.firstPickDate
        to: calc.lastPickDate
        onPicked: day => calc.asOnDate = day
    }

    header: ToolBar {
        Material.background: AppColors.surface
        Material.foreground: AppColors.textPrimary
        RowLayout {
            anchors.fill: parent
            spacing: 0
            ToolButton {
                objectName: "stockCalcBack"
                visible: AppNavigator.depth > 1
                contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                onClicked: AppNavigator.pop()
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: AppNavigator.depth > 1 ? 4 : 16
                text: "Stock Calculation"
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
        }
    }

    BusyIndicator {
        objectName: "stockCalcSpinner"
        anchors.centerIn: parent
        visible: calc.loading
        running: visible
    }

    // A button whose label and spinner follow its own run only.
    component RunButton: Button {
        id: runButton
        property bool running
        property string idleText
        property string busyText
        property string glyph
        Layout.fillWidth: true
        enabled: !running
        text: running ? busyText : idleText
        contentItem: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            BusyIndicator {
                visible: runButton.running
                running: visible
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                // In the text's colour: the accent would vanish on a filled button.
                Material.accent: runButton.highlighted ? "white" : AppColors.accent
            }
            MaterialIcon {
                visible: !runButton.running
                name: runButton.glyph
                size: 20
                color: runButton.highlighted ? "white" : AppColors.accent
            }
            Label {
                text: runButton.text
                font.weight: Font.DemiBold
                color: runButton.highlighted ? "white" : AppColors.accent
            }
            Item { Layout.fillWidth: true }
        }
    }

    component FigureCard: Rectangle {
        default property alias content: cardColumn.data
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 32
        radius: 12
        color: AppColors.surface
        border.color: AppColors.divider
        ColumnLayout {
            id: cardColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 6
        }
    }

    Flickable {
        id: body
        objectName: "stockCalcBody"
        anchors.fill: parent
        visible: !calc.loading
        clip: true
        contentWidth: width
        contentHeight: controls.implicitHeight + rows.count * root.rowHeight + 16
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: controls
            width: body.width
            spacing: 12
        Item { implicitHeight: 4 }
        Label {
            objectName: "stockCalcCompany"
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.fillWidth: true
            visible: calc.companyName !== ""
            text: calc.companyName
            font.pixelSize: 17
            font.weight: Font.Bold
            color: AppColors.textPrimary
            elide: Text.ElideRight
        }
        Label {
            Layout.leftMargin: 16
            text: "Closing stock as on"
            color: AppColors.textSecondary
        }
        ItemDelegate {
            objectName: "stockCalcDateField"
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.fillWidth: true
            background: Rectangle { radius: 10; color: AppColors.surface; border.color: AppColors.divider }
            contentItem: RowLayout {
                spacing: 10
                MaterialIcon { name: "calendar_today"; size: 20; color: AppColors.accent }
                Label {
                    objectName: "stockCalcDateText"
                    Layout.fillWidth: true
                    text: calc.asOnText
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                }
                MaterialIcon { name: "edit"; size: 18; color: AppColors.textSecondary }
            }
            onClicked: calc.pickDate()
        }

        ColumnLayout {
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 8
            RunButton {
                objectName: "stockCalcCalculate"
                highlighted: true
                running: calc.calculating
                idleText: "Calculate Closing Stock"
                busyText: "Calculating…"
                glyph: "calculate"
                onClicked: calc.calculate()
            }
            RunButton {
                objectName: "stockCalcGodownWise"
                running: calc.godownWiseRunning
                idleText: "Calculate Godown-wise"
                busyText: "Calculating…"
                glyph: "layers"
                onClicked: calc.calculateGodownWise()
            }
            FigureCard {
                objectName: "stockCalcGodownCard"
                visible: calc.hasGodownWiseTotal
                Label { text: "Godown-wise Total (year-start + this FY)"; color: AppColors.textSecondary }
                Label {
                    objectName: "stockCalcGodownTotal"
                    text: calc.godownWiseTotalText
                    font.pixelSize: 26
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
            }
            RunButton {
                objectName: "stockCalcViaApi"
                running: calc.server.apiRunning
                idleText: "Calculate via API (compare)"
                busyText: "Calling API…"
                glyph: "cloud"
                onClicked: calc.server.calculateViaApi()
            }
            FigureCard {
                objectName: "stockCalcApiCard"
                visible: calc.server.hasApiTotal
                RowLayout {
                    spacing: 6
                    MaterialIcon { name: "cloud"; size: 18; color: AppColors.current.purple }
                    Label { objectName: "stockCalcApiHeader"; text: calc.server.apiHeaderText; color: AppColors.textSecondary }
                }
                Label {
                    objectName: "stockCalcApiTotal"
                    text: calc.server.apiTotalText
                    font.pixelSize: 26
                    font.weight: Font.Bold
                    color: AppColors.current.purple
                }
                Label {
                    objectName: "stockCalcApiMatch"
                    visible: calc.server.showApiComparison
                    text: calc.server.apiMatchText
                    color: calc.server.apiMatches ? AppColors.current.positive : AppColors.current.mismatch
                    font.weight: Font.DemiBold
                }
                Label {
                    objectName: "stockCalcApiDiffCaption"
                    visible: calc.server.apiDiffCaption !== ""
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: calc.server.apiDiffCaption
                    color: AppColors.textSecondary
                }
                Repeater {
                    objectName: "stockCalcApiDiffLines"
                    model: calc.server.apiDiffLines
                    delegate: RowLayout {
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 6
                        Label {
                            Layout.fillWidth: true
                            text: modelData.name
                            elide: Text.ElideRight
                            color: AppColors.textPrimary
                        }
                        Label { text: modelData.fromTo; color: AppColors.textSecondary }
                        Label { text: modelData.diff; color: AppColors.current.mismatch; font.weight: Font.DemiBold }
                    }
                }
            }
            FigureCard {
                objectName: "stockCalcResultCard"
                visible: calc.hasResults
                Label { text: "Total Closing Stock"; color: AppColors.textSecondary }
                Label {
                    objectName: "stockCalcTotal"
                    text: calc.totalText
                    font.pixelSize: 28
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
                Label {
                    objectName: "stockCalcResultAsOn"
                    text: calc.resultAsOnText
                    color: AppColors.textSecondary
                }
            }
            RunButton {
                objectName: "stockCalcExport"
                visible: calc.hasResults
                running: calc.exporting
                idleText: "Export to Excel"
                busyText: "Exporting…"
                glyph: "file_download"
                onClicked: calc.exportExcel()
            }
            }
        }

        // The item rows are built only as they scroll into view: a list the size of the page that
        // follows the page's scroll below the controls.
        ListView {
            id: rows
            objectName: "stockCalcRows"
            width: body.width
            y: Math.max(controls.implicitHeight, body.contentY)
            height: body.height
            interactive: false
            model: calc.items // empty while there are no figures
            contentY: y - controls.implicitHeight
            delegate: Rectangle {
                id: rowItem
                required property int index
                required property string name
                required property string qtyText
                required property string rateText
                required property string valueText
                objectName: "stockCalcRow_" + index
                x: 16
                width: ListView.view.width - 32
                height: root.rowHeight
                color: "transparent"
                // Narrow: the name over its quantity, rate and value.
                ColumnLayout {
                    visible: root.narrow
                    anchors.fill: parent
                    anchors.margins: 8
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    spacing: 0
                    Label {
                        objectName: "stockCalcRowName"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        verticalAlignment: Text.AlignTop
                        text: rowItem.name
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: AppColors.textPrimary
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        Label { text: rowItem.qtyText; color: AppColors.textSecondary }
                        Label {
                            Layout.fillWidth: true
                            text: rowItem.rateText
                            elide: Text.ElideRight
                            color: AppColors.textSecondary
                        }
                        Label {
                            text: rowItem.valueText
                            font.weight: Font.DemiBold
                            color: AppColors.textPrimary
                        }
                    }
                }
                RowLayout {
                    visible: !root.narrow
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    spacing: 10
                    Label {
                        objectName: "stockCalcRowName"
                        Layout.fillWidth: true
                        text: rowItem.name
                        elide: Text.ElideRight
                        color: AppColors.textPrimary
                    }
                    Label { text: rowItem.qtyText; color: AppColors.textSecondary }
                    Label {
                        Layout.preferredWidth: 110
                        horizontalAlignment: Text.AlignRight
                        text: rowItem.rateText
                        color: AppColors.textSecondary
                    }
                    Label {
                        Layout.preferredWidth: 130
                        horizontalAlignment: Text.AlignRight
                        text: rowItem.valueText
                        font.weight: Font.DemiBold
                        color: AppColors.textPrimary
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: AppColors.divider
                }
            }
        }
    }
}
