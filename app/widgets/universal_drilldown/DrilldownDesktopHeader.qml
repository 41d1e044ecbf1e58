pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// The desktop views' head: eyebrow, title, breadcrumb and meta pills at the left; history, the
// entity card and the period card at the right, wrapping under each other when short of width.
Rectangle {
    id: root
    objectName: "drilldownDesktopHeader"
    required property UniversalDrilldownDialogState dialogState
    readonly property var view: dialogState.view
    implicitHeight: Math.max(left.implicitHeight, controls.implicitHeight) + 40
    color: UdColors.bgModal

    component Eyebrow: Rectangle {
        id: eyebrow
        property string text
        implicitWidth: eyebrowText.implicitWidth + 20
        implicitHeight: eyebrowText.implicitHeight + 8
        radius: height / 2
        color: UdColors.accentSoft
        DrilldownText {
            id: eyebrowText
            anchors.centerIn: parent
            role: "xs"
            weight: 900
            spacing: 0.9
            caps: true
            tone: UdColors.accent
            text: eyebrow.text
        }
    }

    component MetaPill: Rectangle {
        id: pill
        property string text
        readonly property bool fy: UdColors.isFyPill(text)
        objectName: "drilldownMetaPill"
        implicitWidth: pillText.implicitWidth + 20
        implicitHeight: 26
        radius: 13
        color: fy ? UdColors.accentSoft : UdColors.bgPill
        border.color: fy ? UdColors.fyPillBorder : UdColors.border
        DrilldownText {
            id: pillText
            anchors.centerIn: parent
            role: "small"
            weight: 700
            tone: pill.fy ? UdColors.accent : UdColors.textSecondary
            text: pill.text
        }
    }

    // The tooltip hangs on a holder that keeps its hover while the button is disabled.
    component NavButton: Item {
        id: nav
        property string key
        property string iconName
        property string tip
        property bool active: true
        signal clicked()
        implicitWidth: 34
        implicitHeight: 36
        HoverHandler { id: hover }
        ToolTip.visible: hover.hovered && tip !== ""
        ToolTip.text: tip
        ToolTip.delay: 400
        ToolButton {
            id: navButton
            objectName: nav.key
            anchors.fill: parent
            enabled: nav.active
            background: null
            onClicked: nav.clicked()
            contentItem: MaterialIcon {
                name: nav.iconName
                size: 20
                color: navButton.enabled ? UdColors.textSecondary : UdColors.textMuted
                opacity: navButton.enabled ? 1 : 0.55
            }
        }
    }

    component NavGroup: Rectangle {
        id: group
        property bool canGoBack
        property bool canGoForward
        signal back()
        signal forward()
        implicitWidth: navRow.implicitWidth + 2
        implicitHeight: 38
        radius: 10
        color: UdColors.bgModal
        border.color: UdColors.border
        Row {
            id: navRow
            anchors.centerIn: parent
            NavButton {
                key: "drilldownBack"
                iconName: "chevron_left"
                tip: "Back (Cmd+Left)"
                active: group.canGoBack
                onClicked: group.back()
            }
            Rectangle { width: 1; height: 20; anchors.verticalCenter: parent.verticalCenter; color: UdColors.border }
            NavButton {
                key: "drilldownForward"
                iconName: "chevron_right"
                tip: "Forward (Cmd+Right)"
                active: group.canGoForward
                onClicked: group.forward()
            }
        }
    }

    component ControlCard: Rectangle {
        id: card
        property string label
        property string value
        signal clicked()
        implicitWidth: 220
        implicitHeight: 52
        radius: 10
        color: cardMouse.containsMouse ? UdColors.rowHover : UdColors.bgModal
        border.color: UdColors.border
        ColumnLayout {
            anchors.left: parent.left
            anchors.right: arrow.left
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 12
            anchors.rightMargin: 4
            spacing: 2
            DrilldownText { role: "xxs"; weight: 800; caps: true; text: card.label }
            DrilldownText {
                Layout.fillWidth: true
                role: "body"
                weight: 800
                elide: Text.ElideRight
                maximumLineCount: 1
                text: card.value
            }
        }
        MaterialIcon {
            id: arrow
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow_drop_down"
            size: 20
            color: UdColors.textTertiary
        }
        MouseArea {
            id: cardMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: card.clicked()
        }
    }

    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: UdColors.border }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.topMargin: 20
        anchors.bottomMargin: 20
        spacing: 28
        ColumnLayout {
            id: left
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 6
            Eyebrow { text: root.view.eyebrow ?? "" }
            DrilldownText {
                objectName: "drilldownTitle"
                Layout.fillWidth: true
                role: "h1"
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: root.view.title ?? ""
            }
            DrilldownText {
                objectName: "drilldownBreadcrumb"
                Layout.fillWidth: true
                role: "body"
                weight: 600
                tone: UdColors.textTertiary
                elide: Text.ElideRight
                maximumLineCount: 1
                text: (root.view.breadcrumb ?? "") === "" ? "—" : root.view.breadcrumb
            }
            Flow {
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 6
                Repeater {
                    model: root.view.meta ?? []
                    delegate: MetaPill {
                        required property string modelData
                        visible: modelData.trim() !== ""
                        text: modelData
                    }
                }
            }
        }
        Flow {
            id: controls
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: Math.min(implicitControlsWidth, root.width * 0.55)
            readonly property real implicitControlsWidth: navGroup.implicitWidth + 2 * 220 + 2 * spacing
            layoutDirection: Qt.RightToLeft
            spacing: 8
            ControlCard {
                objectName: "universal_drilldown_period_control"
                label: "Period"
                value: root.view.periodLabel ?? ""
                onClicked: root.dialogState.changePeriod()
            }
            ControlCard {
                objectName: "universal_drilldown_entity_control"
                label: root.view.entityKind ?? ""
                value: root.view.entityName ?? ""
                onClicked: root.dialogState.changeEntity()
            }
            NavGroup {
                id: navGroup
                canGoBack: root.dialogState.canGoBack
                canGoForward: root.dialogState.canGoForward
                onBack: root.dialogState.goBack()
                onForward: root.dialogState.goForward()
            }
        }
    }
}
