pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Concentration: the top group's share against the rest, then the top parties one by one.
Column {
    id: root
    objectName: "paretoBody"
    required property RavOzeAnswerScreenState screen
    readonly property var model: screen.bodies.model
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color ink: AppColors.of(dark).answerInk
    readonly property color muted: AppColors.of(dark).answerMuted
    readonly property color blue: AppColors.of(dark).answerAccent
    readonly property color hairline: AppColors.of(dark).answerHairline
    readonly property var split: model.split ?? ({})
    width: parent ? parent.width : implicitWidth
    spacing: 10
    visible: model.split !== undefined

    component Card: Rectangle {
        id: card
        default property alias content: inner.data
        width: root.width
        implicitHeight: inner.implicitHeight + 24
        radius: 12
        color: AppColors.of(root.dark).answerCard
        border.color: AppColors.of(root.dark).answerBorder
        Column { id: inner; x: 12; y: 12; width: parent.width - 24; spacing: 8 }
    }

    Card {
        objectName: "paretoSplit"
        Row {
            id: splitBar
            width: parent.width
            height: 14
            readonly property real whole: (root.split.top ?? 0) + (root.split.rest ?? 0)
            Rectangle {
                objectName: "paretoTopPart"
                visible: (root.split.top ?? 0) > 0
                width: splitBar.whole > 0 ? splitBar.width * root.split.top / splitBar.whole : 0
                height: parent.height
                radius: 4
                color: root.split.topColor ?? "transparent"
            }
            Rectangle {
                visible: (root.split.rest ?? 0) > 0
                width: splitBar.whole > 0 ? splitBar.width * root.split.rest / splitBar.whole : 0
                height: parent.height
                radius: 4
                color: root.split.restColor ?? "transparent"
            }
        }
        RowLayout {
            width: parent.width
            Label { objectName: "paretoLeft"; Layout.fillWidth: true; text: root.split.left ?? ""; font.pixelSize: 12; font.weight: Font.DemiBold; color: root.ink }
            Label { objectName: "paretoRight"; text: root.split.right ?? ""; font.pixelSize: 12; color: root.muted }
        }
    }
    RowLayout {
        width: parent.width
        Label { objectName: "paretoHeading"; Layout.fillWidth: true; text: root.model.heading ?? ""; font.pixelSize: 18; font.weight: Font.Bold; color: root.ink }
        Label { text: root.model.note ?? ""; font.pixelSize: 12; font.weight: Font.DemiBold; color: root.blue }
    }
    Label { width: parent.width; text: root.model.explain ?? ""; wrapMode: Text.Wrap; font.pixelSize: 12; color: root.muted }
    Card {
        visible: (root.model.rows ?? []).length > 0
        Repeater {
            model: root.model.rows ?? []
            delegate: Column {
                id: rank
                required property var modelData
                required property int index
                objectName: "paretoRow"
                width: parent ? parent.width : 0
                spacing: 4
                Rectangle { visible: rank.index > 0; width: parent.width; height: 1; color: root.hairline }
                RowLayout {
                    width: parent.width
                    spacing: 8
                    Label { Layout.preferredWidth: 20; text: rank.modelData.rank; font.pixelSize: 12; color: root.muted }
                    Label {
                        objectName: "paretoParty"
                        Layout.fillWidth: true
                        text: rank.modelData.party
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        font.underline: true
                        color: root.blue
                    }
                    Label { text: rank.modelData.amount; font.pixelSize: 14; font.weight: Font.Bold; color: root.ink }
                }
                Rectangle {
                    width: parent.width
                    height: 6
                    radius: 3
                    color: AppColors.of(root.dark).answerHairline
                    Rectangle { width: parent.width * rank.modelData.fill; height: parent.height; radius: 3; color: rank.modelData.color }
                }
                Label {
                    objectName: "paretoShare"
                    textFormat: Text.StyledText
                    text: "<b>" + rank.modelData.share + "</b> " + rank.modelData.phrase
                    font.pixelSize: 12
                    color: root.muted
                }
                TapHandler { onTapped: root.screen.bodies.openPartyPendingBills(rank.modelData.party) }
            }
        }
    }
    Rectangle {
        objectName: "paretoSummary"
        width: parent.width
        implicitHeight: summary.implicitHeight + 24
        radius: 12
        color: AppColors.of(root.dark).answerAccentSoft
        border.color: root.blue
        Column {
            id: summary
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 4
            Label { width: parent.width; text: root.model.summary ?? ""; wrapMode: Text.Wrap; font.pixelSize: 14; font.weight: Font.Bold; color: root.blue }
            Label { width: parent.width; text: root.model.detail ?? ""; wrapMode: Text.Wrap; font.pixelSize: 12; color: root.ink }
        }
    }
    Button {
        objectName: "paretoShowAll"
        visible: (root.model.button ?? "") !== ""
        width: parent.width
        flat: true
        text: root.model.button ?? ""
        Material.foreground: root.blue
        onClicked: root.screen.bodies.showAllPareto()
        background: Rectangle { radius: 10; color: "transparent"; border.color: AppColors.of(root.dark).answerBorder }
    }
}
