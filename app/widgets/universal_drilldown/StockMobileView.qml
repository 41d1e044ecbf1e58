pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// A stock item's movement on a phone: the stock position in the top band, then month cards
// (newest first) or the voucher lines of all months or of one month, switched by the toggle.
Rectangle {
    id: root
    objectName: "stockMobileView"
    required property UniversalDrilldownDialogState dialogState
    readonly property var view: dialogState.view
    readonly property DrilldownStockRowsModel phoneRows: view.phoneRows ?? null
    readonly property bool monthly: phoneRows ? phoneRows.monthly : true
    signal closeRequested()
    color: UdColors.bgPage

    component QtyValue: Column {
        id: qv
        property string qty
        property string value
        property bool accent: false
        width: 62
        DrilldownText {
            width: parent.width
            horizontalAlignment: Text.AlignRight
            role: "mono"; size: 11; weight: 800
            tone: qv.qty === "—" ? UdColors.textMuted : qv.accent ? UdColors.accent : UdColors.textPrimary
            elide: Text.ElideLeft
            text: qv.qty
        }
        DrilldownText {
            width: parent.width
            horizontalAlignment: Text.AlignRight
            role: "mono"; size: 10
            tone: qv.value === "—" ? UdColors.textMuted : qv.accent ? UdColors.accent : UdColors.textTertiary
            opacity: qv.accent && qv.value !== "—" ? 0.72 : 1
            elide: Text.ElideLeft
            text: qv.value
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        DrilldownMobilePeek { Layout.fillWidth: true; text: root.view.companyLabel ?? "" }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: UdColors.bgModal
            radius: 18
            clip: true
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                Rectangle {
                    objectName: "stockMobileTopBand"
                    Layout.fillWidth: true
                    implicitHeight: band.implicitHeight + 20
                    color: UdColors.heroBg
                    radius: 18
                    ColumnLayout {
                        id: band
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        spacing: 3
                        DrilldownDragHandle { Layout.fillWidth: true; light: true }
                        DrilldownText { role: "xxs"; weight: 800; spacing: 1.0; tone: UdColors.textTertiary; text: "STOCK ITEM MOVEMENT" }
                        DrilldownText {
                            Layout.fillWidth: true
                            role: "mobileH1"; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                            text: root.view.title ?? ""
                        }
                        DrilldownText {
                            Layout.fillWidth: true
                            role: "xs"; weight: 600; tone: UdColors.textSecondary; elide: Text.ElideRight
                            text: root.view.band.line
                        }
                        DrilldownText {
                            Layout.topMargin: 6
                            role: "xs"; weight: 600; tone: UdColors.textSecondary
                            text: root.view.band.caption
                        }
                        DrilldownText { objectName: "stockBandClosing"; role: "h1"; text: root.view.band.closing }
                        RowLayout {
                            spacing: 24
                            Repeater {
                                model: [{ label: "Rate", value: root.view.band.rate }, { label: "Value", value: root.view.band.value }]
                                delegate: Column {
                                    id: mini
                                    required property var modelData
                                    DrilldownText { role: "xxs"; weight: 800; spacing: 0.5; caps: true; tone: UdColors.textTertiary; text: mini.modelData.label }
                                    DrilldownText { role: "small"; weight: 700; tone: UdColors.textPrimary; text: mini.modelData.value }
                                }
                            }
                        }
                        Rectangle { Layout.fillWidth: true; Layout.topMargin: 6; implicitHeight: 1; color: UdColors.border }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.topMargin: 6
                            spacing: 6
                            Repeater {
                                model: root.view.band.stats
                                delegate: Rectangle {
                                    id: stat
                                    required property var modelData
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    implicitHeight: statColumn.implicitHeight + 12
                                    radius: modelData.highlighted ? 6 : 0
                                    color: modelData.highlighted ? UdColors.accentSoft : UdColors.bgSoft
                                    border.color: modelData.highlighted ? UdColors.accent : UdColors.borderSoft
                                    Column {
                                        id: statColumn
                                        anchors.left: parent.left
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        anchors.leftMargin: 6
                                        anchors.rightMargin: 6
                                        DrilldownText {
                                            role: "xxs"; size: 8; weight: 800; caps: true
                                            tone: stat.modelData.highlighted ? UdColors.accent : UdColors.textTertiary
                                            text: stat.modelData.label
                                        }
                                        DrilldownText {
                                            width: parent.width
                                            role: "mono"; weight: 800; elide: Text.ElideRight
                                            tone: stat.modelData.highlighted ? UdColors.accent : UdColors.textPrimary
                                            text: stat.modelData.qty
                                        }
                                        DrilldownText {
                                            width: parent.width
                                            role: "mono"; size: 10; elide: Text.ElideRight
                                            tone: stat.modelData.highlighted ? UdColors.textSecondary : UdColors.textTertiary
                                            text: stat.modelData.value
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                DrilldownMobileSwitcher {
                    Layout.fillWidth: true
                    dialogState: root.dialogState
                    entityLabel: "Item"
                    entityValue: root.view.entityName ?? ""
                    periodValue: root.view.fyLabel ?? ""
                }
                Rectangle {
                    objectName: "stockViewToggle"
                    Layout.fillWidth: true
                    Layout.leftMargin: 14
                    Layout.rightMargin: 14
                    Layout.bottomMargin: 8
                    implicitHeight: 36
                    radius: 10
                    color: UdColors.bgPill
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 3
                        spacing: 3
                        Repeater {
                            model: [{ label: "Monthly", value: true }, { label: "Vouchers", value: false }]
                            delegate: Rectangle {
                                id: seg
                                required property var modelData
                                readonly property bool raised: root.monthly === modelData.value
                                objectName: "stockToggle" + modelData.label
                                signal clicked()
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                radius: 8
                                color: raised ? UdColors.bgModal : "transparent"
                                border.color: raised ? UdColors.border : "transparent"
                                onClicked: root.phoneRows.setMonthly(modelData.value)
                                DrilldownText {
                                    anchors.centerIn: parent
                                    role: "small"
                                    weight: seg.raised ? 700 : 400
                                    tone: seg.raised ? UdColors.accent : UdColors.textSecondary
                                    text: seg.modelData.label
                                }
                                MouseArea { anchors.fill: parent; onClicked: seg.clicked() }
                            }
                        }
                    }
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: UdColors.borderSoft }
                DrilldownText {
                    objectName: "stockMonthlyEmpty"
                    visible: root.monthly && (root.view.months ?? []).length === 0
                    Layout.fillWidth: true
                    Layout.fillHeight: visible
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    role: "small"
                    text: "No movement in this window."
                }
                ListView {
                    objectName: "stockMonthCards"
                    visible: root.monthly && (root.view.months ?? []).length > 0
                    Layout.fillWidth: true
                    Layout.fillHeight: visible
                    clip: true
                    model: root.monthly ? root.view.months : []
                    delegate: Rectangle {
                        id: card
                        required property var modelData
                        objectName: "stockMonthCard"
                        signal clicked()
                        width: ListView.view.width
                        height: cardColumn.implicitHeight + 24
                        color: UdColors.bgModal
                        onClicked: root.phoneRows.openMonth(modelData.monthKey)
                        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: UdColors.borderSoft }
                        ColumnLayout {
                            id: cardColumn
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.leftMargin: 16
                            anchors.rightMargin: 16
                            spacing: 6
                            RowLayout {
                                DrilldownText {
                                    Layout.fillWidth: true
                                    role: "body"; weight: 700; tone: UdColors.accent
                                    font.underline: true
                                    text: card.modelData.label + " ›"
                                }
                                Column {
                                    DrilldownText { anchors.right: parent.right; role: "xxs"; weight: 700; spacing: 0.4; tone: UdColors.textTertiary; text: "CLOSING" }
                                    DrilldownText { anchors.right: parent.right; role: "small"; weight: 800; tone: UdColors.textPrimary; text: card.modelData.closingQty }
                                }
                            }
                            RowLayout {
                                spacing: 8
                                Repeater {
                                    model: [{ label: "In", value: card.modelData.inward, muted: false, share: 10 },
                                            { label: "Out", value: card.modelData.outward, muted: card.modelData.outwardMuted, share: 10 },
                                            { label: "Rate", value: card.modelData.rate, muted: false, share: 8 }]
                                    delegate: Column {
                                        id: io
                                        required property var modelData
                                        Layout.fillWidth: true
                                        Layout.preferredWidth: modelData.share
                                        DrilldownText { role: "xxs"; weight: 700; spacing: 0.4; caps: true; tone: UdColors.textTertiary; text: io.modelData.label }
                                        DrilldownText {
                                            role: "small"; weight: 700
                                            tone: io.modelData.muted ? UdColors.textTertiary : UdColors.textPrimary
                                            text: io.modelData.value
                                        }
                                    }
                                }
                            }
                            DrilldownText { role: "xs"; weight: 600; tone: UdColors.textSecondary; text: card.modelData.closingValue }
                        }
                        MouseArea { anchors.fill: parent; onClicked: card.clicked() }
                    }
                }
                RowLayout {
                    objectName: "stockVouchersHeader"
                    visible: !root.monthly
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.topMargin: 8
                    Layout.bottomMargin: 6
                    DrilldownText {
                        objectName: "stockVouchersHeading"
                        Layout.fillWidth: true
                        role: "xs"; weight: 700
                        text: root.phoneRows ? root.phoneRows.heading : ""
                    }
                    DrilldownText {
                        objectName: "stockAllMonths"
                        signal clicked()
                        visible: root.phoneRows !== null && root.phoneRows.selectedMonth !== ""
                        role: "xs"; weight: 700; tone: UdColors.accent
                        text: "‹ All months"
                        onClicked: root.phoneRows.setMonthly(true)
                        MouseArea { anchors.fill: parent; onClicked: parent.clicked() }
                    }
                }
                ListView {
                    objectName: "stockMobileRows"
                    visible: !root.monthly
                    Layout.fillWidth: true
                    Layout.fillHeight: visible
                    clip: true
                    model: root.monthly ? null : root.phoneRows
                    delegate: Rectangle {
                        id: row
                        required property bool balanceRow
                        required property string voucherGuid
                        required property string voucherType
                        required property string mobileDate
                        required property string mobileNumber
                        required property string mobileWhere
                        required property string moveQty
                        required property string moveValue
                        required property string balanceQty
                        required property string balanceValue
                        objectName: "stockMobileRow"
                        width: ListView.view.width
                        height: 56
                        color: balanceRow ? UdColors.accentSoft : UdColors.bgModal
                        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: UdColors.borderSoft }
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 14
                            spacing: 8
                            Rectangle { implicitWidth: 3; implicitHeight: 36; radius: 2; color: row.balanceRow ? UdColors.accent : UdColors.textSecondary }
                            Column {
                                Layout.preferredWidth: 65
                                DrilldownText {
                                    width: 65
                                    role: "xxs"; weight: 900; spacing: 0.3; elide: Text.ElideRight
                                    tone: row.balanceRow ? UdColors.accent : UdColors.textSecondary
                                    text: row.voucherType
                                }
                                DrilldownText { role: "mono"; size: 10; tone: UdColors.textTertiary; text: row.mobileDate }
                            }
                            Column {
                                Layout.fillWidth: true
                                DrilldownText { width: parent.width; role: "mono"; size: 10; weight: 800; elide: Text.ElideRight; text: row.mobileNumber }
                                DrilldownText { width: parent.width; role: "mono"; size: 9; tone: UdColors.textMuted; elide: Text.ElideRight; text: row.mobileWhere }
                            }
                            QtyValue { objectName: "stockMoveFigure"; qty: row.moveQty; value: row.moveValue }
                            QtyValue { accent: true; qty: row.balanceQty; value: row.balanceValue }
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: !row.balanceRow
                            onClicked: root.dialogState.openVoucher(row.voucherGuid)
                        }
                    }
                }
                DrilldownActionBar { Layout.fillWidth: true; mobile: true; onCloseRequested: root.closeRequested() }
            }
        }
    }
}
