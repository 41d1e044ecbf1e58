pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Waits for the vouchers' companies to be loaded in Tally: explains how to load each missing one,
// watches Tally every 3 seconds and lets the user skip a company. Ends with `outcome` (the company
// GUIDs that may be posted, or a cancellation) or, closed any other way, with `dismissed`.
Drawer {
    id: root
    objectName: "companyPreflightSheet"
    required property var loadedCompanies
    required property var missingCompanies
    readonly property alias sheetState: sheet
    property bool decided: false
    font.capitalization: Font.MixedCase

    signal outcome(var companyGuids, bool cancelled)
    signal dismissed()

    edge: Qt.BottomEdge
    width: parent ? parent.width : 0
    height: Math.min(content.implicitHeight + 24, (parent ? parent.height : 0) * 0.9)

    CompanyPreflightSheetState {
        id: sheet
        loaded: root.loadedCompanies
        missing: root.missingCompanies
        onFinished: function(companyGuids, cancelled) {
            root.decided = true
            root.outcome(companyGuids, cancelled)
            root.close()
        }
    }
    Component.onCompleted: sheet.open()
    onClosed: {
        sheet.close()
        if (!decided)
            dismissed()
    }

    readonly property color teal: AppColors.current.teal
    readonly property bool dark: AppBrightness.dark

    background: Rectangle {
        color: AppColors.surface
        radius: 20
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 20; color: parent.color }
    }

    component Step: RowLayout {
        id: step
        required property int number
        required property string icon
        required property string text
        Layout.fillWidth: true
        spacing: 8
        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 22
            implicitHeight: 22
            radius: 11
            color: AppColors.current.chartSecondary
            Label { anchors.centerIn: parent; text: String(step.number); color: "white"; font.pixelSize: 12; font.weight: Font.Bold }
        }
        MaterialIcon { Layout.alignment: Qt.AlignTop; name: step.icon; size: 18; color: AppColors.textSecondary }
        Label { Layout.fillWidth: true; text: step.text; wrapMode: Text.Wrap; color: AppColors.textPrimary }
    }

    ColumnLayout {
        id: content
        width: root.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 20
            spacing: 12
            Rectangle {
                implicitWidth: 44
                implicitHeight: 44
                radius: 12
                color: AppColors.warningBg
                MaterialIcon { anchors.centerIn: parent; name: "business"; color: AppColors.warningFg }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label { text: "Open companies in Tally"; font.pixelSize: 18; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                Label {
                    Layout.fillWidth: true
                    text: "Tally only accepts vouchers for companies that are currently loaded."
                    color: AppColors.textSecondary
                    wrapMode: Text.Wrap
                }
            }
            ToolButton {
                objectName: "preflightCloseButton"
                contentItem: MaterialIcon { name: "close"; color: AppColors.textPrimary }
                ToolTip.visible: hovered
                ToolTip.text: "Cancel"
                onClicked: sheet.cancel()
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppColors.divider }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 20
            spacing: 10

            Rectangle {
                objectName: "preflightLoadedBox"
                visible: sheet.loadedText !== ""
                Layout.fillWidth: true
                implicitHeight: loadedRow.implicitHeight + 20
                radius: 8
                color: AppColors.successBgSubtle
                RowLayout {
                    id: loadedRow
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 10 }
                    MaterialIcon { name: "check_circle"; size: 18; color: AppColors.successFg }
                    Label { Layout.fillWidth: true; text: sheet.loadedText; wrapMode: Text.Wrap; color: AppColors.successFg }
                }
            }
            Label { text: sheet.introText; color: AppColors.textPrimary; font.weight: Font.Medium }

            Repeater {
                model: sheet.rows
                delegate: Rectangle {
                    id: card
                    required property var modelData
                    readonly property string rowState: modelData.state
                    readonly property color borderColour: rowState === "loaded" ? AppColors.current.positive
                                                          : rowState === "notLoaded" ? AppColors.current.chartSecondary : AppColors.divider
                    objectName: "preflightRow_" + modelData.guid
                    Layout.fillWidth: true
                    implicitHeight: cardBody.implicitHeight + 24
                    radius: 12
                    color: rowState === "loaded" ? AppColors.of(root.dark).successBgSubtle
                           : rowState === "notLoaded" ? AppColors.of(root.dark).payableToneFill : AppColors.pillBg
                    border.color: rowState === "skipped" ? AppColors.divider
                                  : Qt.rgba(borderColour.r, borderColour.g, borderColour.b, 0.3)

                    ColumnLayout {
                        id: cardBody
                        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
                        spacing: 8
                        RowLayout {
                            Layout.fillWidth: true
                            Label {
                                Layout.fillWidth: true
                                text: card.modelData.name
                                font.weight: Font.Bold
                                color: AppColors.textPrimary
                                elide: Text.ElideRight
                            }
                            Rectangle {
                                readonly property color fg: card.rowState === "loaded" ? AppColors.successFg
                                                            : card.rowState === "notLoaded" ? AppColors.warningFg : AppColors.textSecondary
                                implicitWidth: badgeRow.implicitWidth + 14
                                implicitHeight: badgeRow.implicitHeight + 6
                                radius: height / 2
                                color: card.rowState === "loaded" ? AppColors.successBg
                                       : card.rowState === "notLoaded" ? AppColors.warningBg : AppColors.pillBg
                                RowLayout {
                                    id: badgeRow
                                    anchors.centerIn: parent
                                    spacing: 4
                                    MaterialIcon {
                                        name: card.rowState === "loaded" ? "check_circle"
                                              : card.rowState === "notLoaded" ? "remove_circle_outline" : "block"
                                        size: 14
                                        color: parent.parent.fg
                                    }
                                    Label {
                                        objectName: "preflightBadge"
                                        text: card.modelData.badge
                                        font.pixelSize: 11
                                        font.weight: Font.DemiBold
                                        color: parent.parent.fg
                                    }
                                }
                            }
                        }
                        Label {
                            objectName: "preflightNote"
                            visible: card.modelData.note !== ""
                            text: card.modelData.note
                            font.pixelSize: 12
                            color: AppColors.textSecondary
                        }
                        Button {
                            objectName: "preflightStepsButton"
                            visible: card.rowState === "notLoaded"
                            Layout.fillWidth: true
                            font.capitalization: Font.MixedCase
                            Material.background: "transparent"
                            background: Rectangle { radius: 6; color: "transparent"; border.color: AppColors.divider }
                            contentItem: RowLayout {
                                spacing: 6
                                Item { Layout.fillWidth: true }
                                MaterialIcon { name: card.modelData.stepsShown ? "expand_less" : "menu_book"; size: 18; color: AppColors.textPrimary }
                                Label { text: card.modelData.stepsShown ? "Hide steps" : "Show me the steps"; color: AppColors.textPrimary }
                                Item { Layout.fillWidth: true }
                            }
                            onClicked: sheet.toggleManual(card.modelData.guid)
                        }
                        Rectangle {
                            objectName: "preflightSteps"
                            visible: card.rowState === "notLoaded" && card.modelData.stepsShown
                            Layout.fillWidth: true
                            implicitHeight: steps.implicitHeight + 20
                            radius: 8
                            color: AppColors.surface
                            border.color: AppColors.divider
                            ColumnLayout {
                                id: steps
                                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
                                spacing: 8
                                Label { text: "Steps in Tally Prime:"; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                                Step { number: 1; icon: "keyboard"; text: "Press Alt + F3 in Tally. The Select Company dialog opens with the search field already focused." }
                                Step {
                                    number: 2
                                    icon: "search"
                                    text: "Type \"" + card.modelData.name + "\" straight into the search field — Tally filters the list as you type. Avoid Backspace on an empty field (it jumps out of the dialog) and avoid pressing S (it triggers \"Select from Drive\")."
                                }
                                Step { number: 3; icon: "swap_vert"; text: "If needed, use the arrow keys to highlight the right row." }
                                Step { number: 4; icon: "keyboard_return"; text: "Press Enter on the highlighted row to load it." }
                                Label { text: "We'll auto-detect the change within 3 seconds."; font.italic: true; color: AppColors.textSecondary }
                            }
                        }
                        Button {
                            objectName: "preflightSkipButton"
                            visible: card.rowState === "notLoaded"
                            flat: true
                            font.capitalization: Font.MixedCase
                            contentItem: RowLayout {
                                spacing: 4
                                MaterialIcon { name: "remove_circle_outline"; size: 16; color: AppColors.textSecondary }
                                Label { text: "Skip these vouchers"; font.pixelSize: 12; color: AppColors.textSecondary }
                            }
                            onClicked: sheet.skip(card.modelData.guid)
                        }
                    }
                }
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppColors.divider }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Label {
                objectName: "preflightFooter"
                Layout.fillWidth: true
                text: sheet.footerText
                color: AppColors.textSecondary
            }
            Button {
                objectName: "preflightWriteButton"
                enabled: sheet.canProceed
                highlighted: true
                Material.accent: root.teal
                Material.background: enabled ? root.teal : AppColors.divider
                font.capitalization: Font.MixedCase
                contentItem: RowLayout {
                    spacing: 6
                    MaterialIcon { name: "send"; size: 18; color: "white" }
                    Label { text: "Write to Tally"; color: "white"; font.weight: Font.Medium }
                }
                onClicked: sheet.confirm()
            }
        }
    }
}
