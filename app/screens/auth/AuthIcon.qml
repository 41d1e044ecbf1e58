import QtQuick
import QtQuick.Layouts
import Zuvo

// One of the kit's outline icons in a colour.
Image {
    id: root
    property string name
    property color color: AuthUi.muted
    property int size: 18
    Layout.preferredWidth: size
    Layout.preferredHeight: size
    width: size
    height: size
    sourceSize: Qt.size(size * 2, size * 2)
    source: AuthUi.icon(root.name, root.color)
}
