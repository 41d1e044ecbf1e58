pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One account of the wide page: a debit and a credit column of equal width, each row placed by the
// state, and the footer band with the account's result.
Rectangle {
    id: root
    required property var card
    required property var page
    readonly property var pnl: page.pnlState

    implicitHeight: column.implicitHeight
    radius: 12
    color: AppColors.surface
    border.color: AppColors.divider
    clip: true

    component SideColumn: ColumnLayout {
        id: side
        required property string title
        required property var rows
        spacing: 0
        Label {
            Layout.fillWidth: true
            Layout.margins: 12
            text: side.title
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 0.8
            color: AppColors.textSecondary
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: AppColors.divider }
        Repeater {
            model: side.rows
            delegate: ColumnLayout {
                id: row
                required property var modelData
                readonly property bool band: modelData.kind === "grossBf" || modelData.kind === "net"
                Layout.fillWidth: true
                spacing: 0
                Rectangle {
                    objectName: "profitLossRow_" + row.modelData.label
                    Layout.fillWidth: true
                    implicitHeight: 44
                    color: row.modelData.kind === "grossBf" ? AppColors.current.profitLossHighlight
                         : row.modelData.kind === "net" ? (root.pnl.accounts.inProfit ? AppColors.successBgSubtle : AppColors.iconBgRed)
                         : "transparent"
                    TapHandler {
                        enabled: !row.band
                        onTapped: {
                            if (row.modelData.kind === "group")
                                root.pnl.accounts.toggleGroup(row.modelData.flag)
                            else if (row.modelData.stock)
                                root.pnl.accounts.navigateToStockSummary()
                            else
                                root.pnl.accounts.navigateToGroup(row.modelData.group)
                        }
                    }
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        spacing: 6
                        ToolButton {
                            objectName: "profitLossOpenGroup_" + row.modelData.label
                            visible: row.modelData.kind === "group" || row.modelData.kind === "extra"
                            implicitWidth: 30
                            implicitHeight: 30
                            padding: 0
                            contentItem: MaterialIcon { name: "folder_open"; size: 18; color: root.page.accent }
                            onClicked: root.pnl.accounts.navigateToGroup(row.modelData.group)
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.label
                            elide: Text.ElideRight
                            color: row.modelData.kind === "grossBf" ? AppColors.current.warningInk
                                 : row.modelData.kind === "net" ? root.page.toneColor(row.modelData.tone)
                                 : AppColors.textPrimary
                            font.weight: row.band ? Font.DemiBold : Font.Normal
                        }
                        MaterialIcon {
                            visible: !row.band && row.modelData.kind !== "extra"
                            name: row.modelData.kind === "group" ? (row.modelData.expanded ? "expand_less" : "expand_more")
                                                                : "chevron_right"
                            size: 18
                            color: AppColors.textSecondary
                        }
                        Label {
                            objectName: "profitLossAmount_" + row.modelData.label
                            text: row.modelData.amount
                            color: root.page.toneColor(row.modelData.tone)
                            font.weight: row.modelData.kind === "value" ? Font.Normal : Font.DemiBold
                        }
                    }
                }
                Repeater {
                    model: row.modelData.kind === "group" && row.modelData.expanded ? row.modelData.ledgers : []
                    delegate: RowLayout {
                        id: ledger
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.leftMargin: 48
                        Layout.rightMargin: 12
                        Layout.preferredHeight: 30
                        Label {
                            objectName: "profitLossLedgerName"
                            Layout.fillWidth: true
                            text: ledger.modelData.name
                            elide: Text.ElideRight
                            font.pixelSize: 12
                            color: AppColors.textSecondary
                        }
                        Label {
                            objectName: "profitLossLedgerAmount"
                            text: ledger.modelData.amount
                            font.pixelSize: 12
                            color: root.page.toneColor(row.modelData.tone)
                        }
                    }
                }
                Rectangle { Layout.fillWidth: true; height: 1; color: AppColors.divider; opacity: 0.6 }
            }
        }
        Item { Layout.fillHeight: true }
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            SideColumn {
                objectName: "profitLossDebitColumn"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                title: "DEBIT SIDE"
                rows: root.card.debit
            }
            Rectangle { Layout.fillHeight: true; width: 1; color: AppColors.divider }
            SideColumn {
                objectName: "profitLossCreditColumn"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                title: "CREDIT SIDE"
                rows: root.card.credit
            }
        }
        Rectangle {
            objectName: "profitLossFooter"
            Layout.fillWidth: true
            implicitHeight: 48
            color: root.card.footer.profit ? AppColors.successBgSubtle : AppColors.iconBgRed
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                Label {
                    objectName: "profitLossFooterLabel"
                    Layout.fillWidth: true
                    text: root.card.footer.label
                    font.weight: Font.Bold
                    color: root.card.footer.profit ? root.page.profitGreen : root.page.lossRed
                }
                Label {
                    objectName: "profitLossFooterAmount"
                    text: root.card.footer.amount
                    font.weight: Font.Bold
                    font.pixelSize: 16
                    color: root.card.footer.profit ? root.page.profitGreen : root.page.lossRed
                }
            }
        }
    }
}
