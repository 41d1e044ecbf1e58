pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A question that belongs to another family: move to a new chat there, or carry on here. A fresh
// chat (nothing answered yet) has nothing to carry on with: the card names the family and opens it.
Rectangle {
    id: root
    required property AskTabPanelState panel
    property int row: -1
    property string text
    property bool resolved
    property string subject
    property string target
    property bool targetHasAdapter
    property bool fresh

    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: AppColors.infoBg
    border.color: AppColors.infoFg

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            MaterialIcon { name: "call_split"; size: 18; color: AppColors.infoFg; Layout.alignment: Qt.AlignTop }
            Label {
                objectName: "askDriftHeadline_" + root.row
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
                text: root.fresh ? "That question is about " + root.target + ", which " + root.subject + " does not answer."
                                 : "This chat has been about " + root.subject + " — that question is about " + root.target + "."
            }
        }
        Label {
            visible: root.text !== ""
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: root.text
            color: AppColors.textSecondary
        }
        Label {
            visible: !root.resolved && !root.fresh
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "Staying keeps you on " + root.subject + ", which cannot answer that one. Either way, what this chat has remembered so far is dropped."
            color: AppColors.textPrimary
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            AskChip {
                objectName: "askDriftNew_" + root.row
                text: (root.fresh ? "Open " : "Start a new chat on ") + root.target
                iconName: "add_comment"
                inert: root.resolved
                enabled: !root.resolved
                onClicked: root.panel.rowActions.driftNewChat(root.row)
            }
            AskChip {
                objectName: "askDriftContinue_" + root.row
                visible: !root.fresh
                text: "Continue here"
                inert: root.resolved
                enabled: !root.resolved
                onClicked: root.panel.rowActions.driftContinue(root.row)
            }
        }
        Label {
            visible: !root.targetHasAdapter
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: root.target + " opens on its ready questions — it does not take questions in your own words yet."
            color: AppColors.textSecondary
            font.pixelSize: 12
        }
    }
}
