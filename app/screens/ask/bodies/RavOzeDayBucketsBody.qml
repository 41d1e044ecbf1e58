pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The heat map on a narrow body: a card per age band, oldest first, each opening on its parties.
Column {
    id: root
    objectName: "dayBuckets"
    required property RavOzeAnswerScreenState screen
    readonly property var model: screen.bodies.model
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color ink: AppColors.of(dark).answerInk
    readonly property color muted: AppColors.of(dark).answerMuted
    readonly property color blue: AppColors.of(dark).answerAccent
    readonly property color hairline: AppColors.of(dark).answerHairline
    width: parent ? parent.width : implicitWidth
    spacing: 10
    visible: model.bands !== undefined

    Label {
        objectName: "dayBucketsTitle"
        width: parent.width
        text: root.model.title ?? ""
        font.pixelSize: 18
        font.weight: Font.Bold
        color: root.ink
    }
    Label {
        objectName: "dayBucketsSummary"
        width: parent.width
        text: root.model.summary ?? ""
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: root.muted
    }
    Repeater {
        model: root.model.bands ?? []
        delegate: Rectangle {
            id: card
            required property var modelData
            objectName: "dayBandCard"
            width: root.width
            implicitHeight: cardColumn.implicitHeight
            radius: 12
            color: AppColors.of(root.dark).answerCard
            border.color: AppColors.of(root.dark).answerBorder
            Column {
                id: cardColumn
                width: parent.width
                RavOzeBandHeader {
                    width: parent.width
                    band: card.modelData
                    round: false
                    onTapped: root.screen.bodies.toggleBand(card.modelData.band)
                }
                Column {
                    visible: card.modelData.open
                    width: parent.width
                    Rectangle { width: parent.width; height: 1; color: root.hairline }
                    Repeater {
                        model: card.modelData.parties
                        delegate: Column {
                            id: party
                            required property var modelData
                            required property int index
                            objectName: "dayBandParty"
                            x: 14
                            width: card.width - 28
                            topPadding: 10
                            bottomPadding: 10
                            RowLayout {
                                width: parent.width
                                Column {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Label {
                                        width: parent.width
                                        text: party.modelData.party
                                        wrapMode: Text.Wrap
                                        font.pixelSize: 14
                                        font.weight: Font.Bold
                                        font.underline: true
                                        color: root.blue
                                    }
                                    Label { objectName: "dayBandPartySub"; text: party.modelData.sub; font.pixelSize: 11; color: root.muted }
                                }
                                Label { text: party.modelData.amount; font.pixelSize: 14; font.weight: Font.Bold; color: root.ink }
                            }
                            TapHandler { onTapped: root.screen.bodies.openPartyPendingBills(party.modelData.party) }
                        }
                    }
                    Rectangle { visible: card.modelData.showAll !== ""; width: parent.width; height: 1; color: root.hairline }
                    Label {
                        objectName: "dayBandShowAll"
                        visible: card.modelData.showAll !== ""
                        width: parent.width
                        padding: 10
                        horizontalAlignment: Text.AlignHCenter
                        text: card.modelData.showAll
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: root.blue
                        TapHandler { onTapped: root.screen.bodies.showAllPartiesInBand(card.modelData.band) }
                    }
                }
            }
        }
    }
    Label {
        width: parent.width
        text: root.model.footnote ?? ""
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: root.muted
    }
}
