pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The phone's Home tab: the selected company over the global date range.
Page {
    id: root
    objectName: "dashboardScreen"
    property real statusInset: 0 // the status area above the page
    property real navInset: 0    // the system bar below it
    readonly property real textScale: font.pixelSize > 0 ? font.pixelSize / 14 : 1
    background: Rectangle { color: AppColors.background }

    DashboardScreenState { id: dash }
    readonly property alias dashboardState: dash

    // The insight decks' warm-up for the selected company, once the page has shown; without a
    // company it holds nothing.
    OnbDeckWarmup {
        objectName: "deckWarmup"
        companyGuid: dash.deckWarmupStarted ? dash.companyGuid : ""
        identityKey: companyGuid === "" ? "" : "onb-warm-" + companyGuid
    }

    DashboardTrendCharts {
        id: trends
        sales: dash.salesTrend
        purchase: dash.purchaseTrend
        profit: dash.profitTrend
    }

    Flickable {
        id: page
        objectName: "dashboardPage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + DashboardLayout.headerHeight(root.statusInset, 0)
        boundsBehavior: Flickable.DragAndOvershootBounds
        onDragEnded: if (contentY < -70) dash.refreshAll() // pull to refresh

        ColumnLayout {
            id: content
            y: DashboardLayout.headerHeight(root.statusInset, 0) + 6
            width: page.width
            spacing: 0

            // Quick actions.
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                spacing: 6
                Label { text: "Quick Actions"; font.bold: true; font.pixelSize: 15; color: AppColors.textPrimary }
                ToolButton {
                    objectName: "quickActionsInfo"
                    implicitWidth: 28; implicitHeight: 28; padding: 0
                    contentItem: MaterialIcon { name: "info_outline"; size: 16; color: AppColors.textSecondary }
                    onClicked: guide.open()
                }
                Item { Layout.fillWidth: true }
                Label { objectName: "quickActionsCount"; text: dash.launch.quickActions.length + " reports  ›"; color: AppColors.textSecondary; font.pixelSize: 12 }
            }
            ListView {
                objectName: "quickActions"
                Layout.fillWidth: true
                Layout.topMargin: 10
                Layout.preferredHeight: 96
                orientation: ListView.Horizontal
                spacing: 12
                leftMargin: 20
                rightMargin: 20
                clip: true
                model: dash.launch.quickActions
                delegate: ItemDelegate {
                    id: action
                    required property var modelData
                    objectName: "quickAction_" + modelData.name
                    width: 138
                    height: 96
                    onClicked: dash.openMetric(modelData.name)
                    background: DashboardCard {}
                    contentItem: Column {
                        spacing: 8
                        topPadding: 6
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 38; height: 38; radius: 10
                            color: action.modelData.iconBackground
                            Image { anchors.centerIn: parent; width: 18; height: 18; source: action.modelData.icon; sourceSize: Qt.size(36, 36) }
                        }
                        Label {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            text: action.modelData.label
                            color: AppColors.textPrimary
                            font.pixelSize: 13
                        }
                    }
                }
            }
            Item { Layout.preferredHeight: 20 }

            // The metric grid.
            Flow {
                objectName: "metricGrid"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                spacing: 12
                Repeater {
                    model: dash.metrics
                    delegate: MetricCard {
                        required property var modelData
                        width: DashboardLayout.metricCardWidth(page.width)
                        key: modelData.key
                        iconSource: modelData.icon
                        iconBackground: modelData.iconBackground
                        label: modelData.label
                        valueText: modelData.valueText
                        unit: modelData.unit
                        subText: modelData.subText
                        unavailable: modelData.unavailable
                        tappable: modelData.tappable
                        fromText: dash.range.fromText
                        toText: dash.range.toText
                        textScale: root.textScale
                        onTapped: dash.openMetric(modelData.target)
                    }
                }
                Repeater {
                    model: dash.metrics.length === 0 ? 4 : 0
                    delegate: DashboardCard {
                        objectName: "metricPlaceholder"
                        width: DashboardLayout.metricCardWidth(page.width)
                        height: MetricCardMetrics.heightOf(root.textScale)
                        BusyIndicator { anchors.centerIn: parent; implicitWidth: 24; implicitHeight: 24; running: true }
                    }
                }
            }
            Label {
                objectName: "archetypeLine"
                visible: dash.metrics.length > 0
                Layout.leftMargin: 20
                Layout.topMargin: 10
                text: dash.archetypeLine
                font.pixelSize: 11
                color: AppColors.textSecondary
            }
            Item { Layout.preferredHeight: 20 }

            // Key metrics.
            DashboardCard {
                visible: dash.kpiLoading
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.preferredHeight: 80
                BusyIndicator { anchors.centerIn: parent; running: parent.visible }
            }
            KpiSection {
                visible: !dash.kpiLoading && dash.kpiRows.length > 0
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Repeater {
                    model: dash.kpiRows
                    delegate: KeyMetricRow {
                        required property var modelData
                        metricId: modelData.id
                        iconSource: modelData.icon
                        iconBackground: modelData.iconBackground
                        title: modelData.title
                        valueText: modelData.valueText
                        subtitle: modelData.subtitle
                        badge: modelData.badge
                        isPositive: modelData.isPositive
                        showDivider: modelData.showDivider
                    }
                }
            }
            Item { Layout.preferredHeight: !dash.kpiLoading && dash.kpiRows.length === 0 ? 0 : 20 }

            // "Your money"; it takes no room until the insight decks' reads are served.
            HomeUspStrip {
                id: money
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                Layout.preferredHeight: implicitHeight
                companyGuid: dash.companyGuid
                companyName: dash.companyName
                refreshTick: dash.refreshTick
            }
            Item { Layout.preferredHeight: money.visible ? 20 : 0 }

            CombinedTrendChart {
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                trend: trends.combined
                textScale: root.textScale
            }
            Item { Layout.preferredHeight: trends.combined.visible ? 20 : 0 }
            GapAreaChart {
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                trend: trends.gap
                textScale: root.textScale
            }
            Item { Layout.preferredHeight: trends.gap.visible ? 20 : 0 }
            ProfitMarginChart {
                objectName: "profitMarginChart"
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                trend: trends.margin
                textScale: root.textScale
            }
            Item { Layout.preferredHeight: trends.margin.visible ? 28 : 0 }

            // Launch cards.
            Flow {
                id: launch
                objectName: "launchCards"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                spacing: 12
                Repeater {
                    model: dash.launch.launchCards
                    delegate: ItemDelegate {
                        id: card
                        required property var modelData
                        required property int index
                        objectName: "launch_" + modelData.action
                        width: DashboardLayout.launchCardWidth(launch.width, index)
                        padding: 14
                        background: DashboardCard {}
                        onClicked: root.launch(modelData.action)
                        contentItem: ColumnLayout {
                            spacing: 8
                            Rectangle {
                                width: 40; height: 40; radius: 10
                                color: AppColors.accentTint
                                MaterialIcon { anchors.centerIn: parent; name: card.modelData.icon; size: 22; color: AppColors.accent }
                            }
                            Label { Layout.fillWidth: true; text: card.modelData.title; font.bold: true; color: AppColors.textPrimary; elide: Text.ElideRight }
                            Label {
                                Layout.fillWidth: true
                                text: card.modelData.subtitle
                                wrapMode: Text.WordWrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font.pixelSize: 12
                                color: AppColors.textSecondary
                            }
                        }
                    }
                }
            }
            Item { Layout.preferredHeight: root.navInset + 96 }
        }
    }

    function launch(action) {
        switch (action) {
        case "askZuvo": AppNavigator.push("askRouter"); break
        case "addVoucher": AppNavigator.push("mobileAddVoucherWizard"); break
        case "questionBank": AppNavigator.push("questionBank"); break
        default: dash.launch.openOnboardingDeck()
        }
    }

    StickyDashboardHeader {
        id: header
        width: parent.width
        topInset: root.statusInset
        shrink: Math.max(0, page.contentY)
        titleRow: RowLayout {
            anchors.fill: parent
            anchors { leftMargin: 20; rightMargin: 20; topMargin: 16; bottomMargin: 12 }
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 0
                Label { text: "Dashboard"; font.pixelSize: 22; font.bold: true; color: AppColors.textPrimary }
                ItemDelegate {
                    objectName: "companyLine"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 24
                    padding: 0
                    enabled: dash.companyPickable
                    onClicked: picker.open()
                    contentItem: RowLayout {
                        spacing: 2
                        Label {
                            objectName: "companyName"
                            Layout.maximumWidth: header.width - 120
                            text: dash.companyLine
                            elide: Text.ElideRight
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: AppColors.textPrimary
                        }
                        MaterialIcon { visible: dash.companyPickable; name: "expand_more"; size: 18; color: AppColors.textSecondary }
                        Item { Layout.fillWidth: true }
                    }
                }
                Label {
                    objectName: "lastSyncLine"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 16
                    text: dash.lastSyncText
                    elide: Text.ElideRight
                    font.pixelSize: 11
                    color: AppColors.textSecondary
                }
            }
            NotificationBell {
                Layout.alignment: Qt.AlignTop
                onOpenCompany: (guid) => dash.selectCompanyByGuid(guid)
            }
        }
        dateSelector: ColumnLayout {
            anchors.fill: parent
            anchors { leftMargin: 20; rightMargin: 20 }
            spacing: 0
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                radius: 12
                color: AppColors.surface
                border.width: 1
                border.color: AppColors.divider
                RowLayout {
                    anchors.fill: parent
                    anchors { leftMargin: 12; rightMargin: 4 }
                    spacing: 8
                    MaterialIcon { name: "calendar_today"; size: 16; color: AppColors.accent }
                    // Both ends of the range stay in sight at any text size: the line shrinks to its room.
                    Label {
                        objectName: "dateRangeText"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        text: dash.range.rangeText
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        color: AppColors.textPrimary
                    }
                    Button {
                        objectName: "dateRangeChange"
                        text: "Change"
                        flat: true
                        onClicked: rangeDialog.open()
                    }
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 3
                Layout.topMargin: 4
                ProgressBar { objectName: "metricsProgress"; anchors.fill: parent; indeterminate: true; visible: dash.metricsLoading }
            }
        }
    }

    AuditDateRangeDialog {
        id: rangeDialog
        fyEnd: dash.range.fyEnd
        initialFrom: dash.range.rangeStart
        initialTo: dash.range.rangeEnd
        lastDate: dash.range.lastSelectableDate
        onChosen: (from, to) => dash.range.applyRange(from, to)
    }

    // The guide to the quick actions.
    Drawer {
        id: guide
        objectName: "quickActionsGuide"
        font.capitalization: Font.MixedCase
        parent: Overlay.overlay
        edge: Qt.BottomEdge
        width: parent ? parent.width : 0
        height: Math.min(guideColumn.implicitHeight + 40, (parent ? parent.height : 600) * 0.75)
        background: Rectangle { color: AppColors.surface; radius: 20 }
        Flickable {
            anchors.fill: parent
            anchors.margins: 20
            contentHeight: guideColumn.implicitHeight
            clip: true
            ColumnLayout {
                id: guideColumn
                width: parent.width
                spacing: 10
                Rectangle { Layout.alignment: Qt.AlignHCenter; width: 36; height: 4; radius: 2; color: AppColors.divider }
                Label { text: "Quick Actions"; font.pixelSize: 18; font.bold: true; color: AppColors.textPrimary }
                Label { objectName: "guideIntro"; Layout.fillWidth: true; wrapMode: Text.WordWrap; text: dash.launch.guideIntro; color: AppColors.textSecondary }
                Repeater {
                    model: dash.launch.guideEntries
                    delegate: ColumnLayout {
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 2
                        Label { text: modelData.title; font.bold: true; color: AppColors.textPrimary }
                        Label { Layout.fillWidth: true; text: modelData.summary; wrapMode: Text.WordWrap; color: AppColors.textSecondary }
                    }
                }
            }
        }
    }

    // The company picker.
    Drawer {
        id: picker
        objectName: "companyPicker"
        font.capitalization: Font.MixedCase
        parent: Overlay.overlay
        edge: Qt.BottomEdge
        width: parent ? parent.width : 0
        height: Math.min(pickerColumn.implicitHeight + 40, (parent ? parent.height : 600) * 0.75)
        background: Rectangle { color: AppColors.surface; radius: 20 }
        ColumnLayout {
            id: pickerColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
            spacing: 0
            Rectangle { Layout.alignment: Qt.AlignHCenter; width: 36; height: 4; radius: 2; color: AppColors.divider }
            Label { Layout.topMargin: 12; Layout.bottomMargin: 8; text: "Select Company"; font.pixelSize: 17; font.bold: true; color: AppColors.textPrimary }
            Repeater {
                model: dash.companies
                delegate: ItemDelegate {
                    id: companyRow
                    required property var modelData
                    objectName: "pickCompany_" + modelData.guid
                    Layout.fillWidth: true
                    onClicked: { picker.close(); dash.changeCompany(modelData.guid) }
                    contentItem: RowLayout {
                        spacing: 12
                        Rectangle {
                            width: 36; height: 36; radius: 10
                            color: companyRow.modelData.current ? AppColors.accentTint : AppColors.pillBg
                            MaterialIcon { anchors.centerIn: parent; name: "business"; size: 18; color: companyRow.modelData.current ? AppColors.accent : AppColors.textSecondary }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Label { Layout.fillWidth: true; text: companyRow.modelData.name; elide: Text.ElideRight; font.weight: companyRow.modelData.current ? Font.Bold : Font.Normal; color: AppColors.textPrimary }
                            Label { visible: companyRow.modelData.address !== ""; Layout.fillWidth: true; text: companyRow.modelData.address; elide: Text.ElideRight; font.pixelSize: 12; color: AppColors.textSecondary }
                        }
                        MaterialIcon { name: companyRow.modelData.current ? "check" : "chevron_right"; size: 18; color: companyRow.modelData.current ? AppColors.accent : AppColors.textSecondary }
                    }
                }
            }
        }
    }
}
