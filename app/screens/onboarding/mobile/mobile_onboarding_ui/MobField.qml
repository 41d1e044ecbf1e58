import QtQuick
import "../../onboarding_ui"

// The phone's labelled text input: the desktop kit's field, white, with a slightly smaller label.
OnbField {
    fill: "white"
    labelSize: 12.5
}
