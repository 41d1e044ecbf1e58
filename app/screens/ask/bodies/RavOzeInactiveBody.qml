pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Who bought last year and nothing this year, the biggest first; a customer opens what it bought.
Column {
    id: root
    objectName: "inactiveBody"
    required property RavOzeAnswerScreenState screen
    readonly property var model: screen.bodies.model
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color ink: AppColors.of(dark).answerInk
    readonly property color muted: AppColors.of(dark).answerMuted
    readonly property color link: AppColors.of(dark).answerAccent
    width: parent ? parent.width : implicitWidth
    spacing: 8

    RowLayout {
        width: parent.width
        Label { Layout.fillWidth: true; text: root.model.title ?? ""; font.pixelSize: 18; font.weight: Font.Bold; color: root.ink }
        Label { text: root.model.note ?? ""; font.pixelSize: 11; font.weight: Font.DemiBold; color: root.link }
    }
    Label { width: parent.width; wrapMode: Text.Wrap; text: root.model.explanation ?? ""; font.pixelSize: 12; color: root.muted }
    RavOzeCustomCard {
        inner: 4
        spacing: 0
        Repeater {
            model: root.model.entries ?? []
            delegate: Column {
                id: entry
                required property var modelData
                required property int index
                width: parent ? parent.width : 0
                Rectangle { visible: entry.index > 0; width: parent.width; height: 1; color: AppColors.of(root.dark).answerHairline }
                ItemDelegate {
                    objectName: "inactiveEntry"
                    width: parent.width
                    padding: 10
                    enabled: root.model.tappable
                    onClicked: root.screen.bodies.tapParty(entry.modelData.party)
                    contentItem: RowLayout {
                        spacing: 10
                        Label {
                            Layout.preferredWidth: 22
                            Layout.alignment: Qt.AlignTop
                            horizontalAlignment: Text.AlignHCenter
                            text: entry.modelData.position
                            font.pixelSize: 11
                            font.weight: Font.Bold
                            color: root.muted
                        }
                        Column {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                width: parent.width
                                wrapMode: Text.Wrap
                                text: entry.modelData.party
                                font.pixelSize: 14
                                font.weight: Font.Bold
                                font.underline: true
                                color: root.link
                            }
                            Row {
                                visible: entry.modelData.profile
                                Label { text: entry.modelData.item; font.pixelSize: 11; font.weight: Font.Bold; color: root.model.itemColor }
                                Label { text: entry.modelData.items; font.pixelSize: 11; color: root.muted }
                            }
                        }
                        Column {
                            Layout.alignment: Qt.AlignTop
                            Label { anchors.right: parent.right; text: entry.modelData.amount; font.pixelSize: 14; font.weight: Font.Bold; color: root.ink }
                            Label { anchors.right: parent.right; text: entry.modelData.last; font.pixelSize: 11; color: root.muted }
                        }
                    }
                }
            }
        }
    }
    Label {
        objectName: "inactiveFooter"
        visible: text !== ""
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: root.model.footer ?? ""
        font.pixelSize: 12
        color: root.muted
    }
    RavOzeShowAllButton {
        objectName: "inactiveShowAll"
        width: parent.width
        text: root.model.button ?? ""
        onClicked: root.screen.bodies.showAll("inactive")
    }
}
