import QtQuick
import "../../onboarding_ui"

// The phone's secondary button: white with a light-grey border, full width and 54 high.
OnbGhostButton {
    fullWidth: true
    implicitHeight: 54
}
