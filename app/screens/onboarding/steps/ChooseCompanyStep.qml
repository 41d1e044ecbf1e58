import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../onboarding_ui"

// The companies Tally serves on this PC, from the local store; the chosen one syncs first.
OnbPage {
    id: root
    objectName: "chooseCompanyStep"
    required property OnboardingFlowState flow
    readonly property alias stepState: cc
    fillHeight: true

    ChooseCompanyStepState { id: cc; flow: root.flow }

    actions: OnbActions {
        back: OnbGhostButton {
            objectName: "chooseBack"; label: "Back"; leadingIcon: "arrow_back"
            perform: cc.busy ? null : () => cc.back()
        }
        OnbLink {
            objectName: "chooseRefresh"
            label: "Company missing? Refresh list"
            color: cc.busy ? Onb.faint : Onb.primary
            perform: cc.busy ? null : () => cc.refresh()
        }
        OnbButton {
            objectName: "chooseSkipPrimary"
            visible: !cc.busy && cc.rows.length === 0
            label: "Skip for now"; trailingIcon: "arrow_forward"
            perform: () => cc.skip()
        }
        OnbGhostButton {
            objectName: "chooseSkip"
            visible: cc.busy || cc.rows.length > 0
            label: "Skip for now"; leadingIcon: "schedule"
            perform: cc.busy ? null : () => cc.skip()
        }
        OnbButton {
            objectName: "chooseContinue"
            visible: cc.busy || cc.rows.length > 0
            label: "Continue"; trailingIcon: "arrow_forward"
            busy: cc.busy
            perform: cc.canContinue ? () => cc.continueStep() : null
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 20
        OnbHeader {
            Layout.fillWidth: true
            eyebrow: "STEP 4 OF 5"
            title: "Pick the company to sync first."
            subtitle: "These are the companies Tally is serving on this PC. Each one syncs into its own set of records — add the rest whenever you like."
        }
        OnbCardFrame {
            objectName: "chooseTable"
            Layout.fillWidth: true
            Layout.fillHeight: true
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 42
                    spacing: 0
                    Item { Layout.preferredWidth: 44 }
                    Label { objectName: "chooseHeadCompany"; Layout.fillWidth: true; text: "COMPANY"; color: Onb.muted; font: Onb.text(11.5, Font.Bold, 1.1) }
                    Label { objectName: "chooseHeadGstin"; Layout.preferredWidth: 200; text: "GSTIN"; color: Onb.muted; font: Onb.text(11.5, Font.Bold, 1.1) }
                    Label { objectName: "chooseHeadLocation"; Layout.preferredWidth: 190; text: "LOCATION"; color: Onb.muted; font: Onb.text(11.5, Font.Bold, 1.1) }
                    Item { Layout.preferredWidth: 90 }
                }
                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Onb.divider }
                ColumnLayout {
                    objectName: "chooseAsking"
                    visible: cc.busy && cc.rows.length === 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    // Fills the width too: a layout grows no wider than a child lets it, and would
                    // otherwise stay as wide as its row, at the table's left edge.
                    Item { Layout.fillWidth: true; Layout.fillHeight: true }
                    Row {
                        Layout.alignment: Qt.AlignHCenter
                        spacing: 10
                        BusyIndicator {
                            anchors.verticalCenter: parent.verticalCenter
                            running: parent.visible
                            width: 22
                            height: 22
                            padding: 0
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Asking Tally which companies are open…"
                            color: Onb.muted
                            font: Onb.text(13.5)
                        }
                    }
                    Item { Layout.fillHeight: true }
                }
                ColumnLayout {
                    objectName: "chooseEmpty"
                    visible: !cc.busy && cc.rows.length === 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 8
                    Item { Layout.fillHeight: true }
                    MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "inbox"; size: 34; color: Onb.faint }
                    Label { Layout.alignment: Qt.AlignHCenter; text: "No companies came back from Tally"; color: Onb.ink; font: Onb.text(15.5, Font.Bold) }
                    Label {
                        objectName: "chooseEmptyDetail"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: 520
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: cc.error !== "" ? cc.error : "Open a company in Tally Prime, then refresh this list."
                        color: Onb.muted
                        font: Onb.text(13.5)
                    }
                    Item { Layout.fillHeight: true }
                }
                Rectangle {
                    objectName: "chooseErrorStrip"
                    visible: cc.rows.length > 0 && cc.error !== ""
                    Layout.fillWidth: true
                    implicitHeight: visible ? stripText.implicitHeight + 18 : 0
                    color: Onb.amberSoft
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        spacing: 8
                        MaterialIcon { name: "warning"; size: 16; color: AppColors.current.setupWarningInk }
                        Label {
                            id: stripText
                            objectName: "chooseErrorText"
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                            text: cc.error
                            color: AppColors.current.setupWarningInk
                            font: Onb.text(13, Font.Medium)
                        }
                    }
                }
                ListView {
                    objectName: "chooseRows"
                    visible: cc.rows.length > 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: cc.rows
                    delegate: ItemDelegate {
                        id: companyRow
                        required property var modelData
                        required property int index
                        objectName: "companyRow_" + index
                        width: ListView.view.width
                        height: 56
                        // The row's cells start where the headings above them do.
                        leftPadding: 0
                        rightPadding: 0
                        enabled: !cc.busy
                        onClicked: cc.select(index)
                        background: Rectangle {
                            color: companyRow.modelData.highlighted ? Onb.greenSoft : "transparent"
                            Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: Onb.divider }
                        }
                        contentItem: RowLayout {
                            spacing: 0
                            Item {
                                Layout.preferredWidth: 44
                                Layout.fillHeight: true
                                Rectangle {
                                    anchors.centerIn: parent
                                    width: 20; height: 20; radius: 10
                                    color: companyRow.modelData.highlighted ? AppColors.current.setupDone : "white"
                                    border.width: companyRow.modelData.highlighted ? 0 : 1.5
                                    border.color: AppColors.current.setupBorderStrong
                                    MaterialIcon { anchors.centerIn: parent; visible: companyRow.modelData.highlighted; name: "check"; size: 14; color: "white" }
                                }
                            }
                            Label {
                                objectName: "companyName_" + companyRow.index
                                Layout.fillWidth: true
                                text: companyRow.modelData.name
                                elide: Text.ElideRight
                                color: companyRow.modelData.highlighted ? AppColors.current.setupPositiveInk : Onb.ink
                                font: Onb.text(14.5, Font.DemiBold)
                            }
                            Label { objectName: "companyGstin_" + companyRow.index; Layout.preferredWidth: 200; text: companyRow.modelData.gstin; elide: Text.ElideRight; color: Onb.body; font: Onb.text(13) }
                            Label { objectName: "companyLocation_" + companyRow.index; Layout.preferredWidth: 190; text: companyRow.modelData.location; elide: Text.ElideRight; color: Onb.body; font: Onb.text(13) }
                            Item {
                                Layout.preferredWidth: 90
                                Layout.fillHeight: true
                                Rectangle {
                                    visible: companyRow.modelData.highlighted
                                    anchors.centerIn: parent
                                    implicitWidth: active.implicitWidth + 14
                                    implicitHeight: 22
                                    radius: 6
                                    color: AppColors.current.setupDone
                                    Label { id: active; anchors.centerIn: parent; text: "ACTIVE"; color: "white"; font: Onb.text(11, Font.Bold, 0.8) }
                                }
                            }
                        }
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: infoText.implicitHeight + 22
            radius: 12
            color: Onb.primarySoft
            RowLayout {
                anchors.fill: parent
                anchors.margins: 11
                spacing: 8
                MaterialIcon { Layout.alignment: Qt.AlignTop; name: "info"; size: 17; color: Onb.primary }
                Label {
                    id: infoText
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: "The sync starts as soon as you continue and carries on in the background while you finish setup. It pulls the whole company the first time, then only what changed in Tally since the last run."
                    color: AppColors.current.setupInfoInk
                    font: Onb.text(12.5)
                }
            }
        }
    }
}
