pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Party by party, the money never set against a bill; a party opens its reconcile worksheet.
Column {
    id: root
    objectName: "onAccountList"
    required property RavOzeAnswerScreenState screen
    readonly property var model: screen.bodies.model
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color ink: AppColors.of(dark).answerInk
    readonly property color muted: AppColors.of(dark).answerMuted
    readonly property color link: AppColors.of(dark).answerAccent
    width: parent ? parent.width : implicitWidth
    spacing: 8

    component DuoStat: Column {
        id: stat
        required property var figure
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 2
        Label {
            text: stat.figure.label
            font.pixelSize: 10
            font.weight: Font.DemiBold
            font.letterSpacing: 0.6
            color: root.muted
        }
        Label {
            objectName: "onAccountFigure"
            text: stat.figure.value
            font.pixelSize: 14
            font.weight: stat.figure.none ? Font.DemiBold : Font.Bold
            color: stat.figure.none ? root.muted : root.ink
        }
    }

    RowLayout {
        width: parent.width
        Label {
            objectName: "onAccountTitle"
            Layout.fillWidth: true
            text: root.model.title ?? ""
            font.pixelSize: 18
            font.weight: Font.Bold
            color: root.ink
        }
        Label { text: root.model.note ?? ""; font.pixelSize: 11; font.weight: Font.DemiBold; color: root.link }
    }
    Label {
        width: parent.width
        text: root.model.explanation ?? ""
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: root.muted
    }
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
                    objectName: "onAccountEntry"
                    width: parent.width
                    padding: 10
                    onClicked: root.screen.bodies.openWorksheet(entry.modelData.party)
                    contentItem: RowLayout {
                        spacing: 10
                        Label {
                            Layout.preferredWidth: 22
                            Layout.alignment: Qt.AlignTop
                            text: entry.modelData.position
                            font.pixelSize: 11
                            font.weight: Font.Bold
                            color: root.muted
                        }
                        Column {
                            Layout.fillWidth: true
                            spacing: 6
                            Label {
                                objectName: "onAccountParty"
                                width: parent.width
                                text: entry.modelData.party
                                wrapMode: Text.Wrap
                                font.pixelSize: 14
                                font.weight: Font.Bold
                                font.underline: true
                                color: root.link
                            }
                            RowLayout {
                                width: parent.width
                                DuoStat { figure: entry.modelData.open }
                                DuoStat { figure: entry.modelData.unset }
                            }
                        }
                    }
                }
            }
        }
    }
    Label {
        objectName: "onAccountFooter"
        visible: text !== ""
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: root.model.footer ?? ""
        font.pixelSize: 12
        color: root.muted
    }
    RavOzeShowAllButton {
        objectName: "onAccountShowAll"
        width: parent.width
        text: root.model.button ?? ""
        onClicked: root.screen.bodies.showAll("on_account")
    }
}
