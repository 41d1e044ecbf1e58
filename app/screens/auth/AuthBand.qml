import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A rounded note strip: an accent icon and small text, coloured by its tone.
Rectangle {
    id: root
    property string icon
    property string text
    property int tone: AuthUi.Info
    readonly property bool darkPage: Material.theme === Material.Dark

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 20
    radius: 10
    color: { AppBrightness.dark; return AuthUi.bandBackground(root.tone) }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 10
        anchors.leftMargin: 12
        spacing: 10
        AuthIcon {
            name: root.icon
            color: AuthUi.accent
            size: 16
            Layout.alignment: Qt.AlignTop
        }
        Label {
            objectName: "authBandText"
            Layout.fillWidth: true
            text: root.text
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            color: { AppBrightness.dark; return AuthUi.bandText(root.tone, root.darkPage) }
        }
    }
}
