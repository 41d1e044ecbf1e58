import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../onboarding_ui"

// The business type closest to the company being set up.
OnbPage {
    id: root
    objectName: "startWithStep"
    required property OnboardingFlowState flow
    readonly property alias stepState: sw
    fillHeight: true

    StartWithStepState { id: sw; flow: root.flow }

    actions: OnbActions {
        back: OnbGhostButton {
            objectName: "startWithBack"; label: "Back"; leadingIcon: "arrow_back"
            perform: sw.saving ? null : () => sw.back()
        }
        OnbButton {
            objectName: "startWithContinue"
            label: "Continue"; trailingIcon: "arrow_forward"
            busy: sw.saving
            perform: sw.canContinue ? () => sw.continueStep() : null
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 20
        OnbHeader {
            Layout.fillWidth: true
            eyebrow: "STEP 5 OF 5"
            title: "Select your company type"
            subtitle: "Pick the closest match. Zuvo uses this to decide which checks and reports lead for these books. You can change it later in Settings."
        }
        OnbCardFrame {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ListView {
                objectName: "startWithList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: sw.types
                delegate: ItemDelegate {
                    id: typeRow
                    required property var modelData
                    required property int index
                    readonly property bool chosen: modelData.id === sw.selectedId
                    objectName: "typeRow_" + modelData.id
                    width: ListView.view.width
                    height: 52
                    enabled: !sw.saving
                    onClicked: sw.select(modelData.id)
                    background: Rectangle {
                        color: typeRow.chosen ? Onb.primarySoft : "transparent"
                        Behavior on color { ColorAnimation { duration: 200 } }
                        Rectangle {
                            visible: typeRow.index > 0
                            anchors { left: parent.left; right: parent.right; top: parent.top }
                            height: 1; color: Onb.divider
                        }
                    }
                    contentItem: RowLayout {
                        spacing: 14
                        Rectangle {
                            width: 22; height: 22; radius: 11
                            color: typeRow.chosen ? Onb.primary : "white"
                            border.width: typeRow.chosen ? 0 : 1.5
                            border.color: AppColors.current.setupBorderStrong
                            MaterialIcon { anchors.centerIn: parent; visible: typeRow.chosen; name: "check"; size: 15; color: "white" }
                        }
                        Label {
                            Layout.fillWidth: true
                            text: typeRow.modelData.label
                            elide: Text.ElideRight
                            color: typeRow.chosen ? AppColors.current.setupInfoInk : Onb.ink
                            font: Onb.text(14.5, typeRow.chosen ? Font.DemiBold : Font.Medium)
                        }
                    }
                }
            }
        }
    }
}
