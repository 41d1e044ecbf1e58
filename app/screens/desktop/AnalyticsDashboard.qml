pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The analytics dashboard: embedded in Home (header with its own range, quick stats, financial
// reports) or as the Analytics tab (account books and other reports, pull to refresh).
Item {
    id: root
    objectName: embedded ? "analyticsDashboardEmbedded" : "analyticsDashboard"
    property bool embedded: false
    readonly property alias dashboardState: dash
    implicitHeight: embedded ? body.implicitHeight : 0

    AnalyticsDashboardState {
        id: dash
        embedded: root.embedded
        onLoaded: fade.restart()
    }

    Rectangle {
        visible: !root.embedded
        anchors.fill: parent
        color: AppColors.background
    }

    // Embedded: the spinner sits in a box 200 high.
    Item {
        visible: dash.loading
        width: parent.width
        height: root.embedded ? 200 : parent.height
        BusyIndicator { anchors.centerIn: parent; running: dash.loading }
    }

    ColumnLayout {
        id: body
        visible: !dash.loading && root.embedded
        width: parent.width
        spacing: 0
        opacity: opacityHolder.value

        // Header: company, range chip, "Change", the tuning and refresh buttons.
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "dashboardCompany"
                    Layout.fillWidth: true
                    text: dash.headerTitle
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Label { text: "Financial Reports & Analytics"; font.pixelSize: 12; color: AppColors.textSecondary }
            }
            Rectangle {
                Layout.maximumWidth: 300
                implicitWidth: chip.implicitWidth + 24
                implicitHeight: 34
                radius: 8
                color: "transparent"
                border.color: AppColors.divider
                RowLayout {
                    id: chip
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 24)
                    spacing: 6
                    MaterialIcon { name: "calendar_today"; size: 14; color: AppColors.textSecondary }
                    Label {
                        objectName: "dashboardRange"
                        Layout.fillWidth: true
                        text: dash.rangeText
                        font.pixelSize: 12
                        color: AppColors.textPrimary
                        elide: Text.ElideRight
                    }
                }
            }
            Button {
                objectName: "changeRange"
                text: "Change"
                flat: true
                font.capitalization: Font.MixedCase
                Material.foreground: AppColors.current.brand
                background: Rectangle { radius: 8; color: AppColors.current.brandWash10 }
                onClicked: filter.openFor(dash)
            }
            ToolButton {
                objectName: "tuneRange"
                contentItem: MaterialIcon { name: "tune"; size: 20; color: AppColors.textSecondary }
                onClicked: filter.openFor(dash)
                ToolTip.visible: hovered
                ToolTip.text: "Date range"
            }
            ToolButton {
                objectName: "refreshDashboard"
                contentItem: MaterialIcon { name: "refresh"; size: 20; color: AppColors.textSecondary }
                onClicked: dash.loadData()
                ToolTip.visible: hovered
                ToolTip.text: "Refresh"
            }
        }

        // Quick stats: one row of four from 600 wide, two rows of two below.
        GridLayout {
            id: kpiGrid
            objectName: "kpiGrid"
            Layout.fillWidth: true
            Layout.topMargin: 16
            readonly property bool oneRow: root.width >= 600
            columns: oneRow ? 4 : 2
            columnSpacing: 16
            rowSpacing: 16
            Repeater {
                model: dash.kpis
                delegate: Rectangle {
                    id: kpi
                    required property var modelData
                    objectName: "kpi_" + modelData.key
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: 96
                    radius: 12
                    color: AppColors.surface
                    border.color: AppColors.divider
                    ColumnLayout {
                        anchors { fill: parent; margins: 14 }
                        spacing: 4
                        Rectangle {
                            implicitWidth: 28; implicitHeight: 28; radius: 8
                            color: AppColors.iconBgBlue
                            MaterialIcon { anchors.centerIn: parent; name: kpi.modelData.icon; size: 18; color: AppColors.current.brand }
                        }
                        Label {
                            objectName: "kpiValue_" + kpi.modelData.key
                            Layout.fillWidth: true
                            text: kpi.modelData.text
                            font.pixelSize: 20
                            font.weight: Font.Bold
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 10
                            color: kpi.modelData.negative ? AppColors.dangerFg : AppColors.textPrimary
                        }
                        Label {
                            objectName: "kpiLabel_" + kpi.modelData.key
                            text: kpi.modelData.label
                            font.pixelSize: 12
                            color: AppColors.textSecondary
                        }
                    }
                }
            }
        }

        Label {
            Layout.topMargin: 24
            Layout.bottomMargin: 10
            text: "Financial Reports"
            font.pixelSize: 16
            font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        Repeater {
            model: dash.financialReports
            delegate: ReportRowCard {
                required property var modelData
                objectName: "report_" + modelData.title
                Layout.fillWidth: true
                Layout.bottomMargin: 10
                title: modelData.title
                subtitle: modelData.subtitle
                glyph: modelData.icon
                tint: AppColors.current.purple
                onTapped: dash.open(modelData.route, modelData.arguments)
            }
        }
    }

    QtObject { id: opacityHolder; property real value: 1 }
    NumberAnimation {
        id: fade
        target: opacityHolder; property: "value"
        from: 0; to: 1; duration: 600; easing.type: Easing.OutCubic
    }

    // The Analytics tab: account books and other reports, pulled down to refresh.
    Flickable {
        id: tabPage
        objectName: "analyticsTabPage"
        visible: !root.embedded && !dash.loading
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height + 1, tabColumn.implicitHeight + 40 + 24)
        clip: true
        opacity: opacityHolder.value
        ScrollBar.vertical: ScrollBar {}
        onContentYChanged: if (contentY < -70 && dragging) pulled = true
        property bool pulled: false
        onDraggingChanged: if (!dragging && pulled) { pulled = false; dash.loadData() }

        ColumnLayout {
            id: tabColumn
            x: 24
            y: 24
            // Across the page, as Home's cards are.
            width: tabPage.width - 48
            spacing: 0
            Label {
                Layout.bottomMargin: 10
                text: "Account Books"
                font.pixelSize: 16
                font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Repeater {
                model: dash.accountBooks
                delegate: ReportRowCard {
                    required property var modelData
                    objectName: "book_" + modelData.title
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    title: modelData.title
                    glyph: modelData.icon
                    onTapped: dash.open(modelData.route, modelData.arguments)
                }
            }
            Label {
                Layout.topMargin: 20
                Layout.bottomMargin: 10
                text: "Other Reports"
                font.pixelSize: 16
                font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Repeater {
                model: dash.otherReports
                delegate: ReportRowCard {
                    required property var modelData
                    objectName: "other_" + modelData.title
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    title: modelData.title
                    glyph: modelData.icon
                    tint: AppColors.current.positive
                    onTapped: dash.open(modelData.route, modelData.arguments)
                }
            }
        }
    }

    AnalyticsDateFilterDialog { id: filter }
}
