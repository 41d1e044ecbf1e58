pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// A ledger statement on a phone: the company above a sheet with the ledger's name, the closing
// balance hero, the switcher, and every row of the statement as a list built as it scrolls.
Rectangle {
    id: root
    objectName: "ledgerMobileView"
    required property UniversalDrilldownDialogState dialogState
    readonly property var view: dialogState.view
    signal closeRequested()
    color: UdColors.bgPage

    component HeroStat: Rectangle {
        id: heroStat
        property string label
        property string value
        implicitHeight: statColumn.implicitHeight + 14
        color: UdColors.bgSoft
        border.color: UdColors.border
        radius: 8
        ColumnLayout {
            id: statColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 2
            DrilldownText { role: "xxs"; weight: 800; caps: true; tone: UdColors.textTertiary; text: heroStat.label }
            DrilldownText {
                Layout.fillWidth: true
                role: "monoXs"
                weight: 800
                elide: Text.ElideRight
                maximumLineCount: 1
                text: heroStat.value
            }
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
                DrilldownDragHandle { Layout.fillWidth: true }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.topMargin: 6
                    Layout.bottomMargin: 10
                    spacing: 2
                    DrilldownText {
                        objectName: "drilldownTitle"
                        Layout.fillWidth: true
                        role: "mobileH1"
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        text: root.view.title ?? ""
                    }
                    DrilldownText {
                        Layout.fillWidth: true
                        role: "xs"
                        weight: 600
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: root.view.breadcrumb ?? ""
                    }
                }
                Rectangle {
                    objectName: "ledgerMobileHero"
                    Layout.fillWidth: true
                    implicitHeight: hero.implicitHeight + 28
                    color: UdColors.heroBg
                    ColumnLayout {
                        id: hero
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        spacing: 4
                        DrilldownText {
                            role: "xxs"; weight: 800; spacing: 0.9; tone: UdColors.textTertiary
                            text: root.view.hero.caption
                        }
                        DrilldownText {
                            objectName: "ledgerHeroClosing"
                            role: "mono"; size: 30; weight: 800
                            text: root.view.hero.closing
                        }
                        DrilldownText {
                            Layout.fillWidth: true
                            role: "xs"; weight: 600; tone: UdColors.textSecondary
                            wrapMode: Text.Wrap
                            text: root.view.hero.net
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.topMargin: 6
                            spacing: 8
                            Repeater {
                                model: root.view.hero.stats
                                delegate: HeroStat {
                                    required property var modelData
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    label: modelData.label
                                    value: modelData.value
                                }
                            }
                        }
                    }
                }
                DrilldownMobileSwitcher {
                    Layout.fillWidth: true
                    dialogState: root.dialogState
                    entityLabel: "Ledger"
                    entityValue: root.view.entityName ?? ""
                    periodValue: root.view.fyLabel ?? ""
                }
                RowLayout {
                    objectName: "ledgerListMeta"
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.bottomMargin: 6
                    DrilldownText {
                        Layout.fillWidth: true
                        role: "xxs"; weight: 800; spacing: 0.7; caps: true; tone: UdColors.textTertiary
                        text: "Vouchers"
                    }
                    DrilldownText {
                        objectName: "ledgerListMetaText"
                        role: "mono"; size: 10; tone: UdColors.textMuted
                        text: root.view.listMeta ?? ""
                    }
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: UdColors.borderSoft }
                ListView {
                    objectName: "ledgerMobileRows"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: root.view.rows
                    boundsBehavior: Flickable.StopAtBounds
                    delegate: Rectangle {
                        id: row
                        required property bool balanceRow
                        required property string voucherGuid
                        required property string mobileTitle
                        required property string mobileSubtitle
                        required property string mobileFigure
                        required property string mobileFigureSub
                        objectName: "ledgerMobileRow"
                        width: ListView.view.width
                        height: 60
                        color: balanceRow ? UdColors.accentSoft : UdColors.bgModal
                        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: UdColors.borderSoft }
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 16
                            spacing: 10
                            Rectangle {
                                implicitWidth: 3
                                implicitHeight: 32
                                radius: 2
                                color: row.balanceRow ? UdColors.accent : UdColors.textSecondary
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                DrilldownText {
                                    Layout.fillWidth: true
                                    role: "body"; weight: 800
                                    font.italic: row.balanceRow
                                    tone: row.balanceRow ? UdColors.accent : UdColors.textPrimary
                                    elide: Text.ElideRight; maximumLineCount: 1
                                    text: row.mobileTitle
                                }
                                DrilldownText {
                                    Layout.fillWidth: true
                                    role: "mono"; size: 10; tone: UdColors.textTertiary
                                    elide: Text.ElideRight; maximumLineCount: 1
                                    text: row.mobileSubtitle
                                }
                            }
                            ColumnLayout {
                                spacing: 2
                                DrilldownText {
                                    objectName: "ledgerMobileFigure"
                                    Layout.alignment: Qt.AlignRight
                                    role: "mono"; size: 14; weight: 800
                                    tone: row.balanceRow ? UdColors.accent : UdColors.textPrimary
                                    text: row.mobileFigure
                                }
                                DrilldownText {
                                    Layout.alignment: Qt.AlignRight
                                    role: "monoXs"
                                    tone: row.balanceRow ? UdColors.accent : UdColors.textMuted
                                    text: row.mobileFigureSub
                                }
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: !row.balanceRow
                            onClicked: root.dialogState.openVoucher(row.voucherGuid)
                        }
                    }
                }
                DrilldownActionBar {
                    Layout.fillWidth: true
                    mobile: true
                    canShare: true
                    onShare: root.dialogState.shareLedgerStatementPdf()
                    onCloseRequested: root.closeRequested()
                }
            }
        }
    }
}
