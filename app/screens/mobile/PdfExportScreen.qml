pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The metric report's preview: the document's own pages, with print and share.
Page {
    id: root
    objectName: "pdfExportScreen"
    property string metric: "sales"
    property string companyName: ""
    property string valueText: ""
    property string unitText: ""
    property real revenue: 0
    property real expense: 0
    property real profit: 0
    property date fromDate
    property date toDate
    property var images: []
    readonly property alias exportState: report
    background: Rectangle { color: AppColors.current.exportPreviewFill }

    PdfExportScreenState {
        id: report
        metric: root.metric
        companyName: root.companyName
        valueText: root.valueText
        unitText: root.unitText
        revenue: root.revenue
        expense: root.expense
        profit: root.profit
        fromDate: root.fromDate
        toDate: root.toDate
        images: root.images
    }
    Component.onCompleted: report.buildPreview()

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
                objectName: "pdfExportTitle"
                Layout.fillWidth: true
                text: report.title
                elide: Text.ElideRight
                font.pixelSize: 18
                font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            ToolButton {
                objectName: "pdfShare"
                ToolTip.visible: hovered
                ToolTip.text: "Share PDF"
                contentItem: MaterialIcon { name: "share"; color: AppColors.textPrimary }
                onClicked: report.share()
            }
        }
    }

    ListView {
        id: pages
        objectName: "pdfPages"
        anchors.fill: parent
        anchors.bottomMargin: actions.height
        clip: true
        spacing: 12
        topMargin: 12
        bottomMargin: 12
        model: report.pages
        delegate: Item {
            id: page
            required property var modelData
            width: pages.width
            height: sheet.height
            Rectangle {
                anchors.fill: sheet
                anchors.margins: -1
                color: AppColors.current.previewRule
            }
            PdfPageItem {
                id: sheet
                objectName: "pdfPage"
                x: 12
                width: page.width - 24
                height: width * aspect
                image: page.modelData
            }
        }
    }
    Label {
        objectName: "pdfPreviewError"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: report.error !== ""
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        text: report.error
        color: AppColors.textPrimary
    }

    // The preview's own bar: its page formats (the document keeps its A4 pages), print and share.
    Rectangle {
        id: actions
        anchors.bottom: parent.bottom
        width: parent.width
        height: 60
        color: AppColors.surface
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 8
            ComboBox {
                objectName: "pdfPageFormat"
                model: ["A4", "Letter"]
                onActivated: report.pageFormat = currentText
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "pdfPrint"
                text: "Print"
                flat: true
                icon.source: ""
                onClicked: report.print()
            }
            Button {
                objectName: "pdfShareButton"
                text: "Share"
                highlighted: true
                Material.accent: AppColors.current.brandLight
                onClicked: report.share()
            }
        }
    }
}
