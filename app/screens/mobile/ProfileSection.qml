pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One card of the profile tab: the rounded surface with its soft shadow, an optional section
// header (a small tinted icon before the title) and the card's rows below it.
Item {
    id: root
    property string title
    property string icon
    property color tint: AppColors.current.brand
    // Extra items at the end of the header row (the business-type pill and arrow).
    property alias headerExtras: extras.data
    // The header reacts to taps only when this is set.
    property var headerAction: null
    default property alias content: body.data
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 32

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        radius: 16
        color: Qt.rgba(0, 0, 0, AppBrightness.dark ? 0.35 : 0.06)
    }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: AppColors.surface
        border.color: AppColors.divider
        border.width: AppBrightness.dark ? 1 : 0
    }

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 8

        Item {
            visible: root.title !== ""
            Layout.fillWidth: true
            implicitHeight: headerRow.implicitHeight
            RowLayout {
                id: headerRow
                width: parent.width
                spacing: 10
                Rectangle {
                    width: 30; height: 30; radius: 8
                    color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.12)
                    MaterialIcon { anchors.centerIn: parent; name: root.icon; size: 18; color: root.tint }
                }
                Label {
                    objectName: "sectionTitle_" + root.title
                    Layout.fillWidth: true
                    text: root.title
                    font.pixelSize: Math.round(16 * FontScaleNotifier.textScale)
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
                RowLayout { id: extras; spacing: 6 }
            }
            MouseArea {
                anchors.fill: parent
                enabled: typeof root.headerAction === "function"
                cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: root.headerAction()
            }
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: 0
        }
    }
}
