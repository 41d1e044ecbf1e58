pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The ageing controls: the days threshold, the minimum amount, the ageing clock and the choice of
// the two ageing views. Each shows only where the screen says so.
ColumnLayout {
    id: root
    objectName: "ravOzeAgeingControls"
    required property RavOzeAnswerScreenState screen
    // "inputs": the days and amount; "views": the clock and the view selector; "": all four.
    property string part: ""
    readonly property bool inputs: part === "" || part === "inputs"
    readonly property bool views: part === "" || part === "views"
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color ink: AppColors.of(dark).answerInkSoft
    readonly property color grey: AppColors.of(dark).answerMuted
    readonly property color paper: AppColors.of(dark).answerCard
    readonly property color rule: AppColors.of(dark).answerBorder
    readonly property color blue: AppColors.of(dark).answerAccent
    spacing: 10

    component Card: Rectangle {
        default property alias content: inner.data
        Layout.fillWidth: true
        implicitHeight: inner.implicitHeight + 28
        radius: 12
        color: root.paper
        border.color: root.rule
        ColumnLayout { id: inner; x: 14; y: 14; width: parent.width - 28; spacing: 10 }
    }

    Card {
        objectName: "ageingDaysControl"
        visible: root.inputs && root.screen.ageing.showDaysControl
        RavOzeControlLabel { text: root.screen.ageing.daysLabel }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.screen.ageing.daysChips
                delegate: RavOzeToggleChip {
                    required property var modelData
                    objectName: "days_" + (modelData.custom ? "custom" : modelData.value)
                    text: modelData.label
                    selected: modelData.selected
                    busy: root.screen.loading
                    onClicked: {
                        if (!modelData.custom)
                            root.screen.ageing.selectDays(modelData.value)
                        else
                            custom.ask("Crossed how many days?", String(root.screen.ageing.ageingDays), "1–3650",
                                       text => root.screen.ageing.applyCustomDays(text))
                    }
                }
            }
        }
    }

    Card {
        objectName: "ageingAmountControl"
        visible: root.inputs && root.screen.ageing.hasMinAmount
        RavOzeControlLabel { text: "ABOVE (₹)" }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.screen.ageing.amountChips
                delegate: RavOzeToggleChip {
                    required property var modelData
                    objectName: "amount_" + (modelData.custom ? "custom" : modelData.value)
                    text: modelData.label
                    selected: modelData.selected
                    busy: root.screen.loading
                    onClicked: {
                        if (!modelData.custom)
                            root.screen.ageing.selectAmount(modelData.value)
                        else
                            custom.ask("Above how much (₹)?", String(root.screen.ageing.minAmount),
                                       "₹1,00,000 – ₹10,00,00,000", text => root.screen.ageing.applyCustomAmount(text))
                    }
                }
            }
        }
    }

    Card {
        objectName: "ageingClockControl"
        visible: root.views && root.screen.ageing.clock !== ""
        RavOzeControlLabel { text: "AGEING BY" }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: [{ clock: "due_date", label: "Due date", sub: "days overdue" },
                        { clock: "bill_date", label: "Bill date", sub: "days since invoice" }]
                delegate: AbstractButton {
                    id: segment
                    required property var modelData
                    readonly property bool selected: root.screen.ageing.clock === modelData.clock
                    objectName: "clock_" + modelData.clock
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: 54
                    enabled: !selected && !root.screen.loading
                    onClicked: root.screen.ageing.selectClock(modelData.clock)
                    background: Rectangle {
                        radius: 10
                        color: segment.selected ? AppColors.of(root.dark).answerAccentSoft : AppColors.of(root.dark).answerInset
                        border.color: segment.selected ? AppColors.of(root.dark).answerAccentBorder : root.rule
                    }
                    contentItem: Column {
                        topPadding: 8
                        spacing: 2
                        Label { anchors.horizontalCenter: parent.horizontalCenter; text: segment.modelData.label; font.pixelSize: 13; font.weight: Font.DemiBold; color: segment.selected ? root.blue : root.ink }
                        Label { anchors.horizontalCenter: parent.horizontalCenter; text: segment.modelData.sub; font.pixelSize: 11; color: root.grey }
                    }
                }
            }
        }
    }

    ColumnLayout {
        objectName: "ageingViewSelector"
        visible: root.views && root.screen.ageing.showViewSelector
        Layout.fillWidth: true
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.screen.ageing.viewCards
                delegate: AbstractButton {
                    id: viewCard
                    required property var modelData
                    objectName: "view_" + (modelData.selected ? "selected" : "other")
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: cardColumn.implicitHeight + 20
                    onClicked: root.screen.ageing.selectView(modelData.view)
                    background: Rectangle {
                        radius: 12
                        color: viewCard.modelData.selected ? AppColors.of(root.dark).answerAccentSoft : root.paper
                        border.color: viewCard.modelData.selected ? AppColors.of(root.dark).answerAccentBorder : root.rule
                    }
                    contentItem: RowLayout {
                        spacing: 8
                        ColumnLayout {
                            id: cardColumn
                            Layout.leftMargin: 12
                            Layout.fillWidth: true
                            spacing: 2
                            // Half a phone's width is narrower than "Open bills in Tally" in bold: it wraps.
                            Label { objectName: "viewCardLabel"; Layout.fillWidth: true; text: viewCard.modelData.label; wrapMode: Text.Wrap; font.pixelSize: 13; font.weight: Font.Bold; color: root.ink }
                            Label { Layout.fillWidth: true; text: viewCard.modelData.subline; wrapMode: Text.Wrap; font.pixelSize: 11; color: root.grey }
                            Label { Layout.fillWidth: true; text: viewCard.modelData.amount; elide: Text.ElideRight; font.pixelSize: 15; font.weight: Font.Bold; color: root.ink }
                        }
                        Rectangle {
                            Layout.rightMargin: 12
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: 4
                            width: 16
                            height: 16
                            radius: 8
                            color: "transparent"
                            border.width: 2
                            border.color: viewCard.modelData.selected ? root.blue : root.grey
                            Rectangle { anchors.centerIn: parent; width: 8; height: 8; radius: 4; color: root.blue; visible: viewCard.modelData.selected }
                        }
                    }
                }
            }
        }
        Label {
            Layout.fillWidth: true
            text: root.screen.ageing.viewExplainer
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: root.grey
        }
    }

    RavOzeCustomValueDialog { id: custom }
}
