pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// A stock item's movement on a phone: month cards newest first, or the voucher rows of all months
// or of one chosen month.
Rectangle {
    id: root
    objectName: "stockMobileView"
    required property DrilldownPalette ddColors
    required property UniversalDrilldownDialogState dialogState
    readonly property var view: dialogState.view
    signal closeRequested()
    color: root.ddColors.page

    property bool monthly: true
    property string selectedMonth: ""
    function setMonthly(value) {
        monthly = value
        if (value)
            selectedMonth = ""
    }
    function openMonth(key) {
        monthly = false
        selectedMonth = key
    }
    readonly property var voucherRows: {
        if (monthly)
            return []
        const out = []
        for (const r of view.rows)
            if (r.kind === "none" && (selectedMonth === "" || r.monthKey === selectedMonth))
                out.push(r)
        return out
    }
    function monthLabel(key) {
        for (const m of view.months)
            if (m.monthKey === key)
                return m.label
        return key
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        DrilldownMobilePeek {
            Layout.fillWidth: true
            ddColors: root.ddColors
            companyLabel: root.view.companyLabel
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: root.ddColors.card
            radius: 16
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 14
                spacing: 10
                ColumnLayout {
                    objectName: "stockMobileTopBand"
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: root.view.title
                        font.pixelSize: 18
                        font.weight: Font.ExtraBold
                        color: root.ddColors.text
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                    }
                    Label {
                        text: root.view.breadcrumb
                        font.pixelSize: 12
                        color: root.ddColors.small
                    }
                }
                DrilldownMobileSwitcher {
                    Layout.fillWidth: true
                    ddColors: root.ddColors
                    dialogState: root.dialogState
                    kindLabel: "Item"
                    entityName: root.view.entityName
                    periodLabel: root.view.fyLabel
                }
                RowLayout {
                    objectName: "stockViewToggle"
                    spacing: 6
                    Repeater {
                        model: [{ label: "Monthly", value: true }, { label: "Vouchers", value: false }]
                        delegate: Button {
                            required property var modelData
                            text: modelData.label
                            highlighted: root.monthly === modelData.value
                            flat: !highlighted
                            onClicked: root.setMonthly(modelData.value)
                        }
                    }
                }
                Label {
                    objectName: "stockMonthlyEmpty"
                    visible: root.monthly && root.view.months.length === 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: "No movement in this window."
                    color: root.ddColors.xs
                }
                ListView {
                    objectName: "stockMonthCards"
                    visible: root.monthly && root.view.months.length > 0
                    Layout.fillWidth: true
                    Layout.fillHeight: visible
                    clip: true
                    spacing: 8
                    model: root.monthly ? root.view.months : []
                    delegate: Rectangle {
                        id: card
                        required property var modelData
                        objectName: "stockMonthCard"
                        width: ListView.view.width
                        height: 74
                        radius: 12
                        color: root.ddColors.bgSoft
                        border.color: root.ddColors.line
                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: 10
                            spacing: 4
                            RowLayout {
                                Label {
                                    Layout.fillWidth: true
                                    text: card.modelData.label
                                    font.pixelSize: 14
                                    font.weight: Font.Bold
                                    color: root.ddColors.text
                                }
                                Label {
                                    text: card.modelData.closingValue
                                    font.pixelSize: 14
                                    font.weight: Font.Bold
                                    color: root.ddColors.text
                                }
                            }
                            Label {
                                text: "In " + card.modelData.inward + "  ·  Out " + card.modelData.outward
                                      + "  ·  Closing " + card.modelData.closingQty + " @ " + card.modelData.closingRate
                                font.pixelSize: 11
                                color: root.ddColors.xs
                            }
                        }
                        MouseArea { anchors.fill: parent; onClicked: root.openMonth(card.modelData.monthKey) }
                    }
                }
                RowLayout {
                    objectName: "stockVouchersHeader"
                    visible: !root.monthly
                    Label {
                        Layout.fillWidth: true
                        text: root.voucherRows.length + (root.selectedMonth === "" ? " movements"
                                                          : " in " + root.monthLabel(root.selectedMonth))
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: root.ddColors.text
                    }
                    Label {
                        visible: root.selectedMonth !== ""
                        text: "‹ All months"
                        font.pixelSize: 13
                        color: root.ddColors.accent
                        MouseArea { anchors.fill: parent; onClicked: root.setMonthly(true) }
                    }
                }
                ListView {
                    objectName: "stockMobileRows"
                    visible: !root.monthly
                    Layout.fillWidth: true
                    Layout.fillHeight: visible
                    clip: true
                    spacing: 6
                    model: root.voucherRows
                    delegate: Rectangle {
                        id: row
                        required property var modelData
                        objectName: "stockMobileRow"
                        width: ListView.view.width
                        height: 56
                        radius: 10
                        color: root.ddColors.bgSoft
                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: 10
                            spacing: 2
                            RowLayout {
                                Label { text: row.modelData.date; font.pixelSize: 12; color: root.ddColors.xs }
                                Label {
                                    Layout.fillWidth: true
                                    text: row.modelData.voucherType + " " + row.modelData.voucherNumber
                                    font.pixelSize: 13
                                    font.weight: Font.DemiBold
                                    color: root.ddColors.text
                                    elide: Text.ElideRight
                                }
                                Label {
                                    text: row.modelData.inward ? "+" + row.modelData.inwardQty : "−" + row.modelData.outwardQty
                                    font.pixelSize: 13
                                    font.weight: Font.Bold
                                    color: row.modelData.inward ? "#0B7A5C" : "#B42318"
                                }
                            }
                            Label {
                                Layout.fillWidth: true
                                text: row.modelData.godown + " · " + row.modelData.batch + "  ·  " + row.modelData.value
                                      + "  ·  Bal " + row.modelData.runningQty
                                font.pixelSize: 11
                                color: root.ddColors.xs
                                elide: Text.ElideRight
                            }
                        }
                        MouseArea { anchors.fill: parent; onClicked: root.dialogState.openVoucher(row.modelData.voucherGuid) }
                    }
                }
                DrilldownActionBar {
                    Layout.fillWidth: true
                    onCloseRequested: root.closeRequested()
                }
            }
        }
    }
}
