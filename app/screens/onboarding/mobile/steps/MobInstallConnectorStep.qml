import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../../onboarding_ui"
import "../mobile_onboarding_ui"

// How the books reach the phone: five steps for setting up the Windows connector, its download
// link with Copy, and Share, which sends the whole instructions.
MobStepScaffold {
    id: root
    objectName: "mobInstallConnectorStep"
    required property MobileOnboardingFlowState flow
    readonly property alias stepState: st

    MobInstallConnectorStepState { id: st; flow: root.flow }

    topBar: Component {
        MobTopBar { title: "Windows connector"; back: () => st.back() }
    }

    Rectangle {
        width: 56; height: 56; radius: 16
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: AppColors.current.setupPrimaryDark }
            GradientStop { position: 1; color: AppColors.current.setupPrimaryLight }
        }
        MaterialIcon { anchors.centerIn: parent; name: "desktop_windows"; size: 28; color: "white" }
    }
    Label {
        objectName: "mobConnectorTitle"
        Layout.fillWidth: true
        text: st.title
        lineHeight: 1.15
        color: Onb.ink
        font: Onb.text(27, Font.Bold)
    }
    Label {
        Layout.fillWidth: true
        text: st.text
        wrapMode: Text.WordWrap
        lineHeight: Onb.bodyLineHeight
        color: Onb.body
        font: Onb.text(14.5)
    }

    MobCard {
        objectName: "mobConnectorSteps"
        Layout.fillWidth: true
        implicitHeight: stepsColumn.implicitHeight
        ColumnLayout {
            id: stepsColumn
            width: parent.width
            spacing: 0
            Repeater {
                model: st.steps
                delegate: Item {
                    id: stepRow
                    required property var modelData
                    required property int index
                    objectName: "mobConnectorStep_" + index
                    Layout.fillWidth: true
                    implicitHeight: stepLine.implicitHeight + 28
                    Rectangle {
                        visible: stepRow.index > 0
                        anchors { left: parent.left; right: parent.right; top: parent.top }
                        height: 1
                        color: Onb.divider
                    }
                    RowLayout {
                        id: stepLine
                        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 14 }
                        spacing: 12
                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            width: 26; height: 26; radius: 13
                            color: Onb.primarySoft
                            Label { anchors.centerIn: parent; text: stepRow.index + 1; color: Onb.primary; font: Onb.text(13, Font.Bold) }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 3
                            Label { Layout.fillWidth: true; text: stepRow.modelData.title; wrapMode: Text.WordWrap; color: Onb.ink; font: Onb.text(14.5, Font.Bold) }
                            Label { Layout.fillWidth: true; text: stepRow.modelData.text; wrapMode: Text.WordWrap; lineHeight: 1.35; color: Onb.muted; font: Onb.text(13) }
                        }
                    }
                }
            }
        }
    }

    MobCard {
        objectName: "mobConnectorLink"
        Layout.fillWidth: true
        color: AppColors.current.setupFill
        implicitHeight: linkColumn.implicitHeight + 28
        ColumnLayout {
            id: linkColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 14 }
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                MaterialIcon { name: "file_download"; size: 17; color: Onb.muted }
                Label { Layout.fillWidth: true; text: "DOWNLOAD LINK  ·  WINDOWS"; color: Onb.muted; font: Onb.text(11.5, Font.Bold, 1.1) }
                AbstractButton {
                    id: copy
                    objectName: "mobConnectorCopy"
                    enabled: st.linkConfigured
                    focusPolicy: Qt.NoFocus
                    onClicked: st.copyLink()
                    contentItem: RowLayout {
                        spacing: 4
                        MaterialIcon { name: "content_copy"; size: 15; color: copy.enabled ? Onb.primary : Onb.disabledText }
                        Label { text: "Copy"; color: copy.enabled ? Onb.primary : Onb.disabledText; font: Onb.text(13, Font.DemiBold) }
                    }
                }
            }
            TextEdit {
                objectName: "mobConnectorUrl"
                Layout.fillWidth: true
                text: st.linkText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.WrapAnywhere
                color: st.linkConfigured ? Onb.ink : Onb.muted
                font: Onb.text(13.5, st.linkConfigured ? Font.Medium : Font.Normal)
            }
        }
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: "Sharing sends to WhatsApp, email or anything else on this phone."
        color: Onb.muted
        font: Onb.text(12.5)
    }

    footer: [
        MobButton {
            objectName: "mobConnectorShare"
            label: st.shareLabel
            trailingIcon: "share"
            perform: st.linkConfigured ? () => st.share() : null
        },
        MobOutlineButton {
            objectName: "mobConnectorContinue"
            label: "Continue"
            perform: () => st.continueStep()
        }
    ]
}
