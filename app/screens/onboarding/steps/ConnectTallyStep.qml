import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../onboarding_ui"

// Gets Tally ready to be read: four live checks, the automatic set-up and the manual steps.
OnbPage {
    id: root
    objectName: "connectTallyStep"
    required property OnboardingFlowState flow
    readonly property alias stepState: ct
    fillHeight: true

    ConnectTallyStepState { id: ct; flow: root.flow }

    actions: OnbActions {
        back: OnbGhostButton { objectName: "connectBack"; label: "Back"; leadingIcon: "arrow_back"; perform: () => ct.back() }
        OnbLink {
            objectName: "connectSkip"
            visible: !ct.allReady
            label: "No Tally on this PC? Carry on without it"
            color: Onb.muted
            perform: () => ct.skipWithoutTally()
        }
        OnbLink {
            objectName: "connectRecheck"
            visible: !ct.allReady
            label: "Run the checks again"
            perform: () => ct.runChecksAgain()
        }
        OnbButton {
            objectName: "connectContinue"
            label: "Continue"; trailingIcon: "arrow_forward"
            perform: ct.canContinue ? () => ct.continueStep() : null
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 22
        OnbHeader {
            Layout.fillWidth: true
            eyebrow: "STEP 3 OF 5"
            title: "Connect to Tally Prime."
            subtitle: "Zuvo reads your books straight from Tally on this PC — nothing to install inside Tally."
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 20
            ColumnLayout {
                Layout.preferredWidth: ct.allReady ? 620 : 520
                Layout.maximumWidth: Layout.preferredWidth
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignTop
                spacing: 14
                OnbCardFrame {
                    objectName: "connectStatusCard"
                    Layout.fillWidth: true
                    implicitHeight: status.implicitHeight + 36
                    ColumnLayout {
                        id: status
                        anchors.fill: parent
                        anchors.margins: 18
                        spacing: 0
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.bottomMargin: 12
                            ColumnLayout {
                                spacing: 2
                                Label { text: "Checking this PC"; color: Onb.ink; font: Onb.text(16, Font.Bold) }
                                Label { text: "Re-runs every 3 seconds"; color: Onb.muted; font: Onb.text(12.5) }
                            }
                            Item { Layout.fillWidth: true }
                            Rectangle {
                                objectName: "connectPill"
                                implicitWidth: pillRow.implicitWidth + 22
                                implicitHeight: 30
                                radius: 15
                                color: ct.allReady ? Onb.greenSoft : Onb.amberSoft
                                RowLayout {
                                    id: pillRow
                                    anchors.centerIn: parent
                                    spacing: 6
                                    MaterialIcon { visible: ct.allReady; name: "check"; size: 16; color: Onb.green }
                                    BusyIndicator {
                                        visible: !ct.allReady; running: visible
                                        Layout.preferredWidth: 16; Layout.preferredHeight: 16; padding: 0
                                        Material.accent: Onb.amber
                                    }
                                    Label {
                                        objectName: "connectPillText"
                                        text: ct.pillText
                                        color: ct.allReady ? Onb.green : AppColors.current.setupWarningInk
                                        font: Onb.text(13, Font.Bold)
                                    }
                                }
                            }
                        }
                        Repeater {
                            model: ct.checks
                            delegate: ColumnLayout {
                                id: checkRow
                                required property var modelData
                                required property int index
                                objectName: "connectCheck_" + index
                                Layout.fillWidth: true
                                spacing: 0
                                Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Onb.divider }
                                RowLayout {
                                    Layout.fillWidth: true
                                    Layout.topMargin: 12
                                    Layout.bottomMargin: 12
                                    spacing: 12
                                    Rectangle {
                                        width: 28; height: 28; radius: 14
                                        color: checkRow.modelData.ok ? Onb.greenSoft : Onb.primarySoft
                                        MaterialIcon { anchors.centerIn: parent; visible: checkRow.modelData.ok; name: "check"; size: 16; color: Onb.green }
                                        BusyIndicator {
                                            anchors.centerIn: parent
                                            visible: !checkRow.modelData.ok; running: visible
                                            width: 16; height: 16; padding: 0
                                            Material.accent: Onb.primary
                                        }
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 2
                                        Label { objectName: "connectCheckTitle_" + checkRow.index; text: checkRow.modelData.title; color: Onb.ink; font: Onb.text(14.5, Font.DemiBold) }
                                        Label {
                                            objectName: "connectCheckDetail_" + checkRow.index
                                            Layout.fillWidth: true
                                            text: checkRow.modelData.detail
                                            elide: Text.ElideRight
                                            color: Onb.muted
                                            font: Onb.text(12.5)
                                        }
                                    }
                                    Rectangle {
                                        implicitWidth: badge.implicitWidth + 16
                                        implicitHeight: 22
                                        radius: 6
                                        color: checkRow.modelData.ok ? Onb.greenSoft : Onb.primarySoft
                                        Label {
                                            id: badge
                                            objectName: "connectCheckBadge_" + checkRow.index
                                            anchors.centerIn: parent
                                            text: checkRow.modelData.ok ? "OK" : "Checking"
                                            color: checkRow.modelData.ok ? Onb.green : Onb.primary
                                            font: Onb.text(11.5, Font.Bold)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                OnbNotice {
                    objectName: "connectAllSet"
                    visible: ct.allReady
                    tone: OnbTone.success
                    message: "Tally is set up on this PC — nothing to configure. Carry on and pick the company to sync."
                }
                Item { Layout.fillHeight: true }
            }
            Flickable {
                objectName: "connectSetupColumn"
                visible: !ct.allReady
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentHeight: setup.implicitHeight
                clip: true
                ColumnLayout {
                    id: setup
                    width: parent.width
                    spacing: 14
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: bot.implicitHeight + 36
                        radius: Onb.cardRadius
                        color: AppColors.current.setupInfoFill
                        border.color: AppColors.current.setupInfoBorder
                        ColumnLayout {
                            id: bot
                            anchors.fill: parent
                            anchors.margins: 18
                            spacing: 10
                            RowLayout {
                                spacing: 10
                                OnbIconChip { icon: "auto_awesome"; size: 34; cornerRadius: 10; iconSize: 17; background: "white" }
                                Label { text: "Let Zuvo set it up"; color: Onb.ink; font: Onb.text(15.5, Font.Bold) }
                            }
                            Label {
                                Layout.fillWidth: true
                                wrapMode: Text.WordWrap
                                text: "Zuvo can open Settings → Connectivity in Tally and switch on Acts as: Both, ODBC: Yes, Port: 9000 for you. Tally restarts once — about 20 seconds."
                                color: Onb.body
                                font: Onb.text(13)
                                lineHeight: 1.3
                            }
                            OnbButton {
                                objectName: "connectBot"
                                fullWidth: true
                                label: ct.setupRunning ? "Configuring Tally…" : "Configure Tally for me"
                                trailingIcon: "auto_fix_high"
                                busy: ct.setupRunning
                                perform: () => ct.runBot()
                            }
                            OnbNotice {
                                objectName: "connectBotMessage"
                                visible: ct.setupMessage !== ""
                                message: ct.setupMessage
                                tone: ct.setupWarning ? OnbTone.warning : OnbTone.success
                            }
                        }
                    }
                    OnbCardFrame {
                        Layout.fillWidth: true
                        implicitHeight: manual.implicitHeight + 36
                        shadow: false
                        ColumnLayout {
                            id: manual
                            anchors.fill: parent
                            anchors.margins: 18
                            spacing: 10
                            Label { text: "OR DO IT YOURSELF"; color: Onb.muted; font: Onb.text(11.5, Font.Bold, 1.2) }
                            RowLayout {
                                spacing: 6
                                MaterialIcon { name: "search"; size: 15; color: Onb.faint }
                                Label { text: "Tap a picture to see it full size."; color: Onb.muted; font: Onb.text(12.5) }
                            }
                            Repeater {
                                model: ct.manualSteps
                                delegate: ColumnLayout {
                                    id: stepItem
                                    required property var modelData
                                    required property int index
                                    Layout.fillWidth: true
                                    spacing: 6
                                    RowLayout {
                                        spacing: 10
                                        Rectangle {
                                            width: 22; height: 22; radius: 11; color: AppColors.current.setupFill
                                            Label { anchors.centerIn: parent; text: stepItem.modelData.number; color: Onb.body; font: Onb.text(11.5, Font.Bold) }
                                        }
                                        Label { text: stepItem.modelData.text; color: Onb.ink; font: Onb.text(13.5, Font.DemiBold) }
                                    }
                                    Rectangle {
                                        objectName: "connectShot_" + stepItem.index
                                        Layout.fillWidth: true
                                        Layout.leftMargin: 32
                                        implicitHeight: 96
                                        radius: 10
                                        clip: true
                                        color: AppColors.current.setupFill
                                        border.color: Onb.stroke
                                        Image {
                                            id: shot
                                            anchors.fill: parent
                                            source: stepItem.modelData.source
                                            fillMode: Image.PreserveAspectCrop
                                            verticalAlignment: Image.AlignTop
                                            asynchronous: false
                                        }
                                        Label {
                                            objectName: "connectShotMissing_" + stepItem.index
                                            anchors.centerIn: parent
                                            visible: shot.status !== Image.Ready
                                            text: "Screenshot " + stepItem.modelData.number
                                            color: Onb.faint
                                            font: Onb.text(13, Font.DemiBold)
                                        }
                                        MouseArea {
                                            anchors.fill: parent
                                            cursorShape: Qt.PointingHandCursor
                                            onClicked: shotDialog.show(stepItem.index)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
            Item { visible: ct.allReady; Layout.fillWidth: true }
        }
    }

    Popup {
        id: shotDialog
        objectName: "connectShotDialog"
        font.capitalization: Font.MixedCase
        parent: Overlay.overlay
        x: 40
        y: 40
        width: parent ? parent.width - 80 : 800
        height: parent ? parent.height - 80 : 600
        modal: true
        padding: 20
        property int index: 0
        readonly property var step: ct.manualSteps[index]
        function show(i) { index = i; open() }
        background: Rectangle { radius: 18; color: "white" }
        contentItem: ColumnLayout {
            spacing: 14
            RowLayout {
                spacing: 10
                Rectangle {
                    width: 26; height: 26; radius: 13; color: Onb.primarySoft
                    Label { anchors.centerIn: parent; text: shotDialog.step.number; color: Onb.primary; font: Onb.text(12, Font.Bold) }
                }
                Label { Layout.fillWidth: true; text: shotDialog.step.text; color: Onb.ink; font: Onb.text(16, Font.Bold) }
                RoundButton {
                    objectName: "connectShotClose"
                    flat: true
                    onClicked: shotDialog.close()
                    contentItem: MaterialIcon { name: "close"; size: 18; color: Onb.muted }
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Image {
                    id: full
                    anchors.fill: parent
                    source: shotDialog.visible ? shotDialog.step.source : ""
                    fillMode: Image.PreserveAspectFit
                }
                Rectangle {
                    visible: full.status !== Image.Ready
                    anchors.left: parent.left
                    anchors.right: parent.right
                    height: 200
                    radius: 12
                    color: AppColors.current.setupFill
                    Label {
                        objectName: "connectShotDialogMissing"
                        anchors.centerIn: parent
                        width: parent.width - 40
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: "Add " + shotDialog.step.asset + " to show this step."
                        color: Onb.muted
                        font: Onb.text(13.5)
                    }
                }
            }
        }
    }
}
