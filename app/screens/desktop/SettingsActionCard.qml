import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One tappable row card of the settings page: an icon tile in the accent colour, a title and a
// subtitle. Busy shows a spinner and ignores taps; a disabled reason greys it out with a lock;
// danger gives it a faint red look.
Item {
    id: root
    property color accent: AppColors.accent
    property string icon
    property string title
    property string subtitle
    property color titleColor: AppColors.textPrimary
    property bool busy: false
    property bool danger: false
    property string disabledReason
    property bool tappable: true
    signal tapped()

    readonly property bool disabled: disabledReason !== ""
    readonly property color shownAccent: disabled ? AppColors.textSecondary : accent
    Layout.fillWidth: true
    implicitHeight: card.implicitHeight

    ShadowCard {
        id: card
        anchors.left: parent.left
        anchors.right: parent.right
        padding: 14
        flat: root.disabled || root.danger
        fill: root.disabled ? AppColors.pillBg : root.danger ? AppColors.current.dangerCardFill : AppColors.surface
        borderColor: root.danger && !root.disabled ? AppColors.current.dangerCardBorder : AppColors.divider

        RowLayout {
            Layout.fillWidth: true
            spacing: 14
            Rectangle {
                width: 44; height: 44; radius: 12
                color: Qt.rgba(root.shownAccent.r, root.shownAccent.g, root.shownAccent.b, 0.12)
                MaterialIcon {
                    visible: !root.busy
                    anchors.centerIn: parent
                    name: root.disabled ? "lock_outline" : root.icon
                    size: 22
                    color: root.shownAccent
                }
                BusyIndicator {
                    visible: root.busy
                    running: root.busy
                    anchors.centerIn: parent
                    width: 26; height: 26
                    Material.accent: root.accent
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: root.objectName + "Title"
                    Layout.fillWidth: true
                    text: root.title
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: root.disabled ? AppColors.textSecondary : root.titleColor
                    elide: Text.ElideRight
                }
                Label {
                    objectName: root.objectName + "Subtitle"
                    Layout.fillWidth: true
                    text: root.subtitle
                    font.pixelSize: 13
                    color: AppColors.textSecondary
                    wrapMode: Text.WordWrap
                    maximumLineCount: root.disabled ? 4 : 2
                    elide: Text.ElideRight
                }
            }
            MaterialIcon {
                name: root.disabled ? "lock" : "chevron_right"
                size: 22
                color: root.disabled ? AppColors.textSecondary : root.danger ? AppColors.current.dangerSoft : AppColors.textSecondary
            }
        }
    }
    MouseArea {
        objectName: root.objectName + "Tap"
        anchors.fill: parent
        enabled: root.tappable && !root.busy && !root.disabled
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.tapped()
    }
}
