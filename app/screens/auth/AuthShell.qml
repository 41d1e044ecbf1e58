import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A sign-in page: the page background, and centred, scrollable content of the column width with an
// optional back chip, the brand row and the screen's own parts.
Page {
    id: root
    property real columnWidth: 440
    // A function, or null for no back chip.
    property var backAction: null
    default property alias content: body.data

    background: Rectangle { color: AppColors.background }
    Component.onCompleted: AppBrightness.syncBrightness(Material.theme === Material.Dark)

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, frame.implicitHeight + 64)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: frame
            width: Math.min(root.columnWidth, flick.width - 32)
            x: (flick.width - width) / 2
            y: Math.max(32, (flick.contentHeight - implicitHeight) / 2)
            spacing: 20

            Loader {
                active: typeof root.backAction === "function"
                visible: active
                sourceComponent: BackChip { label: "Back to sign in"; tap: root.backAction }
            }
            Brand {}
            ColumnLayout {
                id: body
                Layout.fillWidth: true
                spacing: 20
            }
        }
    }

    component Brand: RowLayout {
        spacing: 12
        Image {
            objectName: "authBrandIcon"
            source: "../../assets/icon/app_icon.png"
            sourceSize: Qt.size(88, 88)
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            smooth: true
        }
        Label {
            text: "Zuvo"
            font.pixelSize: 22
            font.weight: Font.Bold
            color: AppColors.textPrimary
        }
    }

    component BackChip: AbstractButton {
        id: chip
        objectName: "authBackChip"
        required property string label
        required property var tap
        onClicked: chip.tap()
        padding: 8
        leftPadding: 12
        rightPadding: 14
        background: Rectangle {
            radius: height / 2
            color: chip.hovered ? AppColors.pillBg : AppColors.surface
            border.width: 1
            border.color: AppColors.divider
        }
        contentItem: RowLayout {
            spacing: 6
            AuthIcon { name: "back"; color: AppColors.textPrimary; size: 16 }
            Label {
                text: chip.label
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
        }
    }
}
