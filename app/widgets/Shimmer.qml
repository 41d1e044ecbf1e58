import QtQuick
import Zuvo

// A pulsing light band over placeholder shapes while data loads: the child is built once and the
// band's gradient moves over it every frame of the 1.5 s cycle.
Item {
    id: root
    objectName: "shimmer"
    default property alias content: holder.data
    property int period: 1500
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    readonly property bool dark: AppBrightness.dark

    ShimmerState { id: pulse; objectName: "shimmerState"; period: root.period }

    Item { id: holder; anchors.fill: parent }

    Item {
        anchors.fill: parent
        clip: true
        // Alignment units: -1 and 1 are the child's edges.
        readonly property real b: pulse.bandBegin(pulse.value)
        readonly property real e: pulse.bandEnd(pulse.value)
        Rectangle {
            x: (parent.b + 1) / 2 * root.width
            width: (parent.e - parent.b) / 2 * root.width
            height: root.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.25; color: pulse.baseColor(root.dark) }
                GradientStop { position: 0.5; color: pulse.highlightColor(root.dark) }
                GradientStop { position: 0.75; color: pulse.baseColor(root.dark) }
            }
        }
    }
}
