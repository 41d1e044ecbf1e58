import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "Was this right?" with two thumbs; a thumbs down first asks why. Keeps no state: the caller
// passes the verdict back in `verdictState` ("", "helpful" or "inaccurate").
RowLayout {
    id: root
    property string verdictState
    signal verdict(string note, string reason, string verdict)
    spacing: 4

    Label {
        visible: root.verdictState === ""
        text: "Was this right?"
        color: AppColors.textSecondary
        font.pixelSize: 12
    }
    ToolButton {
        objectName: "feedbackUp"
        enabled: root.verdictState === ""
        contentItem: MaterialIcon {
            name: "thumb_up"
            size: 18
            color: root.verdictState === "helpful" ? AppColors.accent : AppColors.textSecondary
        }
        ToolTip.visible: hovered
        ToolTip.text: "Good answer"
        onClicked: root.verdict("", "", "helpful")
    }
    ToolButton {
        objectName: "feedbackDown"
        enabled: root.verdictState === ""
        contentItem: MaterialIcon {
            name: "thumb_down"
            size: 18
            color: root.verdictState === "inaccurate" ? AppColors.dangerFg : AppColors.textSecondary
        }
        ToolTip.visible: hovered
        ToolTip.text: "Something off"
        onClicked: reasons.open()
    }
    Label {
        visible: root.verdictState !== ""
        text: root.verdictState === "helpful" ? "Thanks" : "Noted — flagged for review"
        color: AppColors.textSecondary
        font.pixelSize: 12
    }
    AskReasonSheet {
        id: reasons
        onChosen: (reason, note) => root.verdict(note, reason, "inaccurate")
    }
}
