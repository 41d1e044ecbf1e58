import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The three texts over a sign-in screen's form: eyebrow, title and body.
ColumnLayout {
    id: root
    property string eyebrow
    property string title
    property string body
    Layout.fillWidth: true
    spacing: 8

    Label {
        objectName: "authEyebrow"
        text: root.eyebrow
        color: AuthUi.accent
        font.pixelSize: 12
        font.weight: Font.Bold
        font.letterSpacing: 1.8
    }
    Label {
        objectName: "authTitle"
        Layout.fillWidth: true
        text: root.title
        wrapMode: Text.WordWrap
        font: AuthUi.title.font
        color: AuthUi.title.color
    }
    Label {
        objectName: "authBody"
        Layout.fillWidth: true
        text: root.body
        wrapMode: Text.WordWrap
        lineHeight: 1.5
        font: AuthUi.body.font
        color: AuthUi.body.color
    }
}
