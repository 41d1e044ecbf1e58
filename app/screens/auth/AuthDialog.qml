pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A sign-in screen's question: a title (optionally behind an icon), a text and its buttons, each
// of which closes the dialog before it acts.
Dialog {
    id: root
    property string text
    property string icon
    property color iconColor: AuthUi.accent
    font.capitalization: Font.MixedCase
    // [{ name, label, action }]
    property var buttons: []

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, (parent ? parent.width : 440) - 48)
    modal: true
    padding: 24
    topPadding: 8

    header: RowLayout {
        spacing: 10
        Item { implicitWidth: 14 }
        AuthIcon {
            visible: root.icon !== ""
            name: root.icon
            color: root.iconColor
            size: 22
        }
        Label {
            objectName: root.objectName + "Title"
            Layout.fillWidth: true
            Layout.topMargin: 22
            Layout.rightMargin: 24
            text: root.title
            wrapMode: Text.WordWrap
            font.pixelSize: 19
            font.weight: Font.Bold
            color: AppColors.textPrimary
        }
    }
    contentItem: Label {
        objectName: root.objectName + "Text"
        text: root.text
        wrapMode: Text.WordWrap
        lineHeight: 1.3
        font.pixelSize: 14
        color: AppColors.textSecondary
    }
    footer: RowLayout {
        spacing: 4
        Item { Layout.fillWidth: true }
        Repeater {
            model: root.buttons
            delegate: Button {
                required property var modelData
                objectName: modelData.name
                text: modelData.label
                flat: true
                font.capitalization: Font.MixedCase
                Material.foreground: AuthUi.accent
                onClicked: {
                    root.close()
                    if (typeof modelData.action === "function")
                        modelData.action()
                }
            }
        }
        Item { implicitWidth: 12 }
    }
}
