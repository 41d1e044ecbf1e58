pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// The deck's body: a rail of page chips, the pages side by side (each the pager's full width, so a
// page shows whole and its neighbours stay out of sight), and Back, the position and the forward
// control below.
Rectangle {
    id: root
    objectName: "onbSwipeDeck"
    required property OnbSwipeDeckState deck
    color: OnbStyle.page

    // The bar's texts come from the state's functions; naming deck.current in each binding makes them
    // follow the page.
    function revealInRail(index) {
        Qt.callLater(() => {
            const chip = rail.itemAtIndex(index)
            if (!chip)
                return
            // The chips' widths follow the selection: lay them out before measuring.
            rail.forceLayout()
            const from = rail.contentX
            rail.positionViewAtIndex(index, ListView.Center)
            const to = rail.contentX
            const ms = OnbStyle.durationFor(280)
            if (ms === 0)
                return
            rail.contentX = from
            railMove.index = index
            railMove.to = to
            railMove.duration = ms
            railMove.restart()
        })
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        ListView {
            id: rail
            objectName: "deckRail"
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            orientation: ListView.Horizontal
            spacing: 8
            leftMargin: 12
            rightMargin: 12
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.deck.count
            NumberAnimation {
                id: railMove
                property int index
                target: rail
                property: "contentX"
                easing.type: Easing.OutCubic
                // Chips made on the way may shift the row: land exactly on the chip.
                onFinished: {
                    rail.forceLayout()
                    rail.positionViewAtIndex(index, ListView.Center)
                }
            }
            delegate: Rectangle {
                id: chip
                required property int index
                readonly property bool current: index === root.deck.current
                objectName: "deckChip" + index
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                width: chipText.implicitWidth + 28
                height: 44
                radius: 22
                color: current ? OnbStyle.accent : OnbStyle.fill
                Behavior on color { ColorAnimation { duration: OnbStyle.durationFor(160); easing.type: Easing.OutCubic } }
                Accessible.role: Accessible.Button
                Accessible.name: root.deck.chipLabel(index)
                Accessible.selected: current
                OnbLabel {
                    id: chipText
                    anchors.centerIn: parent
                    styleName: "chip"
                    options: ({ selected: chip.current, color: chip.current ? OnbStyle.card : OnbStyle.muted })
                    text: root.deck.titles[chip.index]
                }
                TapHandler { onTapped: root.deck.go(chip.index) }
            }
        }
        ListView {
            id: pager
            objectName: "deckPager"
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            preferredHighlightBegin: 0
            preferredHighlightEnd: width
            highlightMoveVelocity: -1
            highlightMoveDuration: OnbStyle.durationFor(280)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            cacheBuffer: 0
            model: root.deck.count
            onCurrentIndexChanged: root.deck.publish(currentIndex)
            delegate: Item {
                id: slot
                required property int index
                objectName: "deckSlot" + index
                width: pager.width
                height: pager.height
                Loader {
                    anchors.fill: parent
                    anchors.leftMargin: 6
                    anchors.rightMargin: 6
                    sourceComponent: root.deck.componentAt(slot.index)
                    onLoaded: if (item && item.hasOwnProperty("pageData")) item.pageData = root.deck.pageDataAt(slot.index)
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: OnbStyle.border
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 12
            Rectangle {
                objectName: "deckBack"
                visible: root.deck.current > 0
                implicitWidth: backRow.implicitWidth + 24
                implicitHeight: 44
                radius: 22
                color: "transparent"
                border.color: OnbStyle.border
                Accessible.role: Accessible.Button
                Accessible.name: root.deck.current >= 0 ? root.deck.backLabel() : ""
                Row {
                    id: backRow
                    anchors.centerIn: parent
                    spacing: 4
                    MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "chevron_left"; size: 18; color: OnbStyle.muted }
                    Text { anchors.verticalCenter: parent.verticalCenter; text: "Back"; color: OnbStyle.muted; font.weight: Font.Medium; font.pixelSize: Math.round(12 * FontScaleNotifier.textScale) }
                }
                TapHandler { onTapped: root.deck.back() }
            }
            OnbLabel {
                objectName: "deckPosition"
                styleName: "caption"
                text: root.deck.current >= 0 ? root.deck.positionText() : ""
                Accessible.role: Accessible.StaticText
                Accessible.name: root.deck.current >= 0 ? root.deck.positionLabel() : ""
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "deckForward"
                implicitWidth: Math.min(forwardRow.implicitWidth + 28, root.width * 0.6)
                implicitHeight: 44
                radius: 22
                color: OnbStyle.accent
                Accessible.role: Accessible.Button
                Accessible.name: root.deck.current >= 0 ? root.deck.forwardLabel() : ""
                Row {
                    id: forwardRow
                    anchors.centerIn: parent
                    spacing: 6
                    OnbLabel {
                        objectName: "deckForwardText"
                        styleName: "chip"
                        options: ({ color: OnbStyle.card })
                        text: root.deck.current >= 0 ? root.deck.forwardText() : ""
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                    MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "arrow_forward"; size: 16; color: OnbStyle.card }
                }
                TapHandler { onTapped: root.deck.forward() }
            }
        }
    }
    Connections {
        target: root.deck
        function onMoveRequested(index) {
            pager.currentIndex = index
            if (OnbStyle.durationFor(280) === 0)
                pager.positionViewAtIndex(index, ListView.Beginning)
        }
        function onRevealRequested(index) { root.revealInRail(index) }
    }
    Component.onCompleted: root.deck.start()
}
