import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts

// A step's head: the eyebrow in small letter-spaced type, the title, the subtitle.
ColumnLayout {
    id: root
    property string eyebrow
    property string title
    property string subtitle
    property color accent: Onb.primary
    spacing: 8
    Label {
        objectName: "onbEyebrow"
        text: root.eyebrow
        color: root.accent
        font: Onb.text(12, Font.Bold, 1.4)
    }
    Label {
        objectName: "onbTitle"
        Layout.fillWidth: true
        text: root.title
        color: Onb.ink
        font: Onb.title
        wrapMode: Text.WordWrap
    }
    Label {
        objectName: "onbSubtitle"
        Layout.fillWidth: true
        visible: text !== ""
        text: root.subtitle
        color: Onb.body
        font: Onb.bodyFont
        lineHeight: Onb.bodyLineHeight
        wrapMode: Text.WordWrap
    }
}
