pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The parties above an amount, biggest first, with how much of each is past the threshold age.
Column {
    id: root
    objectName: "aboveXBody"
    required property RavOzeAnswerScreenState screen
    readonly property var model: screen.bodies.model
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color ink: AppColors.of(dark).answerInk
    readonly property color muted: AppColors.of(dark).answerMuted
    readonly property color blue: AppColors.of(dark).answerAccent
    readonly property color hairline: AppColors.of(dark).answerHairline
    width: parent ? parent.width : implicitWidth
    spacing: 10
    visible: model.rows !== undefined

    RowLayout {
        width: parent.width
        Label {
            objectName: "aboveXTitle"
            Layout.fillWidth: true
            text: root.model.title ?? ""
            font.pixelSize: 18
            font.weight: Font.Bold
            color: root.ink
        }
        Label { text: root.model.note ?? ""; font.pixelSize: 12; font.weight: Font.DemiBold; color: root.blue }
    }
    Label {
        width: parent.width
        text: root.model.legend ?? ""
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: root.muted
    }
    Rectangle {
        width: parent.width
        implicitHeight: list.implicitHeight
        radius: 12
        color: AppColors.of(root.dark).answerCard
        border.color: AppColors.of(root.dark).answerBorder
        Column {
            id: list
            x: 14
            width: parent.width - 28
            Repeater {
                model: root.model.rows ?? []
                delegate: Column {
                    id: entry
                    required property var modelData
                    required property int index
                    objectName: "aboveXRow"
                    width: list.width
                    Rectangle { visible: entry.index > 0; width: parent.width; height: 1; color: root.hairline }
                    RowLayout {
                        width: parent.width
                        spacing: 10
                        Label {
                            Layout.preferredWidth: 22
                            Layout.alignment: Qt.AlignTop
                            topPadding: 12
                            text: entry.modelData.rank
                            font.pixelSize: 12
                            font.weight: Font.Bold
                            color: root.muted
                        }
                        Column {
                            Layout.fillWidth: true
                            topPadding: 10
                            bottomPadding: 10
                            spacing: 6
                            RowLayout {
                                width: parent.width
                                Label {
                                    objectName: "aboveXParty"
                                    Layout.fillWidth: true
                                    text: entry.modelData.party
                                    wrapMode: Text.Wrap
                                    font.pixelSize: 14
                                    font.weight: Font.Bold
                                    font.underline: true
                                    color: root.blue
                                }
                                Label { text: entry.modelData.amount; font.pixelSize: 14; font.weight: Font.Bold; color: root.ink }
                            }
                            Rectangle {
                                width: parent.width
                                height: 6
                                radius: 3
                                color: AppColors.of(root.dark).answerHairline
                                Rectangle {
                                    width: parent.width * entry.modelData.fill
                                    height: parent.height
                                    radius: 3
                                    color: entry.modelData.color
                                }
                            }
                            Label {
                                objectName: "aboveXStatus"
                                width: parent.width
                                text: entry.modelData.status
                                wrapMode: Text.Wrap
                                font.pixelSize: 12
                                font.weight: Font.DemiBold
                                color: entry.modelData.past ? AppColors.of(root.dark).answerNegative : AppColors.of(root.dark).answerPositive
                            }
                        }
                    }
                    TapHandler { onTapped: root.screen.bodies.openPartyPendingBills(entry.modelData.party) }
                }
            }
        }
    }
    Label {
        objectName: "aboveXMore"
        visible: text !== ""
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: root.model.more ?? ""
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: root.muted
    }
    RavOzeShowAllButton {
        objectName: "aboveXLoadMore"
        width: parent.width
        text: root.model.button ?? ""
        onClicked: root.screen.bodies.loadMoreAboveX()
    }
}
