import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A full-width box in one of three tones: its icon, the message and an optional link at the end.
Rectangle {
    id: root
    objectName: "onbNotice"
    property string message
    property int tone: OnbTone.error
    property Component link: null
    readonly property color textColor: Onb.toneText(tone)

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 22
    radius: 12
    color: Onb.toneFill(tone)
    border.color: Onb.toneBorder(tone)
    border.width: 1

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 10
        MaterialIcon {
            objectName: "onbNoticeIcon"
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            name: Onb.toneIcon(root.tone)
            size: 18
            color: root.textColor
        }
        Label {
            objectName: "onbNoticeText"
            Layout.fillWidth: true
            text: root.message
            color: root.textColor
            font: Onb.text(13.5, Font.Medium)
            wrapMode: Text.WordWrap
        }
        Loader {
            active: root.link !== null
            sourceComponent: root.link
        }
    }
}
