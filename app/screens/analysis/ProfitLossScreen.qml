pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The Trading Account and the Profit & Loss Account of the selected company for the period in the
// chip: two-column cards from 600 px of window width, one column of cards below that.
Page {
    id: root
    objectName: "profitLossScreen"
    background: Rectangle { color: AppColors.background }

    ProfitLossScreenState {
        id: pnl
        windowWidth: root.Window.window ? root.Window.window.width : root.width
        onLoaded: fade.restart()
    }
    readonly property alias pnlState: pnl
    readonly property color accent: AppColors.current.exportBlue
    readonly property color profitGreen: AppColors.current.positive
    readonly property color lossRed: AppColors.current.negative
    Component.onCompleted: pnl.start()
    Component.onDestruction: pnl.stop()
    StackView.onRemoved: pnl.stop()

    function toneColor(tone) {
        switch (tone) {
        case "green": return root.profitGreen
        case "red": return root.lossRed
        case "brown": return AppColors.current.warningInk
        default: return AppColors.textPrimary
        }
    }

    header: Column {
        ToolBar {
            width: parent.width
            Material.background: AppColors.surface
            Material.foreground: AppColors.textPrimary
            RowLayout {
                anchors.fill: parent
                spacing: 0
                ToolButton {
                    objectName: "profitLossBack"
                    contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                    onClicked: AppNavigator.pop()
                }
                Label {
                    objectName: "profitLossTitle"
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    text: "Profit & Loss A/c"
                    font.pixelSize: 17
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                    // Beside the period chip on a phone the title takes a second line, never an ellipsis.
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    lineHeight: 0.9
                    elide: Text.ElideRight
                }
                ItemDelegate {
                    objectName: "profitLossPeriodChip"
                    implicitHeight: Math.max(36, implicitContentHeight + topPadding + bottomPadding)
                    padding: 8
                    topPadding: 4
                    bottomPadding: 4
                    background: Rectangle { radius: height / 2; color: AppColors.current.selectedPresetFill }
                    contentItem: RowLayout {
                        spacing: 6
                        MaterialIcon {
                            name: "calendar_today"
                            size: 16
                            color: root.accent
                            visible: !pnl.isMobile // room for the title beside a range of dates
                        }
                        Label {
                            objectName: "profitLossPeriodChipText"
                            // A range of own dates would leave the title a sliver on a phone: it
                            // takes two short lines there instead.
                            text: pnl.isMobile ? pnl.period.chipText.replace(" — ", " —\n")
                                               : pnl.period.chipText
                            lineHeight: 0.9
                            color: root.accent
                            font.weight: Font.DemiBold
                        }
                        MaterialIcon { name: "arrow_drop_down"; size: 20; color: root.accent }
                    }
                    onClicked: picker.openPicker()
                }
                ToolButton {
                    objectName: "profitLossRefresh"
                    contentItem: MaterialIcon { name: "refresh"; color: AppColors.textPrimary }
                    ToolTip.visible: hovered
                    ToolTip.text: "Refresh"
                    onClicked: pnl.loadData()
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: AppColors.divider }
    }

    BusyIndicator {
        objectName: "profitLossSpinner"
        anchors.centerIn: parent
        visible: pnl.loading
        running: visible
        Material.accent: root.accent
    }

    Flickable {
        id: body
        objectName: "profitLossBody"
        anchors.fill: parent
        visible: !pnl.loading
        contentHeight: pageColumn.implicitHeight + 32
        clip: true
        opacity: 0
        ScreenFade on opacity { id: fade; duration: 600 }

        ColumnLayout {
            id: pageColumn
            x: 16
            y: 16
            width: body.width - 32
            spacing: 12

            // Header: company, period and, on the wide page, the net result box.
            Rectangle {
                objectName: "profitLossHeader"
                Layout.fillWidth: true
                implicitHeight: headerRow.implicitHeight + 32
                radius: 12
                color: AppColors.surface
                border.color: AppColors.divider
                RowLayout {
                    id: headerRow
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 16
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Label {
                            objectName: "profitLossCompany"
                            Layout.fillWidth: true
                            text: pnl.companyName
                            font.pixelSize: 17
                            font.weight: Font.Bold
                            color: AppColors.textPrimary
                            elide: Text.ElideRight
                        }
                        Label {
                            objectName: "profitLossPeriodLine"
                            text: pnl.period.periodLine
                            color: AppColors.textSecondary
                        }
                        Row {
                            visible: !pnl.isMobile && pnl.accounts.bannerChips.length > 0
                            spacing: 8
                            topPadding: 4
                            Repeater {
                                model: pnl.accounts.bannerChips
                                delegate: Rectangle {
                                    id: chip
                                    required property var modelData
                                    objectName: "profitLossBannerChip"
                                    width: chipText.implicitWidth + 20
                                    height: 26
                                    radius: 13
                                    color: AppColors.pillBg
                                    Label {
                                        id: chipText
                                        anchors.centerIn: parent
                                        text: chip.modelData.label + "  " + chip.modelData.amount
                                        font.pixelSize: 12
                                        color: AppColors.textPrimary
                                    }
                                }
                            }
                        }
                    }
                    Rectangle {
                        objectName: "profitLossNetBox"
                        visible: !pnl.isMobile
                        implicitWidth: netColumn.implicitWidth + 32
                        implicitHeight: netColumn.implicitHeight + 20
                        radius: 10
                        color: pnl.accounts.inProfit ? AppColors.successBgSubtle : AppColors.iconBgRed
                        border.color: pnl.accounts.inProfit ? root.profitGreen : root.lossRed
                        ColumnLayout {
                            id: netColumn
                            anchors.centerIn: parent
                            spacing: 2
                            Label {
                                text: pnl.accounts.inProfit ? "Net Profit" : "Net Loss"
                                color: pnl.accounts.inProfit ? root.profitGreen : root.lossRed
                                font.weight: Font.DemiBold
                            }
                            Label {
                                objectName: "profitLossNetAmount"
                                text: pnl.accounts.netText
                                font.pixelSize: 24
                                font.weight: Font.Bold
                                color: pnl.accounts.inProfit ? root.profitGreen : root.lossRed
                            }
                        }
                    }
                }
            }

            Rectangle {
                objectName: "profitLossEmptyBanner"
                visible: !pnl.accounts.hasActivity
                Layout.fillWidth: true
                implicitHeight: emptyRow.implicitHeight + 24
                radius: 10
                color: AppColors.infoBg
                RowLayout {
                    id: emptyRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 10
                    MaterialIcon { name: "info_outline"; size: 20; color: AppColors.infoFg }
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: "No transactions found for the selected period. Try a wider date range or sync the latest data from Tally."
                        color: AppColors.infoFg
                    }
                }
            }

            // The narrow page's net hero.
            Rectangle {
                objectName: "profitLossMobileHero"
                visible: pnl.isMobile
                Layout.fillWidth: true
                implicitHeight: 84
                radius: 12
                color: pnl.accounts.inProfit ? AppColors.successBgSubtle : AppColors.iconBgRed
                ColumnLayout {
                    anchors.centerIn: parent
                    spacing: 2
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: pnl.accounts.inProfit ? "Net Profit" : "Net Loss"
                        color: pnl.accounts.inProfit ? root.profitGreen : root.lossRed
                        font.weight: Font.DemiBold
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: pnl.accounts.netText
                        font.pixelSize: 24
                        font.weight: Font.Bold
                        color: pnl.accounts.inProfit ? root.profitGreen : root.lossRed
                    }
                }
            }

            Label {
                text: "Trading Account"
                font.pixelSize: 16
                font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            ProfitLossCard {
                objectName: "profitLossTradingCard"
                Layout.fillWidth: true
                visible: !pnl.isMobile
                card: pnl.accounts.tradingCard
                page: root
            }
            ProfitLossMobileCard {
                objectName: "profitLossMobileTrading"
                Layout.fillWidth: true
                visible: pnl.isMobile
                card: pnl.accounts.mobileTrading
                page: root
            }

            Label {
                text: "Profit & Loss Account"
                font.pixelSize: 16
                font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            ProfitLossCard {
                objectName: "profitLossPlCard"
                Layout.fillWidth: true
                visible: !pnl.isMobile
                card: pnl.accounts.profitLossCard
                page: root
            }
            ProfitLossMobileCard {
                objectName: "profitLossMobilePl"
                Layout.fillWidth: true
                visible: pnl.isMobile
                card: pnl.accounts.mobileProfitLoss
                page: root
            }
        }
    }

    ProfitLossPeriodPicker {
        id: picker
        pnl: pnl
        accent: root.accent
    }
}
