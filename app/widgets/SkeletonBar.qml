import QtQuick
import Zuvo

// A plain grey placeholder bar; the placeholder around it supplies any shimmer.
Rectangle {
    property real radiusValue: 6
    radius: radiusValue
    color: AppBrightness.dark ? "#2C2C3A" : "#E5E7EB"
    opacity: 0.55
}
