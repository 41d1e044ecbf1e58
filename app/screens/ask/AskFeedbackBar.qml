import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "Was this right?" with two thumbs; a thumbs down first asks why (showAskReasonSheet). Keeps no
// verdict: the caller passes it back in `verdictState` ("", "helpful" or "inaccurate").
RowLayout {
    id: root
    property string verdictState
    signal verdict(string note, string reason, string verdict)
    spacing: 4

    // The current verdict's thumb filled and in link blue, the other outlined and faded; both
    // outlined and dark while none is given.
    function thumbIcon(verdict: string, filled: string): string {
        return root.verdictState === verdict ? filled : filled + "_off_alt"
    }
    // The current verdict's thumb in link blue, the other faded; both dark while none is given.
    function thumbColor(verdict: string): color {
        if (root.verdictState === verdict)
            return Material.theme === Material.Dark ? AppColors.accent : AppColors.current.brand
        return root.verdictState === "" ? AppColors.textPrimary : Qt.alpha(AppColors.textSecondary, 0.5)
    }

    AskFeedbackBarState {
        id: bar
        onVerdict: (note, reason, verdict) => root.verdict(note, reason, verdict)
    }

    Label {
        visible: root.verdictState === ""
        text: "Was this right?"
        elide: Text.ElideRight
        color: AppColors.textSecondary
        font.pixelSize: 12
    }
    ToolButton {
        objectName: "feedbackUp"
        enabled: root.verdictState === "" && !bar.asking
        contentItem: MaterialIcon {
            objectName: "feedbackUpIcon"
            name: root.thumbIcon("helpful", "thumb_up")
            size: 18
            color: root.thumbColor("helpful")
        }
        ToolTip.visible: hovered
        ToolTip.text: "Good answer"
        onClicked: bar.up()
    }
    ToolButton {
        objectName: "feedbackDown"
        enabled: root.verdictState === "" && !bar.asking
        contentItem: MaterialIcon {
            objectName: "feedbackDownIcon"
            name: root.thumbIcon("inaccurate", "thumb_down")
            size: 18
            color: root.thumbColor("inaccurate")
        }
        ToolTip.visible: hovered
        ToolTip.text: "Something off"
        onClicked: bar.down()
    }
    Label {
        visible: root.verdictState !== ""
        text: root.verdictState === "helpful" ? "Thanks" : "Noted — flagged for review"
        color: AppColors.textSecondary
        font.pixelSize: 12
    }
}
