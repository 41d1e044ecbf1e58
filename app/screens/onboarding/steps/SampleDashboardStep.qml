import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../onboarding_ui"

// A look at the sample books picked for the user's kind of business before the shell opens.
OnbPage {
    id: root
    objectName: "sampleDashboardStep"
    required property OnboardingFlowState flow
    readonly property alias stepState: sd
    fillHeight: true

    SampleDashboardStepState { id: sd; flow: root.flow }

    actions: OnbActions {
        back: OnbGhostButton {
            objectName: "sampleBack"; label: "Pick another business"; leadingIcon: "arrow_back"
            perform: sd.busy ? null : () => sd.back()
        }
        OnbButton {
            objectName: "sampleContinue"
            label: "Continue"; trailingIcon: "arrow_forward"
            busy: sd.busy
            perform: () => sd.continueStep()
        }
    }

    component Kpi: Rectangle {
        id: kpi
        property string symbol
        property string label
        property string value
        property bool demo: false
        property bool small: false
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 92
        radius: 16
        color: demo ? AppColors.current.setupAmberPale : "white"
        border.color: demo ? AppColors.current.setupAmberBorder : Onb.stroke
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 8
            RowLayout {
                spacing: 6
                MaterialIcon { name: kpi.symbol; size: 16; color: kpi.demo ? Onb.amber : Onb.muted }
                Label { text: kpi.label; color: kpi.demo ? Onb.amber : Onb.muted; font: Onb.text(12.5, Font.DemiBold) }
            }
            Label {
                text: kpi.value
                color: kpi.demo ? Onb.amber : Onb.ink
                font: Onb.text(kpi.small ? 17 : 22, Font.Bold)
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 18
        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Label { text: "SAMPLE BOOKS  ·  STEP 5 OF 5"; color: Onb.amber; font: Onb.text(12, Font.Bold, 1.4) }
                Label { objectName: "sampleName"; text: sd.companyName; color: Onb.ink; font: Onb.text(28, Font.Bold) }
                Label { objectName: "sampleProfile"; Layout.fillWidth: true; elide: Text.ElideRight; text: sd.profileLine; color: Onb.body; font: Onb.text(14) }
            }
            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: fy.implicitWidth + 24
                implicitHeight: 32
                radius: 16
                color: "white"
                border.color: Onb.stroke
                RowLayout {
                    id: fy
                    anchors.centerIn: parent
                    spacing: 6
                    MaterialIcon { name: "calendar_today"; size: 15; color: Onb.muted }
                    Label { text: "FY 2024-25 and FY 2025-26"; color: Onb.body; font: Onb.text(12.5, Font.DemiBold) }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 14
            Kpi { symbol: "trending_up"; label: "Turnover"; value: sd.turnover }
            Kpi { symbol: "receipt_long"; label: "Vouchers"; value: sd.vouchers }
            Kpi { symbol: "auto_awesome"; label: "Planted findings"; value: sd.findings; demo: true }
            Kpi { symbol: "menu_book"; label: "Ledgers & entries"; value: "Full two years"; small: true }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 16
            OnbCardFrame {
                objectName: "sampleSales"
                Layout.fillWidth: true
                Layout.fillHeight: true
                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 18
                    spacing: 12
                    RowLayout {
                        Layout.fillWidth: true
                        Label { text: "Monthly sales"; color: Onb.ink; font: Onb.text(15.5, Font.Bold) }
                        Item { Layout.fillWidth: true }
                        Label { text: "FY 2025-26"; color: Onb.muted; font: Onb.text(12.5, Font.DemiBold) }
                    }
                    Item {
                        id: chart
                        objectName: "sampleChart"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        readonly property var bars: sd.chartLoading ? [] : sd.bars(height)
                        readonly property real area: Math.min(400, Math.max(40, height - 26))
                        BusyIndicator {
                            id: chartSpinner
                            anchors.centerIn: parent
                            visible: sd.chartLoading
                            running: visible
                        }
                        Label {
                            objectName: "samplePreparing"
                            anchors.top: chartSpinner.bottom
                            anchors.topMargin: 8
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: sd.preparing
                            text: "Preparing the sample books…"
                            color: Onb.muted
                            font: Onb.text(13.5)
                        }
                        Label {
                            objectName: "sampleChartEmpty"
                            anchors.centerIn: parent
                            width: parent.width - 40
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            visible: !sd.chartLoading && sd.keptPointCount === 0
                            text: sd.chartEmptyText
                            color: Onb.muted
                            font: Onb.text(13.5)
                        }
                        Row {
                            id: barRow
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: 26
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 10
                            readonly property real column: chart.bars.length > 0
                                ? Math.max(4, (chart.width - 10 * (chart.bars.length - 1)) / chart.bars.length) : 0
                            Repeater {
                                model: chart.bars
                                delegate: Item {
                                    id: barItem
                                    required property var modelData
                                    required property int index
                                    objectName: "sampleBar_" + index
                                    width: barRow.column
                                    height: chart.area
                                    Rectangle {
                                        anchors.bottom: parent.bottom
                                        width: parent.width
                                        height: barItem.modelData.height
                                        radius: Math.min(8, width / 2)
                                        color: barItem.modelData.peak ? Onb.primary : AppColors.current.setupInfoBorder
                                        Rectangle {
                                            anchors.bottom: parent.bottom
                                            width: parent.width
                                            height: Math.min(parent.height, 8)
                                            radius: 3
                                            color: parent.color
                                        }
                                    }
                                    Label {
                                        objectName: "sampleBarLabel_" + barItem.index
                                        anchors.top: parent.bottom
                                        anchors.topMargin: 8
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: barItem.modelData.label
                                        color: Onb.muted
                                        font: Onb.text(11)
                                    }
                                }
                            }
                        }
                    }
                }
            }
            OnbCardFrame {
                objectName: "sampleQuestions"
                Layout.preferredWidth: 350
                Layout.fillHeight: true
                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 18
                    spacing: 8
                    RowLayout {
                        spacing: 6
                        MaterialIcon { name: "auto_awesome"; size: 16; color: Onb.primary }
                        Label { objectName: "sampleQuestionsCaption"; text: sd.questionsCaption; color: Onb.primary; font: Onb.text(12, Font.Bold, 1.2) }
                    }
                    Label { Layout.fillWidth: true; wrapMode: Text.WordWrap; text: sd.questionsSubtitle; color: Onb.muted; font: Onb.text(12.5) }
                    ListView {
                        objectName: "sampleQuestionList"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        model: sd.questions
                        delegate: ItemDelegate {
                            id: question
                            required property string modelData
                            required property int index
                            objectName: "sampleQuestion_" + index
                            width: ListView.view.width
                            height: Math.max(44, label.implicitHeight + 18)
                            onClicked: sd.openQuestion(modelData)
                            background: Rectangle {
                                color: question.down ? AppColors.current.setupFieldFill : "transparent"
                                Rectangle { visible: question.index > 0; anchors { left: parent.left; right: parent.right; top: parent.top } height: 1; color: Onb.divider }
                            }
                            contentItem: RowLayout {
                                spacing: 10
                                Label { text: (question.index + 1 < 10 ? "0" : "") + (question.index + 1); color: Onb.faint; font: Onb.text(12, Font.Bold) }
                                Label {
                                    id: label
                                    Layout.fillWidth: true
                                    text: question.modelData
                                    wrapMode: Text.WordWrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    color: Onb.ink
                                    font: Onb.text(13.5, Font.Medium)
                                }
                                MaterialIcon { name: "chevron_right"; size: 18; color: Onb.faint }
                            }
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: "Tap any question — it opens in the Question Bank, answered from these books, as a table or chart you can drill into and export."
                        color: Onb.muted
                        font: Onb.text(12)
                    }
                }
            }
        }
    }
}
