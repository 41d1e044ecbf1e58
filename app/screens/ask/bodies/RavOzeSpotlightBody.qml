pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The five biggest open bills, then every open bill oldest first.
Column {
    id: root
    objectName: "spotlightBody"
    required property RavOzeAnswerScreenState screen
    readonly property var model: screen.bodies.model
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color ink: AppColors.of(dark).answerInk
    readonly property color muted: AppColors.of(dark).answerMuted
    readonly property color blue: AppColors.of(dark).answerAccent
    readonly property color hairline: AppColors.of(dark).answerHairline
    width: parent ? parent.width : implicitWidth
    spacing: 10
    visible: model.biggest !== undefined

    component SectionHead: RowLayout {
        id: head
        property string title
        property string badge
        width: root.width
        Label { Layout.fillWidth: true; text: head.title; font.pixelSize: 18; font.weight: Font.Bold; color: root.ink }
        Label {
            text: head.badge
            leftPadding: 8
            rightPadding: 8
            topPadding: 3
            bottomPadding: 3
            font.pixelSize: 10
            font.weight: Font.Black
            font.letterSpacing: 0.6
            color: root.blue
            background: Rectangle { radius: 9; color: AppColors.of(root.dark).answerAccentSoft }
        }
    }
    component ListCard: Rectangle {
        id: card
        property var rows: []
        property string more: ""
        property string rowName: ""
        width: root.width
        implicitHeight: cardColumn.implicitHeight
        radius: 12
        color: AppColors.of(root.dark).answerCard
        border.color: AppColors.of(root.dark).answerBorder
        Column {
            id: cardColumn
            x: 12
            width: parent.width - 24
            Repeater {
                model: card.rows
                delegate: Column {
                    id: entry
                    required property var modelData
                    required property int index
                    objectName: card.rowName
                    width: cardColumn.width
                    readonly property bool linked: modelData.guid !== ""
                    Rectangle { visible: entry.index > 0; width: parent.width; height: 1; color: root.hairline }
                    RowLayout {
                        width: parent.width
                        height: Math.max(50, middle.implicitHeight + 16)
                        spacing: 10
                        Label {
                            Layout.preferredWidth: 22
                            horizontalAlignment: Text.AlignHCenter
                            text: entry.modelData.rank
                            font.pixelSize: 12
                            font.weight: Font.Bold
                            color: root.muted
                        }
                        Column {
                            id: middle
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                objectName: "spotlightBill"
                                text: entry.modelData.bill
                                font.pixelSize: 14
                                font.weight: Font.Bold
                                font.underline: entry.linked
                                color: entry.linked ? root.blue : root.ink
                            }
                            Label { width: parent.width; text: entry.modelData.party; wrapMode: Text.Wrap; font.pixelSize: 12; color: root.muted }
                        }
                        Column {
                            spacing: 2
                            Label { anchors.right: parent.right; text: entry.modelData.amount; font.pixelSize: 14; font.weight: Font.Bold; color: root.ink }
                            Label {
                                objectName: "spotlightAge"
                                anchors.right: parent.right
                                text: entry.modelData.age
                                font.pixelSize: 12
                                font.weight: Font.Bold
                                color: Qt.colorEqual(entry.modelData.ageColor, AppColors.current.answerInkLight) ? root.ink
                                     : root.dark && Qt.colorEqual(entry.modelData.ageColor, AppColors.current.answerNegativeInk) ? AppColors.dark.answerNegative : entry.modelData.ageColor
                            }
                        }
                    }
                    TapHandler { enabled: entry.linked; onTapped: root.screen.bodies.openVoucher(entry.modelData.guid) }
                }
            }
            Label {
                objectName: "spotlightMore"
                visible: card.more !== ""
                width: parent.width
                padding: 10
                horizontalAlignment: Text.AlignHCenter
                text: card.more
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: root.blue
                TapHandler { onTapped: root.screen.bodies.showMoreOldest() }
            }
        }
    }
    component Explain: Label {
        width: root.width
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: root.muted
    }

    SectionHead { title: root.model.biggest?.title ?? ""; badge: root.model.biggest?.badge ?? "" }
    Explain { text: root.model.biggest?.explain ?? "" }
    ListCard { rows: root.model.biggest?.rows ?? []; rowName: "spotlightBiggestRow" }
    Item { width: 1; height: 6 }
    SectionHead { title: root.model.oldest?.title ?? ""; badge: root.model.oldest?.badge ?? "" }
    Explain { text: root.model.oldest?.explain ?? "" }
    ListCard { rows: root.model.oldest?.rows ?? []; more: root.model.oldest?.more ?? ""; rowName: "spotlightOldestRow" }
    Label {
        objectName: "spotlightShowing"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: root.model.showing ?? ""
        font.pixelSize: 12
        color: root.muted
    }
    Label {
        visible: root.model.hasToggle === true
        text: "TOTAL · BASIS"
        font.pixelSize: 11
        font.weight: Font.Black
        font.letterSpacing: 0.6
        color: root.muted
    }
    Flow {
        objectName: "spotlightViews"
        visible: root.model.hasToggle === true
        width: parent.width
        spacing: 8
        Repeater {
            model: root.model.hasToggle === true ? root.screen.ageing.viewCards : []
            delegate: RavOzeToggleChip {
                required property var modelData
                text: modelData.label
                selected: modelData.selected === true
                onClicked: root.screen.ageing.selectView(modelData.view)
            }
        }
    }
}
