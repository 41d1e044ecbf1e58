import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../../onboarding_ui"
import "../mobile_onboarding_ui"

// The phone's last step: the sample company closest to the user's business, its books' readiness
// on the server, and opening Zuvo on it (or with no data).
MobStepScaffold {
    id: root
    objectName: "mobCompanyTypeStep"
    required property MobileOnboardingFlowState flow
    readonly property alias stepState: st

    MobCompanyTypeStepState { id: st; flow: root.flow }

    topBar: Component {
        MobTopBar { title: "Company type"; back: st.busy ? null : () => st.back() }
    }

    RowLayout {
        spacing: 8
        OnbDemoChip {}
        Label { text: "Explore with sample data"; color: Onb.amber; font: Onb.text(13, Font.DemiBold) }
    }
    Label {
        Layout.fillWidth: true
        text: "Select your\ncompany type."
        lineHeight: 1.15
        color: Onb.ink
        font: Onb.text(27, Font.Bold)
    }
    Label {
        Layout.fillWidth: true
        text: "Pick the closest business and Zuvo opens on matching sample books — FY 2024-25 and FY 2025-26 — with audit issues planted for the modules to find. Your own company replaces them as soon as the connector syncs."
        wrapMode: Text.WordWrap
        lineHeight: Onb.bodyLineHeight
        color: Onb.body
        font: Onb.text(14.5)
    }

    Rectangle {
        objectName: "mobSeedingBanner"
        visible: st.bannerText !== ""
        Layout.fillWidth: true
        implicitHeight: bannerRow.implicitHeight + 24
        radius: 14
        color: Onb.amberSoft
        border.color: Onb.amberStroke
        RowLayout {
            id: bannerRow
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
            spacing: 10
            BusyIndicator {
                Layout.preferredWidth: 18; Layout.preferredHeight: 18
                padding: 0
                running: parent.parent.visible
                Material.accent: Onb.amber
            }
            Label {
                objectName: "mobSeedingText"
                Layout.fillWidth: true
                text: st.bannerText
                wrapMode: Text.WordWrap
                color: AppColors.current.setupWarningInk
                font: Onb.text(12.5)
            }
        }
    }

    MobCard {
        objectName: "mobCompanyTypes"
        Layout.fillWidth: true
        implicitHeight: typeColumn.implicitHeight
        ColumnLayout {
            id: typeColumn
            width: parent.width
            spacing: 0
            Repeater {
                model: st.rows
                delegate: AbstractButton {
                    id: typeRow
                    required property var modelData
                    required property int index
                    objectName: "mobCompanyType_" + modelData.key
                    Layout.fillWidth: true
                    implicitHeight: 54
                    leftPadding: 16; rightPadding: 16
                    enabled: modelData.ready && !st.busy
                    opacity: modelData.ready ? 1 : 0.45
                    focusPolicy: Qt.NoFocus
                    onClicked: st.select(modelData.key)
                    background: Rectangle {
                        radius: 18
                        color: typeRow.modelData.selected ? AppColors.current.setupAmberTint : "transparent"
                        Rectangle {
                            visible: typeRow.index > 0
                            anchors { left: parent.left; right: parent.right; top: parent.top }
                            height: 1
                            color: Onb.divider
                        }
                    }
                    contentItem: RowLayout {
                        spacing: 10
                        Label {
                            Layout.fillWidth: true
                            text: typeRow.modelData.label
                            elide: Text.ElideRight
                            color: Onb.ink
                            font: Onb.text(15, typeRow.modelData.selected ? Font.Bold : Font.DemiBold)
                        }
                        Rectangle {
                            visible: typeRow.modelData.selected
                            width: 22; height: 22; radius: 11
                            color: Onb.amber
                            MaterialIcon { anchors.centerIn: parent; name: "check"; size: 15; color: "white" }
                        }
                        MaterialIcon { visible: !typeRow.modelData.selected; name: "chevron_right"; size: 20; color: Onb.faint }
                    }
                }
            }
        }
    }
    AbstractButton {
        objectName: "mobCompanyTypesMore"
        visible: st.hiddenCount > 0
        Layout.fillWidth: true
        focusPolicy: Qt.NoFocus
        padding: 6
        onClicked: st.expand()
        contentItem: RowLayout {
            spacing: 8
            MaterialIcon { name: "list"; size: 18; color: Onb.primary }
            Label { Layout.fillWidth: true; text: st.hiddenCount + " more business types"; color: Onb.primary; font: Onb.text(14, Font.DemiBold) }
            MaterialIcon { name: "expand_more"; size: 20; color: Onb.primary }
        }
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: "Nothing here is a real client's data."
        color: Onb.muted
        font: Onb.text(12.5)
    }

    footer: [
        MobButton {
            objectName: "mobCompanyTypeOpen"
            label: st.buttonLabel
            fill: Onb.amber
            busy: st.spinning
            perform: st.canOpen ? () => st.openWithDemo() : null
        },
        OnbLink {
            objectName: "mobCompanyTypeSkip"
            Layout.alignment: Qt.AlignHCenter
            label: "Skip — open Zuvo with no data"
            color: Onb.muted
            perform: st.busy ? null : () => st.skip()
        }
    ]
}
