import QtQuick
import "../../onboarding_ui"

// A phone card: white by default, rounded, a thin light-grey border and no shadow.
Rectangle {
    property real cornerRadius: 18
    radius: cornerRadius
    color: "white"
    border.color: Onb.stroke
    border.width: 1
}
