import QtQuick
import "../../onboarding_ui"

// The phone's primary button: the desktop kit's, full width and 56 high.
OnbButton {
    fullWidth: true
    implicitHeight: 56
}
