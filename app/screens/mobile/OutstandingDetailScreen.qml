pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Receivables or payables in detail: the total, the ageing chart in any kind, the parties by days
// overdue and by amount, the largest balances (or top vendors), and the outstanding per group or
// per ledger.
Page {
    id: root
    objectName: "outstandingDetailScreen"
    property string metric: "receivable"
    property var from
    property var to
    readonly property alias outstandingState: os
    readonly property color cardFill: AppColors.current.surface
    readonly property color cardBorder: AppColors.current.cardBorder
    background: Rectangle { color: AppColors.current.background }

    OutstandingDetailScreenState {
        id: os
        metric: root.metric
        initialFrom: root.from instanceof Date ? root.from : new Date(NaN)
        initialTo: root.to instanceof Date ? root.to : new Date(NaN)
    }
    Component.onCompleted: os.start()

    header: ToolBar {
        Material.background: AppColors.current.background
        Material.foreground: AppColors.textPrimary
        Material.elevation: 0
        RowLayout {
            anchors.fill: parent
            spacing: 0
            ToolButton {
                objectName: "outstandingBack"
                contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                onClicked: AppNavigator.pop()
            }
            Label {
                objectName: "outstandingTitle"
                Layout.fillWidth: true
                text: os.title
                font.pixelSize: 20
                font.weight: Font.Bold
                color: AppColors.textPrimary
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: os.loading
        running: visible
        Material.accent: AppColors.current.brandLight
    }

    component Heading: Text {
        font: AppTypography.cardLabel.font
        color: AppTypography.cardLabel.color
    }
    component SeeMore: Text {
        id: more
        property bool flag
        signal flip()
        Layout.alignment: Qt.AlignHCenter
        visible: text !== ""
        color: AppColors.current.brandLight
        font.pixelSize: 13
        font.weight: Font.DemiBold
        TapHandler { onTapped: more.flip() }
    }
    component Pill: Rectangle {
        id: pill
        property string label
        property bool selected
        property bool arrow: false
        signal tapped()
        implicitWidth: pillRow.implicitWidth + 24
        implicitHeight: 32
        radius: 16
        color: selected ? os.accent : Qt.rgba(os.accent.r, os.accent.g, os.accent.b, 0.08)
        border.width: selected ? 0 : 1
        border.color: Qt.rgba(os.accent.r, os.accent.g, os.accent.b, 0.25)
        Behavior on color { ColorAnimation { duration: 150 } }
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 2
            Text { text: pill.label; font.pixelSize: 12; font.weight: Font.DemiBold; color: pill.selected ? "white" : os.accent }
            MaterialIcon { visible: pill.arrow; name: "arrow_drop_down"; size: 16; color: pill.selected ? "white" : os.accent }
        }
        TapHandler { onTapped: pill.tapped() }
    }

    Flickable {
        id: page
        objectName: "outstandingPage"
        anchors.fill: parent
        visible: !os.loading
        contentWidth: width
        contentHeight: wrapper.height
        clip: true
        // The toggle's cards sit at the page's foot: a tap brings the one it shows into sight.
        // The card shown just now has its place only once the column is laid out again, so the
        // page follows it until the finger moves the page.
        property int pendingView: -1
        onMovementStarted: pendingView = -1
        function showView(view) {
            os.viewToggle = view
            pendingView = view
            Qt.callLater(scrollToPending)
        }
        function scrollToPending() {
            if (pendingView < 0)
                return
            const card = pendingView === 1 ? groupCard : ledgerCard
            const y = card.mapToItem(page.contentItem, 0, 0).y - 8
            page.contentY = Math.max(0, Math.min(y, page.contentHeight - page.height))
        }
        onContentHeightChanged: scrollToPending()
        DesktopResponsiveWrapper {
            id: wrapper
            width: page.width
            height: column.implicitHeight + 32
            ColumnLayout {
                id: column
                x: 16
                y: 8
                width: parent.width - 32
                spacing: 16

                // Ledger / Group.
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 44
                    radius: 12
                    color: AppColors.current.chipFill
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 4
                        spacing: 4
                        Repeater {
                            model: ["Ledger", "Group"]
                            Rectangle {
                                id: toggle
                                required property string modelData
                                required property int index
                                objectName: "toggle_" + modelData
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                radius: 10
                                color: os.viewToggle === index ? root.cardFill : "transparent"
                                Behavior on color { ColorAnimation { duration: 200 } }
                                Text {
                                    anchors.centerIn: parent
                                    text: toggle.modelData
                                    font.pixelSize: 13
                                    font.weight: os.viewToggle === toggle.index ? Font.Bold : Font.Normal
                                    color: os.viewToggle === toggle.index ? AppColors.textPrimary : AppColors.textSecondary
                                }
                                TapHandler { onTapped: page.showView(toggle.index) }
                            }
                        }
                    }
                }

                // The total.
                ShadowCard {
                    objectName: "totalCard"
                    padding: 20
                    fill: root.cardFill
                    borderColor: root.cardBorder
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 14
                        Rectangle {
                            Layout.preferredWidth: 44
                            Layout.preferredHeight: 44
                            radius: 12
                            color: Qt.rgba(os.accent.r, os.accent.g, os.accent.b, 0.10)
                            MaterialIcon {
                                anchors.centerIn: parent
                                name: os.receivable ? "account_balance_wallet" : "receipt_long"
                                size: 22
                                color: os.accent
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text { text: os.totalLabel; font.pixelSize: 12; color: AppColors.textSecondary }
                            Item {
                                Layout.fillWidth: true
                                implicitHeight: totalRow.implicitHeight
                                Row {
                                    id: totalRow
                                    spacing: 4
                                    scale: Math.min(1, parent.width / Math.max(1, implicitWidth))
                                    transformOrigin: Item.Left
                                    Text {
                                        id: totalValue
                                        objectName: "totalValue"
                                        text: "₹" + os.totalValue
                                        font.pixelSize: 26
                                        font.weight: Font.Bold
                                        color: os.accent
                                    }
                                    Text {
                                        objectName: "totalUnit"
                                        visible: os.totalUnit !== ""
                                        anchors.baseline: totalValue.baseline
                                        text: os.totalUnit
                                        font.pixelSize: 14
                                        color: os.accent
                                    }
                                }
                            }
                        }
                        MetricInfoButton {
                            visible: os.metaId !== ""
                            metaId: os.metaId
                            fromText: os.fromYmd
                            toText: os.toYmd
                        }
                    }
                }

                // The ageing.
                ShadowCard {
                    objectName: "agingCard"
                    padding: 20
                    fill: root.cardFill
                    borderColor: root.cardBorder
                    Heading { text: "AGING ANALYSIS" }
                    ListView {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 30
                        orientation: ListView.Horizontal
                        spacing: 6
                        clip: true
                        model: [["bar", "Bar"], ["line", "Line"], ["area", "Area"], ["pie", "Pie"], ["horizontalBar", "H-Bar"],
                            ["scatter", "Scatter"], ["stepLine", "Step"], ["rangeLine", "Range"], ["gradientBar", "Gradient"],
                            ["lollipop", "Lollipop"], ["candlestick", "Candle"]]
                        delegate: Rectangle {
                            id: chip
                            required property var modelData
                            readonly property bool current: modelData[0] === os.chartType
                            objectName: "agingChip_" + modelData[0]
                            height: 30
                            width: chipText.implicitWidth + 24
                            radius: 8
                            color: current ? AppColors.current.brandLightWash12 : "transparent"
                            border.width: 1
                            border.color: current ? AppColors.current.brandLight : AppColors.divider
                            Text {
                                id: chipText
                                anchors.centerIn: parent
                                text: chip.modelData[1]
                                font.pixelSize: 12
                                font.weight: Font.DemiBold
                                color: chip.current ? AppColors.current.brandLight : AppColors.textSecondary
                            }
                            TapHandler { onTapped: os.chooseChartType(chip.modelData[0]) }
                        }
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.preferredHeight: os.refreshing ? 220 : (os.chartPoints.length > 0 ? agingChart.implicitHeight : 160)
                        BusyIndicator { anchors.centerIn: parent; visible: os.refreshing; running: visible; Material.accent: AppColors.current.brandLight }
                        ReportChart {
                            id: agingChart
                            objectName: "agingChart"
                            width: parent.width
                            visible: !os.refreshing && os.chartPoints.length > 0
                            chartHeight: 220
                            points: os.chartPoints
                            chartType: os.chartType
                            legend: os.chartLegend
                        }
                        Text {
                            anchors.centerIn: parent
                            visible: !os.refreshing && os.chartPoints.length === 0
                            text: "No Data"
                            color: AppColors.textSecondary
                        }
                    }
                    Row {
                        spacing: 6
                        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 10; height: 10; radius: 2; color: os.accent }
                        Text { text: "Outstanding Amount"; font.pixelSize: 12; color: AppColors.textSecondary }
                    }
                }

                // By days overdue, with the days filter.
                ShadowCard {
                    objectName: "dayWiseCard"
                    padding: 20
                    fill: root.cardFill
                    borderColor: root.cardBorder
                    Heading { text: "AGING PARTY WISE (DAY-WISE)" }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        Pill { objectName: "pill_all"; label: "All"; selected: os.lists.customDays < 0 && os.lists.daysFilter < 0; onTapped: os.lists.setDaysFilter(-1) }
                        Pill { objectName: "pill_30"; label: "30+"; selected: os.lists.customDays < 0 && os.lists.daysFilter === 30; onTapped: os.lists.setDaysFilter(30) }
                        Pill { objectName: "pill_60"; label: "60+"; selected: os.lists.customDays < 0 && os.lists.daysFilter === 60; onTapped: os.lists.setDaysFilter(60) }
                        Pill { objectName: "pill_90"; label: "90+"; selected: os.lists.customDays < 0 && os.lists.daysFilter === 90; onTapped: os.lists.setDaysFilter(90) }
                        Pill {
                            objectName: "pill_custom"
                            readonly property bool on: os.lists.customDays > 0 && os.lists.customDays === os.lists.daysFilter
                            label: on ? os.lists.customDays + "+" : "Custom"
                            selected: on
                            arrow: true
                            onTapped: customDialog.open()
                        }
                    }
                    Text {
                        objectName: "dayWiseEmpty"
                        Layout.alignment: Qt.AlignHCenter
                        visible: os.lists.dayWiseRows.length === 0
                        text: os.lists.dayWiseEmpty
                        color: AppColors.textSecondary
                    }
                    Column {
                        Layout.fillWidth: true
                        Repeater {
                            model: os.lists.dayWiseRows
                            OutstandingPartyRow {
                                required property var modelData
                                required property int index
                                width: parent ? parent.width : 0
                                name: modelData.name; sub: modelData.sub; amount: modelData.amount
                                badge: modelData.daysText; badgeColor: modelData.daysColor
                                divider: index + 1 < os.lists.dayWiseRows.length
                                onTapped: os.openParty(modelData.name)
                            }
                        }
                    }
                    SeeMore { objectName: "dayWiseMore"; text: os.lists.dayWiseMore; onFlip: os.lists.dayWiseExpanded = !os.lists.dayWiseExpanded }
                }

                // By amount.
                ShadowCard {
                    objectName: "valueWiseCard"
                    padding: 20
                    fill: root.cardFill
                    borderColor: root.cardBorder
                    Heading { text: "PARTY WISE AGING (VALUE WISE)" }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        visible: os.lists.valueWiseRows.length === 0
                        text: "No party wise value found"
                        color: AppColors.textSecondary
                    }
                    Column {
                        Layout.fillWidth: true
                        Repeater {
                            model: os.lists.valueWiseRows
                            OutstandingPartyRow {
                                required property var modelData
                                required property int index
                                width: parent ? parent.width : 0
                                objectName: "valueWiseRow"
                                name: modelData.name; sub: modelData.sub; amount: modelData.amount
                                badge: modelData.daysText; badgeColor: modelData.daysColor
                                divider: index + 1 < os.lists.valueWiseRows.length
                                onTapped: os.openParty(modelData.name)
                            }
                        }
                    }
                    SeeMore { objectName: "valueWiseMore"; text: os.lists.valueWiseMore; onFlip: os.lists.valueWiseExpanded = !os.lists.valueWiseExpanded }
                }

                // The largest balances (receivables) or the top vendors (payables).
                ShadowCard {
                    objectName: os.receivable ? "largestCard" : "vendorsCard"
                    padding: 20
                    fill: root.cardFill
                    borderColor: root.cardBorder
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        MaterialIcon { name: os.receivable ? "star" : "business"; size: 18; color: os.receivable ? AppColors.current.credit : AppColors.current.chartSecondary }
                        Text {
                            text: os.receivable ? "Largest balances" : "Top Vendors"
                            font.pixelSize: 15
                            font.weight: Font.Bold
                            color: os.receivable ? AppColors.current.credit : AppColors.current.negativeBright
                        }
                        Rectangle {
                            visible: os.receivable
                            implicitWidth: badgeText.implicitWidth + 12
                            implicitHeight: badgeText.implicitHeight + 4
                            radius: 6
                            color: AppColors.current.creditWash
                            Text { id: badgeText; anchors.centerIn: parent; text: "By amount"; font.pixelSize: 11; color: AppColors.current.credit }
                        }
                        Item { Layout.fillWidth: true }
                    }
                    Rectangle {
                        objectName: "periodButton"
                        implicitWidth: periodRow.implicitWidth + 16
                        implicitHeight: 30
                        radius: 8
                        border.width: 1
                        border.color: AppColors.divider
                        color: "transparent"
                        Row {
                            id: periodRow
                            anchors.centerIn: parent
                            spacing: 4
                            MaterialIcon { name: "calendar_today"; size: 14; color: AppColors.textSecondary }
                            Text { objectName: "periodLabel"; text: os.top.periodLabel; font.pixelSize: 12; color: AppColors.textPrimary }
                            MaterialIcon { name: "arrow_drop_down"; size: 16; color: AppColors.textSecondary }
                        }
                        TapHandler { onTapped: yearSheet.open() }
                    }
                    Text { visible: os.receivable; text: os.top.periodMonths; font.pixelSize: 12; color: AppColors.textSecondary }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        visible: (os.receivable ? os.top.largestRows : os.top.vendorRows).length === 0
                        text: "No data available"
                        color: AppColors.textSecondary
                    }
                    Column {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: os.receivable ? os.top.largestRows : []
                        RowLayout {
                            id: big
                            required property var modelData
                            required property int index
                            objectName: "largestRow"
                            width: parent ? parent.width : 0
                            spacing: 10
                            Rectangle {
                                width: 26; height: 26; radius: 13
                                color: [AppColors.current.chartSecondary, AppColors.current.silverMedal, AppColors.current.bronzeMedal, AppColors.current.chartTrack][big.index]
                                Text { anchors.centerIn: parent; text: big.index + 1; font.pixelSize: 12; font.weight: Font.Bold; color: big.index < 3 ? "white" : AppColors.current.grey }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text { Layout.fillWidth: true; text: big.modelData.name; wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                                Text { objectName: "largestShare"; text: big.modelData.shareText; font.pixelSize: 12; color: AppColors.textSecondary }
                            }
                            ColumnLayout {
                                spacing: 2
                                Text { Layout.alignment: Qt.AlignRight; text: big.modelData.amount; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                                Text { objectName: "largestDays"; Layout.alignment: Qt.AlignRight; text: big.modelData.daysText; font.pixelSize: 11; color: big.modelData.daysColor }
                            }
                        }
                    }
                    }
                    Column {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: os.receivable ? [] : os.top.vendorRows
                        RowLayout {
                            id: vendor
                            required property var modelData
                            required property int index
                            objectName: "vendorRow"
                            width: parent ? parent.width : 0
                            spacing: 10
                            Text { text: vendor.index + 1; color: AppColors.textSecondary; font.pixelSize: 13 }
                            Text { Layout.fillWidth: true; text: vendor.modelData.name; elide: Text.ElideRight; maximumLineCount: 1; font.pixelSize: 14; color: AppColors.textPrimary }
                            Text { text: vendor.modelData.amount; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                        }
                    }
                    }
                }

                // Per group.
                ShadowCard {
                    id: groupCard
                    objectName: "groupWiseCard"
                    onYChanged: page.scrollToPending()
                    visible: os.viewToggle === 1
                    padding: 20
                    fill: root.cardFill
                    borderColor: root.cardBorder
                    Heading { text: "GROUP WISE OUTSTANDING" }
                    Column {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: os.groupRows
                        ColumnLayout {
                            id: groupRow
                            required property var modelData
                            required property int index
                            objectName: "groupRow"
                            width: parent ? parent.width : 0
                            spacing: 4
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 8
                                Rectangle { width: 8; height: 8; radius: 4; color: os.accent }
                                Text { Layout.fillWidth: true; text: groupRow.modelData.name; wrapMode: Text.WordWrap; maximumLineCount: 2; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                                Text { text: groupRow.modelData.amount; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                                MaterialIcon { name: "chevron_right"; size: 18; color: AppColors.textSecondary }
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                Layout.leftMargin: 16
                                Text { objectName: "groupCount"; text: groupRow.modelData.countText; font.pixelSize: 12; color: AppColors.textSecondary }
                                Item { Layout.fillWidth: true }
                                Text { objectName: "groupShare"; text: groupRow.modelData.shareText; font.pixelSize: 12; color: os.accent }
                            }
                            Rectangle {
                                Layout.fillWidth: true
                                Layout.leftMargin: 16
                                implicitHeight: 4
                                radius: 2
                                color: AppColors.current.divider
                                Rectangle { width: parent.width * Math.min(1, groupRow.modelData.share); height: parent.height; radius: 2; color: os.accent }
                            }
                            TapHandler { onTapped: os.openGroup(groupRow.index) }
                        }
                    }
                    }
                }

                // Per ledger.
                ShadowCard {
                    id: ledgerCard
                    objectName: "ledgerWiseCard"
                    onYChanged: page.scrollToPending()
                    visible: os.viewToggle === 0
                    padding: 20
                    fill: root.cardFill
                    borderColor: root.cardBorder
                    Heading { text: "LEDGER WISE OUTSTANDING" }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        visible: os.lists.ledgerRows.length === 0
                        text: "No ledger data found"
                        color: AppColors.textSecondary
                    }
                    Column {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: os.lists.ledgerRows
                        RowLayout {
                            id: ledger
                            required property var modelData
                            objectName: "ledgerRow"
                            width: parent ? parent.width : 0
                            spacing: 10
                            Rectangle {
                                width: 34; height: 34; radius: 8
                                color: ledger.modelData.avatar
                                Text { anchors.centerIn: parent; text: ledger.modelData.initial; color: "white"; font.pixelSize: 14; font.weight: Font.Bold }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text { Layout.fillWidth: true; text: ledger.modelData.name; wrapMode: Text.WordWrap; maximumLineCount: 3; elide: Text.ElideRight; font.pixelSize: 14; color: AppColors.textPrimary }
                                Text { text: ledger.modelData.sub; font.pixelSize: 12; color: AppColors.textSecondary }
                            }
                            ColumnLayout {
                                spacing: 2
                                Text { Layout.alignment: Qt.AlignRight; text: ledger.modelData.amount; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                                Text { objectName: "ledgerBadge"; Layout.alignment: Qt.AlignRight; text: ledger.modelData.daysText; font.pixelSize: 11; color: ledger.modelData.daysColor }
                            }
                            TapHandler { onTapped: os.openParty(ledger.modelData.name) }
                        }
                    }
                    }
                    SeeMore { text: os.lists.ledgerMore; onFlip: os.lists.ledgerExpanded = !os.lists.ledgerExpanded }
                }
            }
        }
    }

    // The custom days.
    Dialog {
        id: customDialog
        objectName: "customDaysDialog"
        font.capitalization: Font.MixedCase
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(320, (parent ? parent.width : 360) - 48)
        title: "Custom Days Filter"
        onAboutToShow: daysField.text = os.lists.customDays > 0 ? String(os.lists.customDays) : ""
        TextField {
            id: daysField
            objectName: "customDaysField"
            width: customDialog.availableWidth
            placeholderText: "Days overdue (e.g. 45)"
            inputMethodHints: Qt.ImhDigitsOnly
        }
        footer: DialogButtonBox {
            Button { text: "Cancel"; flat: true; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
            Button {
                objectName: "customDaysApply"
                text: "Apply"
                flat: true
                onClicked: if (os.lists.applyCustomDays(daysField.text)) customDialog.close()
            }
        }
    }

    // The fiscal years.
    Drawer {
        id: yearSheet
        objectName: "fiscalYearSheet"
        font.capitalization: Font.MixedCase
        parent: Overlay.overlay
        edge: Qt.BottomEdge
        modal: true
        width: parent ? parent.width : 360
        height: yearColumn.implicitHeight + 32
        background: Rectangle {
            color: "white"
            radius: 16
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 16; color: parent.color }
        }
        // A positioner, not a layout: the rows are made anew on every change of the state.
        Column {
            id: yearColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 4
            Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 36; height: 4; radius: 2; color: AppColors.current.chartTrack }
            Label { topPadding: 12; text: "SELECT FISCAL YEAR"; font.pixelSize: 12; font.weight: Font.Bold; color: AppColors.current.grey }
            Repeater {
                model: os.top.fiscalYears
                ItemDelegate {
                    id: year
                    required property var modelData
                    width: yearColumn.width
                    onClicked: { yearSheet.close(); os.top.selectFiscalYear(modelData.startYear) }
                    contentItem: RowLayout {
                        spacing: 12
                        MaterialIcon { name: year.modelData.selected ? "check_circle" : "radio_button_unchecked"; size: 20; color: AppColors.current.brandLight }
                        ColumnLayout {
                            spacing: 2
                            Label { text: year.modelData.label; font.pixelSize: 15; font.weight: Font.DemiBold; color: AppColors.current.inkLight }
                            Label { text: year.modelData.months; font.pixelSize: 12; color: AppColors.current.grey }
                        }
                    }
                }
            }
        }
    }
}
