pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The phone's Reports tab: seven figures for the global window, as a grid of cards or a list of
// rows with small charts; a tap opens the figure's detail.
Page {
    id: root
    objectName: "reportsOverviewScreen"
    readonly property alias reportsState: reports
    background: Rectangle { color: AppColors.background }

    ReportsOverviewScreenState { id: reports }
    Component.onCompleted: reports.start()
    Connections {
        target: AppNavigator
        function onCurrentRouteChanged() {
            if (AppNavigator.currentRoute === "shell")
                reports.returned()
        }
    }

    NumberAnimation {
        id: fade
        target: content
        property: "opacity"
        from: 0; to: 1
        duration: 500
        easing.type: Easing.OutCubic
    }
    Connections {
        target: reports
        function onFadeCountChanged() { fade.restart() }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 12
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Label {
                Layout.fillWidth: true
                text: "Reports"
                font.pixelSize: Math.round(22 * FontScaleNotifier.textScale)
                font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Rectangle {
                implicitWidth: toggles.implicitWidth + 8
                implicitHeight: 36
                radius: 10
                color: AppColors.current.chipFill
                Row {
                    id: toggles
                    anchors.centerIn: parent
                    spacing: 4
                    Repeater {
                        model: [["grid", "grid_on", "Grid view"], ["list", "list", "List view — totals with charts"]]
                        Rectangle {
                            id: modePill
                            required property var modelData
                            objectName: "viewMode_" + modelData[0]
                            readonly property bool current: reports.viewMode === modelData[0]
                            width: 36; height: 28; radius: 8
                            color: current ? AppColors.current.surface : "transparent"
                            Behavior on color { ColorAnimation { duration: 200 } }
                            Accessible.role: Accessible.Button
                            Accessible.name: modelData[2]
                            Accessible.selected: current
                            MaterialIcon { anchors.centerIn: parent; name: modePill.modelData[1]; size: 18; color: modePill.current ? AppColors.textPrimary : AppColors.textSecondary }
                            TapHandler { onTapped: reports.setViewMode(modePill.modelData[0]) }
                            HoverHandler { id: hover }
                            ToolTip.visible: hover.hovered
                            ToolTip.text: modelData[2]
                        }
                    }
                }
            }
            ToolButton {
                objectName: "reportsRefresh"
                visible: !reports.loading
                contentItem: MaterialIcon { name: "refresh"; size: 20; color: AppColors.textPrimary }
                onClicked: reports.reload()
            }
        }

        // The window.
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            implicitHeight: Math.max(44, rangeRow.implicitHeight + 8)
            radius: 12
            color: AppColors.surface
            border.color: AppColors.divider
            RowLayout {
                id: rangeRow
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 4
                spacing: 8
                MaterialIcon { name: "calendar_today"; size: 16; color: AppColors.accent }
                // Both dates read whole at every text size: Extra Large cut the end date.
                Label {
                    objectName: "reportsRange"
                    Layout.fillWidth: true
                    text: reports.rangeText
                    font.pixelSize: Math.round(14 * FontScaleNotifier.textScale)
                    wrapMode: Text.Wrap
                    color: AppColors.textPrimary
                }
                Button { objectName: "reportsRangeChange"; text: "Change"; flat: true; onClicked: rangeDialog.open() }
            }
        }
        ProgressBar {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.preferredHeight: 3
            indeterminate: true
            visible: reports.loading
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                objectName: "reportsLoader"
                anchors.centerIn: parent
                visible: reports.loading && !reports.anyLoaded
                spacing: 12
                BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: parent.visible }
                Label { text: "Loading reports…"; color: AppColors.textSecondary }
            }

            Column {
                objectName: "reportsError"
                anchors.centerIn: parent
                width: parent.width - 48
                visible: !reports.loading && !reports.anyLoaded && reports.error !== ""
                spacing: 10
                MaterialIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "error_outline"; size: 36; color: AppColors.textSecondary }
                Label { objectName: "reportsErrorText"; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; text: reports.error; color: AppColors.textPrimary }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "Tap to retry"; color: AppColors.accent }
                TapHandler { onTapped: reports.reload() }
            }

            Flickable {
                id: content
                objectName: "reportsContent"
                anchors.fill: parent
                visible: !(reports.loading && !reports.anyLoaded) && (reports.loading || reports.anyLoaded || reports.error === "")
                opacity: 1
                contentWidth: width
                contentHeight: (reports.viewMode === "grid" ? grid.height : list.height) + 32
                boundsBehavior: Flickable.DragAndOvershootBounds
                onDragEnded: if (contentY < -70) reports.reload()

                Flow {
                    id: grid
                    objectName: "reportsGrid"
                    visible: reports.viewMode === "grid"
                    x: 20
                    width: content.width - 40
                    spacing: 12
                    readonly property real cell: (width - 12) / 2
                    Repeater {
                        model: grid.visible ? reports.figures : []
                        Item {
                            id: cell
                            required property var modelData
                            width: grid.cell
                            height: modelData.loaded ? card.implicitHeight : grid.cell * 0.85
                            ReportMetricCard {
                                id: card
                                objectName: "reportCard_" + cell.modelData.metric
                                anchors.fill: parent
                                visible: cell.modelData.loaded
                                iconBg: cell.modelData.iconBg
                                iconSource: cell.modelData.icon
                                title: cell.modelData.label
                                valueText: cell.modelData.value
                                unitText: cell.modelData.unit
                                onTapped: reports.openMetric(cell.modelData.metric)
                            }
                            ReportSkeletonCard {
                                anchors.fill: parent
                                visible: !cell.modelData.loaded
                                failed: cell.modelData.failed
                                metric: cell.modelData.metric
                                onRetry: reports.openMetric(cell.modelData.metric)
                            }
                        }
                    }
                }

                Column {
                    id: list
                    objectName: "reportsList"
                    visible: reports.viewMode === "list"
                    x: 20
                    width: content.width - 40
                    spacing: 12
                    Repeater {
                        model: list.visible ? reports.figures : []
                        Item {
                            id: row
                            required property var modelData
                            width: list.width
                            height: modelData.loaded ? tile.implicitHeight : 247
                            ReportMetricListTile {
                                id: tile
                                objectName: "reportTile_" + row.modelData.metric
                                width: parent.width
                                visible: row.modelData.loaded
                                iconBg: row.modelData.iconBg
                                iconSource: row.modelData.icon
                                title: row.modelData.label
                                valueText: row.modelData.value
                                unitText: row.modelData.unit
                                accent: row.modelData.accent
                                points: row.modelData.points
                                pointsReady: row.modelData.pointsReady
                                chartFailed: row.modelData.chartFailed
                                shape: row.modelData.shape
                                caption: row.modelData.caption
                                emptyText: row.modelData.emptyText
                                onTapped: reports.openMetric(row.modelData.metric)
                            }
                            ReportSkeletonCard {
                                anchors.fill: parent
                                visible: !row.modelData.loaded
                                failed: row.modelData.failed
                                metric: row.modelData.metric
                                onRetry: reports.openMetric(row.modelData.metric)
                            }
                        }
                    }
                }
            }
        }
    }

    AuditDateRangeDialog {
        id: rangeDialog
        fyEnd: reports.fyEnd
        initialFrom: reports.rangeStart
        initialTo: reports.rangeEnd
        lastDate: reports.fyEnd
        onChosen: (from, to) => reports.applyRange(from, to)
    }
}
