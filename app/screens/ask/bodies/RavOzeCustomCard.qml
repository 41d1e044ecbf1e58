import QtQuick
import Zuvo

// The one card frame of the bespoke bodies: full width, white, a light border, rounded corners.
RavOzeCardFrame {
    objectName: "customCard"
    width: parent ? parent.width : implicitWidth
}
