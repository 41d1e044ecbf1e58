pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The company's stock items as a table, saved or shared as a workbook, an XML file or a PDF.
Page {
    id: root
    objectName: "excelExportScreen"
    property string companyName: ""
    property string fileName: ""
    property var items: []
    property date fromDate
    property date toDate
    readonly property alias exportState: table
    readonly property color cardFill: AppColors.current.surface
    readonly property color tint: AppColors.current.pillBg
    readonly property var widths: [56, 200, 150, 120, 70, 100, 70, 90, 90, 90, 110, 130, 100, 130, 140, 120]
    background: Rectangle { color: AppColors.current.background }

    ExcelExportScreenState {
        id: table
        companyName: root.companyName
        fileName: root.fileName
        items: root.items
        fromDate: root.fromDate
        toDate: root.toDate
    }

    header: ToolBar {
        Material.background: AppColors.surface
        Material.foreground: AppColors.textPrimary
        RowLayout {
            anchors.fill: parent
            spacing: 0
            ToolButton {
                contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                onClicked: AppNavigator.pop()
            }
            Label {
                Layout.fillWidth: true
                text: root.companyName
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 18
                font.weight: Font.Bold
                color: AppColors.textPrimary
            }
        }
    }

    Label {
        objectName: "noStockItems"
        anchors.centerIn: parent
        visible: table.rows.length === 0
        text: "No stock items found"
        color: AppColors.textSecondary
    }

    Flickable {
        id: page
        anchors.fill: parent
        anchors.bottomMargin: bar.height
        visible: table.rows.length > 0
        contentHeight: body.implicitHeight + 32
        clip: true
        ColumnLayout {
            id: body
            x: 16
            y: 16
            width: page.width - 32
            spacing: 16
            ShadowCard {
                fill: root.cardFill
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 14
                    Rectangle {
                        Layout.preferredWidth: 56
                        Layout.preferredHeight: 56
                        radius: 12
                        color: AppColors.current.brandLight
                        Text {
                            objectName: "companyInitials"
                            anchors.centerIn: parent
                            text: table.initials
                            color: "white"
                            font.pixelSize: 20
                            font.weight: Font.Bold
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Label { Layout.fillWidth: true; text: root.companyName; elide: Text.ElideRight; font.pixelSize: 16; font.weight: Font.Bold; color: AppColors.textPrimary }
                        Label { text: "Stock Items Report"; color: AppColors.textSecondary }
                        Rectangle {
                            implicitWidth: chip.implicitWidth + 16
                            implicitHeight: chip.implicitHeight + 8
                            radius: 8
                            color: AppColors.current.brandLightWash12
                            Label { id: chip; objectName: "dateRangeChip"; anchors.centerIn: parent; text: table.dateRangeText; color: AppColors.current.brandLight; font.pixelSize: 12 }
                        }
                    }
                }
            }
            ShadowCard {
                padding: 0
                fill: root.cardFill
                Flickable {
                    objectName: "stockTable"
                    Layout.fillWidth: true
                    Layout.preferredHeight: grid.implicitHeight
                    contentWidth: grid.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    clip: true
                    Column {
                        id: grid
                        Row {
                            Repeater {
                                model: table.headers
                                Rectangle {
                                    id: head
                                    required property string modelData
                                    required property int index
                                    width: root.widths[index]
                                    height: 40
                                    color: AppColors.current.brandLight
                                    Text {
                                        objectName: "tableHeader"
                                        anchors.fill: parent
                                        anchors.margins: 8
                                        verticalAlignment: Text.AlignVCenter
                                        text: head.modelData
                                        color: "white"
                                        font.pixelSize: 12
                                        font.weight: Font.DemiBold
                                        elide: Text.ElideRight
                                    }
                                }
                            }
                        }
                        Repeater {
                            model: table.rows
                            Row {
                                id: line
                                objectName: "stockRow"
                                required property var modelData
                                required property int index
                                Repeater {
                                    model: line.modelData.cells
                                    Rectangle {
                                        id: cell
                                        required property string modelData
                                        required property int index
                                        width: root.widths[index]
                                        height: 36
                                        color: line.index % 2 === 1 ? root.tint : root.cardFill
                                        readonly property bool numeric: index >= 7
                                        readonly property bool centred: index === 0 || index === 4 || index === 5 || index === 6
                                        Text {
                                            anchors.fill: parent
                                            anchors.margins: 8
                                            verticalAlignment: Text.AlignVCenter
                                            horizontalAlignment: cell.centred ? Text.AlignHCenter : (cell.numeric ? Text.AlignRight : Text.AlignLeft)
                                            text: cell.modelData
                                            elide: Text.ElideRight
                                            font.pixelSize: 12
                                            font.weight: cell.index === 15 ? Font.DemiBold : Font.Normal
                                            color: cell.index === 15 ? (line.modelData.profitNegative ? AppColors.current.negativeBright : AppColors.current.positive) : AppColors.textPrimary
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

    Rectangle {
        id: bar
        anchors.bottom: parent.bottom
        width: parent.width
        height: buttons.implicitHeight + 24
        color: AppColors.surface
        GridLayout {
            id: buttons
            anchors.fill: parent
            anchors.margins: 12
            columns: 2
            rowSpacing: 8
            columnSpacing: 8
            Button {
                objectName: "saveAsPdf"
                Layout.fillWidth: true
                text: "Save as PDF"
                highlighted: true
                Material.accent: AppColors.current.negativeBright
                icon.source: ""
                onClicked: table.exportAsPdf()
            }
            Button {
                objectName: "saveAsXml"
                Layout.fillWidth: true
                text: "Save as XML"
                highlighted: true
                Material.accent: AppColors.current.chartSecondary
                onClicked: table.exportAsXml()
            }
            Button {
                objectName: "saveExcel"
                Layout.fillWidth: true
                text: "Save Excel"
                flat: true
                Material.foreground: AppColors.current.brandLight
                background: Rectangle { radius: 4; color: "transparent"; border.color: AppColors.current.brandLight; border.width: 1 }
                onClicked: table.saveFile()
            }
            Button {
                objectName: "shareExcel"
                Layout.fillWidth: true
                text: "Share Excel"
                highlighted: true
                Material.accent: AppColors.current.brandLight
                onClicked: table.shareFile()
            }
        }
    }

    Popup {
        objectName: "exportProgress"
        font.capitalization: Font.MixedCase
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: table.loading
        background: Item {}
        BusyIndicator { running: true; Material.accent: AppColors.current.brandLight }
    }
}
