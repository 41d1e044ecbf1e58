import QtQuick
import Zuvo

// A plain grey placeholder bar; the placeholder around it supplies any shimmer.
Rectangle {
    property real radiusValue: 6
    radius: radiusValue
    color: AppColors.current.divider
    opacity: 0.55
}
