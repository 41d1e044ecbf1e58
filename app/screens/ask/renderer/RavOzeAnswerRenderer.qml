pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// An answer's rows in the form its format names: KPI tiles, the ranked list, the trend chart, the
// ranked-risk list, one party's age buckets, or the paged table (cards on a phone come with it).
ColumnLayout {
    id: root
    objectName: "ravOzeAnswerRenderer"
    property var rows // RavOzeRowList
    property var spec: ({})
    property var meta: ({})
    property var context: ({})
    // Which drills the caller handles; their taps come back as the four signals.
    property bool partyDrill: false
    property bool groupDrill: false
    property bool itemDrill: false
    property bool monthDrill: false
    property real viewportWidth: width
    // The caller's row panels (the answer screen's bill drawers): the rows are keyed by this
    // column's trimmed value, and `expansionPanel` gets `key`.
    property string expansionColumn: ""
    property var openKeys: []
    property Component expansionPanel: null
    signal partyTapped(string party)
    signal groupTapped(string group)
    signal itemTapped(string item)
    signal monthTapped(string month)
    signal expansionToggled(string key)
    spacing: 8

    readonly property bool dark: Material.theme === Material.Dark
    readonly property color ink: AppColors.of(dark).answerTableInk
    readonly property color grey: AppColors.of(dark).answerMuted
    readonly property color card: AppColors.of(dark).answerCard
    readonly property color line: AppColors.of(dark).answerBorder

    RavOzeAnswerViewModel {
        id: vm
        objectName: "answerViewModel"
        rows: root.rows
        spec: root.spec
        meta: root.meta
        context: root.context
        partyDrill: root.partyDrill
        groupDrill: root.groupDrill
        itemDrill: root.itemDrill
        monthDrill: root.monthDrill
        expansionGiven: root.expansionColumn !== ""
        onPartyTapped: party => root.partyTapped(party)
        onGroupTapped: group => root.groupTapped(group)
        onItemTapped: item => root.itemTapped(item)
        onMonthTapped: month => root.monthTapped(month)
    }

    function open(request) {
        if (request.kind !== undefined)
            RavOzeDrillOpener.openRequest(request)
    }

    Label {
        visible: vm.kind === "noRecords"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: "No matching records."
        color: root.grey
    }
    Label {
        visible: vm.header && vm.title !== ""
        text: vm.title
        font.bold: true
        font.pixelSize: 15
        color: root.ink
    }
    Label {
        visible: vm.header && vm.basis !== ""
        text: vm.basis
        font.pixelSize: 12
        color: root.grey
    }

    // KPI tiles
    Flow {
        visible: vm.kind === "kpi"
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: vm.kpiTiles
            delegate: Rectangle {
                required property var modelData
                width: Math.max(140, tileText.implicitWidth + 24)
                height: 64
                radius: 10
                color: AppColors.of(root.dark).answerInset
                Column {
                    anchors.fill: parent
                    anchors.margins: 10
                    Label { text: modelData.label; font.pixelSize: 11; color: root.grey }
                    Label { id: tileText; text: modelData.value; font.pixelSize: 20; font.bold: true; color: root.ink }
                }
            }
        }
    }

    // One party's age buckets
    GridLayout {
        visible: vm.kind === "bucketTable"
        columns: 3
        columnSpacing: 24
        rowSpacing: 4
        Label { text: "Age bracket"; font.bold: true; color: root.grey }
        Label { text: "Amount"; font.bold: true; color: root.grey; Layout.alignment: Qt.AlignRight }
        Label { text: "Share %"; font.bold: true; color: root.grey; Layout.alignment: Qt.AlignRight }
        Repeater {
            model: vm.bucketLines
            delegate: Label {
                required property var modelData
                required property int index
                text: modelData.label
                font.bold: modelData.bold
                color: root.ink
                Layout.row: index + 1
                Layout.column: 0
            }
        }
        Repeater {
            model: vm.bucketLines
            delegate: Label {
                required property var modelData
                required property int index
                text: modelData.amount
                font.bold: modelData.bold
                color: root.ink
                Layout.row: index + 1
                Layout.column: 1
                Layout.alignment: Qt.AlignRight
            }
        }
        Repeater {
            model: vm.bucketLines
            delegate: Label {
                required property var modelData
                required property int index
                text: modelData.share
                font.bold: modelData.bold
                color: root.ink
                Layout.row: index + 1
                Layout.column: 2
                Layout.alignment: Qt.AlignRight
            }
        }
    }

    // Ranked list
    ColumnLayout {
        visible: vm.kind === "rankedBars"
        Layout.fillWidth: true
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label { text: vm.rankedList.view.title ?? ""; visible: text !== ""; font.bold: true; font.pixelSize: 14; color: root.ink }
                Label { text: vm.rankedList.view.subhead ?? ""; visible: text !== ""; font.pixelSize: 12; color: root.grey }
            }
            RavOzeRowSelector {
                visible: vm.rankedList.view.selector ?? false
                label: vm.rankedList.view.menuLabel ?? ""
                options: vm.rankedList.view.menuOptions ?? []
                onSelected: value => vm.rankedList.select(value)
            }
            Label {
                text: (vm.rankedList.view.asTable ?? false) ? "Cards" : "Table"
                color: AppColors.current.brand
                font.pixelSize: 12
                font.weight: Font.DemiBold
                TapHandler { onTapped: vm.rankedList.toggleTable() }
            }
        }
        // Every fetched row, unpaged, with the cell rules' own taps only.
        RavOzeAnswerTable {
            visible: vm.rankedList.view.asTable ?? false
            Layout.fillWidth: true
            rows: root.rows
            columns: vm.columns
            context: root.context
            viewportWidth: root.viewportWidth
        }
        Rectangle {
            visible: !(vm.rankedList.view.asTable ?? false)
            Layout.fillWidth: true
            implicitHeight: rankedColumn.implicitHeight + 16
            radius: 16
            color: root.card
            border.color: root.line
            Column {
                id: rankedColumn
                x: 12
                y: 8
                width: parent.width - 24
                spacing: 8
                Repeater {
                    model: vm.rankedList.view.lines ?? []
                    delegate: RowLayout {
                        id: rankedLine
                        required property var modelData
                        required property int index
                        width: rankedColumn.width
                        spacing: 10
                        TapHandler {
                            enabled: rankedLine.modelData.link
                            onTapped: root.open(vm.rankedList.tap(rankedLine.index))
                        }
                        Label { text: modelData.rank; color: root.grey; font.bold: true; Layout.preferredWidth: 22 }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 3
                            RowLayout {
                                Layout.fillWidth: true
                                Label {
                                    objectName: "rankedLabel_" + rankedLine.index
                                    text: modelData.label
                                    Layout.fillWidth: true
                                    elide: Text.ElideRight
                                    font.bold: true
                                    font.underline: modelData.link
                                    color: modelData.link ? AppColors.current.brand : root.ink
                                }
                                Label { visible: modelData.pill !== ""; text: modelData.pill; font.pixelSize: 11; color: root.grey }
                                Label { text: modelData.value; font.bold: true; font.pixelSize: 14; color: root.ink }
                            }
                            Label { visible: modelData.detail !== ""; text: modelData.detail; font.pixelSize: 11; color: root.grey }
                            Rectangle {
                                Layout.fillWidth: true
                                height: 7
                                radius: 3.5
                                color: AppColors.of(root.dark).answerHairline
                                Rectangle { width: parent.width * modelData.bar; height: 7; radius: 3.5; color: modelData.barColor }
                            }
                            Label { text: modelData.share; font.pixelSize: 11; font.weight: Font.DemiBold; color: root.grey }
                        }
                    }
                }
            }
        }
        Label {
            visible: text !== ""
            text: vm.rankedList.view.warning ?? ""
            color: AppColors.current.answerNegativeBadge
            font.weight: Font.DemiBold
            font.pixelSize: 12
        }
        Label { text: vm.rankedList.view.coverage ?? ""; font.pixelSize: 12; color: root.grey; wrapMode: Text.Wrap; Layout.fillWidth: true }
        RavOzeLoadMore {
            visible: (vm.rankedList.view.footer ?? {}).text !== undefined
            more: (vm.rankedList.view.footer ?? {}).more ?? false
            text: (vm.rankedList.view.footer ?? {}).text ?? ""
            onLoadMore: vm.rankedList.more((vm.rankedList.view.footer ?? {}).next)
        }
    }

    // Trend chart
    ColumnLayout {
        visible: vm.kind === "trend" && vm.chart.view.labels !== undefined
        Layout.fillWidth: true
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Repeater {
                model: ["Line", "Column"]
                delegate: Rectangle {
                    required property string modelData
                    readonly property bool selected: (modelData === "Column") === (vm.chart.view.isColumn ?? false)
                    width: chipText.implicitWidth + 20
                    height: 26
                    radius: 13
                    color: selected ? OnbStyle.base(OnbStyle.Neutral) : root.card
                    border.color: selected ? "transparent" : root.line
                    Label { id: chipText; anchors.centerIn: parent; text: parent.modelData; color: parent.selected ? "white" : root.grey; font.pixelSize: 12 }
                    TapHandler { onTapped: vm.chart.column(parent.modelData === "Column") }
                }
            }
        }
        Canvas {
            id: chart
            Layout.fillWidth: true
            Layout.preferredHeight: 220
            property var t: vm.chart.view
            onTChanged: requestPaint()
            onWidthChanged: requestPaint()
            // A finger on a point or bar: its period and each series' figure.
            ChartTouchTooltip {
                anchors.fill: parent
                readonly property int n: chart.t && chart.t.labels ? chart.t.labels.length : 0
                readonly property real slot: (chart.width - 46) / Math.max(1, n)
                plotArea: chart.t && chart.t.isColumn
                          ? Qt.rect(46 + slot / 2, 0, slot * Math.max(1, n - 1), chart.height - 26)
                          : Qt.rect(46, 0, chart.width - 86, chart.height - 26)
                count: n
                xMin: 0
                xMax: Math.max(1, n - 1)
                yMin: chart.t && chart.t.min !== undefined ? chart.t.min : 0
                yMax: chart.t && chart.t.max !== undefined ? chart.t.max : 1
                tipsAt: function(index, x, y) {
                    const items = vm.chart.tips(index)
                    if (items.length === 0)
                        return null
                    let top = chart.t.min
                    for (const ser of chart.t.series)
                        top = Math.max(top, ser.values[index])
                    return { items: items, large: false, anchor: top }
                }
            }
            onPaint: {
                const ctx = getContext("2d");
                ctx.reset();
                if (!t || !t.labels)
                    return;
                const left = 46, bottom = 26, w = width - left, h = height - bottom;
                const n = t.labels.length;
                const y = v => h - (v - t.min) / (t.max - t.min || 1) * h;
                ctx.strokeStyle = root.line;
                ctx.lineWidth = 1;
                ctx.beginPath(); ctx.moveTo(left, 0); ctx.lineTo(left, h); ctx.lineTo(width, h); ctx.stroke();
                ctx.fillStyle = root.grey;
                ctx.font = "12px sans-serif";
                for (const tick of t.ticks) {
                    ctx.beginPath(); ctx.moveTo(left, y(tick.value)); ctx.lineTo(width, y(tick.value)); ctx.stroke();
                    ctx.fillText(tick.text, 0, y(tick.value) + 4);
                }
                const slot = w / Math.max(1, n);
                const labelX = i => t.isColumn ? left + slot * i + 2 : left + (n > 1 ? (w - 40) * i / (n - 1) : 0);
                for (let i = 0; i < n; ++i)
                    if (t.isColumn || i % t.labelStep === 0)
                        ctx.fillText(t.labels[i], labelX(i), h + 18);
                for (let s = 0; s < t.series.length; ++s) {
                    const ser = t.series[s];
                    ctx.strokeStyle = ser.color;
                    ctx.fillStyle = ser.color;
                    if (t.isColumn) {
                        const bw = n > 6 ? 12 : 18;
                        for (let i = 0; i < n; ++i) {
                            const x = left + slot * i + slot / 2 - bw * t.series.length / 2 + s * (bw + 2);
                            ctx.globalAlpha = t.mtd && i === n - 1 ? 0.45 : 1;
                            ctx.fillRect(x, y(Math.max(0, ser.values[i])), bw, Math.abs(y(ser.values[i]) - y(0)));
                        }
                        ctx.globalAlpha = 1;
                    } else {
                        const px = i => left + (n > 1 ? (w - 40) * i / (n - 1) : 0);
                        ctx.lineWidth = 2;
                        ctx.setLineDash(s === 0 ? [] : [6, 4]);
                        ctx.beginPath();
                        for (let i = 0; i < n; ++i)
                            i === 0 ? ctx.moveTo(px(i), y(ser.values[i])) : ctx.lineTo(px(i), y(ser.values[i]));
                        ctx.stroke();
                        ctx.setLineDash([]);
                        if (t.dots)
                            for (let i = 0; i < n; ++i) {
                                ctx.beginPath();
                                ctx.arc(px(i), y(ser.values[i]), 3.5, 0, 2 * Math.PI);
                                ctx.fill();
                            }
                    }
                }
            }
        }
        Label { visible: vm.chart.view.mtd ?? false; text: vm.chart.view.mtdNote ?? ""; font.pixelSize: 12; color: root.grey }
    }

    // Ranked-risk list
    Rectangle {
        visible: vm.kind === "rankedRisk" && vm.riskList.view.rows !== undefined
        Layout.fillWidth: true
        implicitHeight: riskColumn.implicitHeight + 24
        radius: 12
        color: root.card
        border.color: root.line
        ColumnLayout {
            id: riskColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 6
            Label { visible: text !== ""; text: vm.riskList.view.past60 ?? ""; color: AppColors.current.answerNegativeInk; font.bold: true }
            Row {
                id: strip
                Layout.fillWidth: true
                spacing: 2
                readonly property var segments: vm.riskList.view.strip ?? []
                readonly property real flexSum: segments.reduce((a, s) => a + s.flex, 0) || 1
                Repeater {
                    model: strip.segments
                    delegate: Rectangle {
                        required property var modelData
                        width: (strip.width - 2 * (strip.segments.length - 1)) * modelData.flex / strip.flexSum
                        height: 12
                        radius: 6
                        color: modelData.color
                    }
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 10
                Repeater {
                    model: vm.riskList.view.legend ?? []
                    delegate: Label { required property string modelData; text: modelData; font.pixelSize: 11; color: root.grey }
                }
            }
            RavOzeRowSelector {
                visible: vm.riskList.view.paged ?? false
                Layout.alignment: Qt.AlignRight
                label: vm.riskList.view.menuLabel ?? ""
                options: vm.riskList.view.menuOptions ?? []
                onSelected: value => vm.riskList.select(value)
            }
            Repeater {
                model: vm.riskList.view.rows ?? []
                delegate: ColumnLayout {
                    id: riskRow
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 4
                    TapHandler { onTapped: vm.riskList.toggle(riskRow.index) }
                    RowLayout {
                        Layout.fillWidth: true
                        Label { text: riskRow.modelData.rank; color: root.grey; font.pixelSize: 11; Layout.preferredWidth: 22 }
                        Label { text: riskRow.modelData.name; Layout.fillWidth: true; elide: Text.ElideRight; font.weight: Font.DemiBold; color: root.ink }
                        Label { text: riskRow.modelData.amount; font.bold: true; color: root.ink }
                        Label { text: riskRow.modelData.open ? "▴" : "▾"; color: root.grey }
                    }
                    Item {
                        Layout.leftMargin: 22
                        Layout.fillWidth: true
                        implicitHeight: 6
                        Row {
                            id: bandBar
                            width: parent.width * riskRow.modelData.bar
                            height: 6
                            readonly property real flexSum: riskRow.modelData.bands.reduce((a, s) => a + s.flex, 0) || 1
                            Rectangle { visible: riskRow.modelData.bands.length === 0; width: bandBar.width; height: 6; radius: 3; color: OnbStyle.base(OnbStyle.Income) }
                            Repeater {
                                model: riskRow.modelData.bands
                                delegate: Rectangle {
                                    required property var modelData
                                    width: bandBar.width * modelData.flex / bandBar.flexSum
                                    height: 6
                                    color: modelData.color
                                }
                            }
                        }
                    }
                    Rectangle {
                        visible: riskRow.modelData.open
                        Layout.leftMargin: 22
                        Layout.fillWidth: true
                        implicitHeight: panel.implicitHeight + 16
                        radius: 8
                        color: AppColors.of(root.dark).answerInset
                        ColumnLayout {
                            id: panel
                            x: 8
                            y: 8
                            width: parent.width - 16
                            Label { visible: text !== ""; text: riskRow.modelData.facts; font.pixelSize: 11; color: riskRow.modelData.factsRed ? AppColors.current.answerNegativeInk : root.grey; wrapMode: Text.Wrap; Layout.fillWidth: true }
                            Flow {
                                Layout.fillWidth: true
                                spacing: 8
                                RavOzePill {
                                    objectName: "remindButton"
                                    text: "Remind on WhatsApp"
                                    filled: true
                                    onClicked: vm.riskList.remind(riskRow.index)
                                }
                                RavOzePill {
                                    visible: riskRow.modelData.billsButton !== ""
                                    text: riskRow.modelData.billsButton
                                    onClicked: root.partyTapped(riskRow.modelData.party)
                                }
                            }
                        }
                    }
                    Rectangle { Layout.fillWidth: true; height: 1; color: root.line }
                }
            }
            RavOzeLoadMore {
                visible: vm.riskList.view.paged ?? false
                more: (vm.riskList.view.footer ?? {}).more ?? false
                text: (vm.riskList.view.footer ?? {}).text ?? ""
                onLoadMore: vm.riskList.more((vm.riskList.view.footer ?? {}).next)
            }
            Label { text: vm.riskList.view.caption ?? ""; font.pixelSize: 11; color: root.grey; wrapMode: Text.Wrap; Layout.fillWidth: true }
        }
    }

    // Grouped in/out bars
    Column {
        visible: vm.kind === "groupedBars"
        Layout.fillWidth: true
        spacing: 10
        Repeater {
            model: vm.grouped
            delegate: RowLayout {
                id: group
                required property var modelData
                required property int index
                width: root.width
                spacing: 10
                Label {
                    text: group.modelData.label
                    Layout.preferredWidth: 90
                    elide: Text.ElideRight
                    color: group.modelData.link ? AppColors.current.brand : root.ink
                    font.underline: group.modelData.link
                    ToolTip.visible: group.modelData.link && groupHover.hovered
                    ToolTip.text: "Open " + group.modelData.label
                    HoverHandler { id: groupHover }
                    TapHandler {
                        enabled: group.modelData.link
                        onTapped: root.open(vm.groupedTap(group.index))
                    }
                }
                Column {
                    id: barsColumn
                    Layout.fillWidth: true
                    spacing: 3
                    Repeater {
                        model: group.modelData.bars
                        delegate: Rectangle {
                            required property var modelData
                            width: barsColumn.width * modelData.fraction
                            height: 10
                            radius: 5
                            color: modelData.color
                        }
                    }
                }
                Column {
                    Layout.preferredWidth: 170
                    Repeater {
                        model: group.modelData.bars
                        delegate: Label {
                            required property var modelData
                            width: 170
                            horizontalAlignment: Text.AlignRight
                            text: modelData.figure
                            font.pixelSize: 12
                            color: root.ink
                        }
                    }
                    Label {
                        visible: group.modelData.net !== ""
                        width: 170
                        horizontalAlignment: Text.AlignRight
                        text: group.modelData.net
                        font.pixelSize: 12
                        color: root.grey
                    }
                }
            }
        }
    }

    // Comparison: a table, or cards under 700 px
    ScrollView {
        objectName: "compareScroll"
        visible: vm.kind === "compare" && root.viewportWidth >= 700
        Layout.fillWidth: true
        implicitHeight: compareGrid.implicitHeight + 14
        ScrollBar.horizontal.policy: root.viewportWidth < 1100 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        GridLayout {
            id: compareGrid
            columns: (vm.compare.columns ?? []).length || 1
            columnSpacing: root.viewportWidth < 1100 ? 14 : 28
            rowSpacing: 6
            Repeater {
                model: vm.compare.columns ?? []
                delegate: Label {
                    required property string modelData
                    required property int index
                    text: modelData
                    font.bold: true
                    color: root.grey
                    Layout.alignment: vm.compare.right[index] ? Qt.AlignRight : Qt.AlignLeft
                }
            }
            Repeater {
                model: (vm.compare.rows ?? []).reduce((all, r) => all.concat(r), [])
                delegate: Label {
                    id: compareCell
                    required property var modelData
                    required property int index
                    TapHandler {
                        enabled: compareCell.modelData.tapKind !== "none"
                        onTapped: root.open(vm.compareTap(Math.floor(compareCell.index / compareGrid.columns),
                                                          compareCell.index % compareGrid.columns))
                    }
                    text: modelData.text
                    font.bold: modelData.bold
                    font.weight: modelData.semiBold ? Font.DemiBold : Font.Normal
                    font.underline: modelData.link
                    color: modelData.link ? AppColors.current.brand : modelData.muted ? root.grey : root.ink
                    Layout.alignment: vm.compare.right[index % compareGrid.columns] ? Qt.AlignRight : Qt.AlignLeft
                }
            }
        }
    }
    Repeater {
        model: vm.kind === "compare" && root.viewportWidth < 700 ? vm.compare.cards : []
        delegate: Rectangle {
            id: compareCard
            required property var modelData
            required property int index
            Layout.fillWidth: true
            implicitHeight: cardColumn.implicitHeight + 20
            radius: 10
            color: modelData.total ? AppColors.of(root.dark).answerInset : root.card
            border.color: root.line
            Column {
                id: cardColumn
                x: 10
                y: 10
                width: parent.width - 20
                spacing: 4
                Label {
                    text: compareCard.modelData.title.text
                    font.bold: true
                    font.underline: compareCard.modelData.title.link
                    color: compareCard.modelData.title.link ? AppColors.current.brand : root.ink
                    TapHandler {
                        enabled: compareCard.modelData.title.tapKind !== "none"
                        onTapped: root.open(vm.compareCardTap(compareCard.index, -1))
                    }
                }
                Repeater {
                    model: compareCard.modelData.lines
                    delegate: Row {
                        id: compareLine
                        required property var modelData
                        required property int index
                        spacing: 8
                        TapHandler {
                            enabled: compareLine.modelData.cell.tapKind !== "none"
                            onTapped: root.open(vm.compareCardTap(compareCard.index, compareLine.index))
                        }
                        Label { text: modelData.name; width: 120; color: root.grey; font.pixelSize: 12; elide: Text.ElideRight }
                        Label {
                            text: modelData.cell.text
                            font.weight: modelData.cell.semiBold ? Font.DemiBold : Font.Normal
                            font.underline: modelData.cell.link
                            color: modelData.cell.link ? AppColors.current.brand : modelData.cell.muted ? root.grey : root.ink
                        }
                    }
                }
            }
        }
    }

    // The paged table, for every other format and as the fallbacks
    RavOzePagedTable {
        visible: vm.kind === "pagedTable" || (vm.kind === "trend" && vm.chart.view.labels === undefined)
        Layout.fillWidth: true
        rows: root.rows
        columns: vm.columns
        context: root.context
        viewportWidth: root.viewportWidth
        partyDrill: vm.drills.party ?? false
        groupDrill: vm.drills.group ?? false
        itemDrill: vm.drills.item ?? false
        monthDrill: vm.drills.month ?? false
        expansionColumn: vm.expansion ? root.expansionColumn : ""
        openKeys: root.openKeys
        expansionPanel: root.expansionPanel
        onPartyTapped: party => root.partyTapped(party)
        onGroupTapped: group => root.groupTapped(group)
        onItemTapped: item => root.itemTapped(item)
        onMonthTapped: month => root.monthTapped(month)
        onExpansionToggled: key => root.expansionToggled(key)
    }
}
