pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// One chat message: the user's words on the right in the accent colour; an answer, a clarification
// or an error as a card across the width.
Item {
    id: root
    required property int index
    required property string role
    required property string text
    required property var view
    required property var assumptions
    required property var related
    required property var options
    required property AskZuvoScreenState chat
    readonly property bool mine: role === "user"
    implicitHeight: mine ? userBubble.height : card.height

    ToolButton {
        objectName: "askZuvoCopy"
        visible: root.mine
        anchors.right: userBubble.left
        anchors.verticalCenter: userBubble.verticalCenter
        implicitWidth: 30; implicitHeight: 30
        contentItem: MaterialIcon { name: "content_copy"; size: 15; color: AppColors.textSecondary }
        ToolTip.visible: hovered
        ToolTip.text: "Copy"
        onClicked: root.chat.copy(root.index)
    }
    Rectangle {
        id: userBubble
        visible: root.mine
        anchors.right: parent.right
        width: Math.min(root.width * 0.8, userText.implicitWidth + 28)
        height: userText.implicitHeight + 20
        radius: 14
        color: AppColors.accent
        Text {
            id: userText
            anchors.fill: parent
            anchors.margins: 10
            anchors.leftMargin: 14
            text: root.text
            wrapMode: Text.Wrap
            // The dark theme's accent is light: dark text keeps the words readable on it.
            color: AppColors.current.answerBubble
            font.pixelSize: 14
        }
    }

    Rectangle {
        id: card
        visible: !root.mine
        width: root.width
        height: body.implicitHeight + 28
        radius: 12
        color: AppColors.surface
        border.color: AppColors.divider
        ToolButton {
            id: exportButton
            objectName: "askZuvoExport"
            visible: root.role === "answer"
            anchors { right: cardCopy.left; top: parent.top; topMargin: 4 }
            implicitWidth: 30; implicitHeight: 30
            z: 1
            contentItem: MaterialIcon { name: "file_download"; size: 16; color: AppColors.textSecondary }
            ToolTip.visible: hovered
            ToolTip.text: "Export"
            onClicked: exportMenu.open()
            Menu {
                id: exportMenu
                // Drops from the button's right edge and stays inside the window: the button sits
                // at the card's right-hand corner.
                x: exportButton.width - width
                y: exportButton.height
                margins: 8
                width: 160
                MenuItem { text: "Excel (.xlsx)"; onTriggered: root.chat.exportAnswer(root.index, "xlsx") }
                MenuItem { objectName: "askZuvoExportPdf"; text: "PDF (.pdf)"; onTriggered: root.chat.exportAnswer(root.index, "pdf") }
            }
        }
        ToolButton {
            id: cardCopy
            objectName: "askZuvoCopy"
            anchors { right: parent.right; top: parent.top; margins: 4 }
            implicitWidth: 30; implicitHeight: 30
            z: 1
            contentItem: MaterialIcon { name: "content_copy"; size: 15; color: AppColors.textSecondary }
            ToolTip.visible: hovered
            ToolTip.text: "Copy"
            onClicked: root.chat.copy(root.index)
        }
        ColumnLayout {
            id: body
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 14; rightMargin: 72 }
            spacing: 10
            RowLayout {
                visible: root.role === "error"
                Layout.fillWidth: true
                spacing: 8
                MaterialIcon { name: "error_outline"; size: 18; color: AppColors.dangerFg }
                Text { Layout.fillWidth: true; text: root.text; wrapMode: Text.Wrap; color: AppColors.dangerFg; font.pixelSize: 14 }
            }
            Text {
                visible: root.role === "clarification"
                Layout.fillWidth: true
                text: root.text
                wrapMode: Text.Wrap
                color: AppColors.textPrimary
                font.pixelSize: 14
            }
            AskZuvoAnswerView {
                visible: root.role === "answer"
                Layout.fillWidth: true
                view: root.view
            }
            Rectangle { visible: root.role === "answer" && root.assumptions.length > 0; Layout.fillWidth: true; height: 1; color: AppColors.divider }
            Text {
                visible: root.role === "answer" && root.assumptions.length > 0
                text: "Assumptions"
                font.pixelSize: 12; font.weight: Font.DemiBold
                color: AppColors.textSecondary
            }
            Repeater {
                model: root.role === "answer" ? root.assumptions : []
                delegate: Text {
                    required property string modelData
                    Layout.fillWidth: true
                    text: "• " + modelData
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: AppColors.textSecondary
                }
            }
            Rectangle { visible: root.role === "answer" && root.related.length > 0; Layout.fillWidth: true; height: 1; color: AppColors.divider }
            Text {
                visible: root.role === "answer" && root.related.length > 0
                text: "Related"
                font.pixelSize: 12; font.weight: Font.DemiBold
                color: AppColors.textSecondary
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: root.role === "answer" ? root.related : root.role === "clarification" ? root.options : []
                    delegate: Button {
                        id: chip
                        required property string modelData
                        required property int index
                        objectName: "askZuvoChip"
                        flat: true
                        text: modelData
                        font.pixelSize: 12
                        // The suggestion as written: no mnemonic eats its "&", no upper-casing.
                        font.capitalization: Font.MixedCase
                        contentItem: Label {
                            objectName: "askZuvoChipText"
                            text: chip.text
                            font: chip.font
                            color: AppColors.textPrimary
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                        }
                        onClicked: root.chat.chipTapped(root.index, root.role === "answer" ? "related" : "option", index)
                    }
                }
            }
        }
    }
}
