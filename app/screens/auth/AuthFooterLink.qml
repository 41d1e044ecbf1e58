import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One centred line under the card: a prompt and a link.
RowLayout {
    id: root
    property string prompt
    property string linkText
    // A function, or null.
    property var action: null
    readonly property alias link: link

    Layout.alignment: Qt.AlignHCenter
    spacing: 6
    Label {
        text: root.prompt
        color: AppColors.textSecondary
        font.pixelSize: 13
    }
    AuthTextLink {
        id: link
        objectName: root.objectName + "Link"
        text: root.linkText
        action: root.action
        fontSize: 13
    }
}
