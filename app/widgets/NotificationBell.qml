pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The bell of the phone's Home title row: unread badge, and the sheet of notifications that marks
// them all read when it closes. A row with a company asks for that company through openCompany.
Item {
    id: root
    objectName: "notificationBell"
    signal openCompany(string guid)
    implicitWidth: 34
    implicitHeight: 34

    NotificationBellState {
        id: bell
        onSheetRequested: sheet.open()
    }
    readonly property alias bellState: bell

    // Fresh notifications once the page is up.
    Component.onCompleted: Qt.callLater(bell.firstFrameShown)

    AbstractButton {
        id: button
        objectName: "notificationBellButton"
        anchors.fill: parent
        onClicked: bell.open()
        background: Rectangle {
            radius: width / 2
            color: AppColors.current.surface
            border.width: 1
            border.color: AppColors.current.divider
        }
        contentItem: MaterialIcon { name: "notifications_none"; size: 18; color: AppColors.textPrimary }
    }
    Rectangle {
        objectName: "notificationBadge"
        visible: bell.badgeText !== ""
        anchors { right: parent.right; top: parent.top; rightMargin: -4; topMargin: -4 }
        height: 16
        width: Math.max(16, badgeLabel.implicitWidth + 8)
        radius: 8
        color: AppColors.current.danger
        border.width: 1.5
        border.color: AppColors.current.surface
        Text {
            id: badgeLabel
            objectName: "notificationBadgeText"
            anchors.centerIn: parent
            text: bell.badgeText
            color: "white"
            font.pixelSize: 9
            font.weight: Font.Bold
        }
    }

    Drawer {
        id: sheet
        objectName: "notificationSheet"
        font.capitalization: Font.MixedCase
        parent: Overlay.overlay
        edge: Qt.BottomEdge
        width: parent ? parent.width : 0
        height: parent ? parent.height * bell.sheetFraction : 0
        modal: true
        interactive: false // its height follows the handle instead
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: bell.sheetClosed()
        background: Rectangle {
            color: AppColors.surface
            radius: 20
            Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 20; color: parent.color }
        }
        // The handle and the header drag the sheet taller or shorter; well below its smallest
        // height it closes.
        MouseArea {
            id: handle
            objectName: "notificationSheetHandle"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: header.y + header.height + 24
            property real lastY: 0
            function sceneY(mouse) { return mapToItem(null, mouse.x, mouse.y).y }
            onPressed: (mouse) => lastY = sceneY(mouse)
            onPositionChanged: (mouse) => {
                const y = sceneY(mouse)
                bell.dragSheetBy((lastY - y) / Math.max(1, sheet.parent.height))
                lastY = y
            }
            onReleased: if (bell.releaseSheet()) sheet.close()
            onCanceled: bell.releaseSheet()
        }
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 8
            Rectangle { Layout.alignment: Qt.AlignHCenter; width: 36; height: 4; radius: 2; color: AppColors.divider }
            RowLayout {
                id: header
                Layout.fillWidth: true
                Label { text: "Notifications"; font.bold: true; font.pixelSize: 17; Layout.fillWidth: true; color: AppColors.textPrimary }
                BusyIndicator { objectName: "notificationSheetSpinner"; visible: bell.loading; running: visible; implicitWidth: 22; implicitHeight: 22 }
            }
            ColumnLayout {
                objectName: "notificationEmpty"
                visible: bell.notifications.length === 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 6
                Item { Layout.fillHeight: true }
                MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "notifications_off"; size: 36; color: AppColors.textSecondary }
                Label { Layout.alignment: Qt.AlignHCenter; text: "Nothing yet"; font.bold: true; color: AppColors.textPrimary }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: root.emptyText
                    color: AppColors.textSecondary
                }
                Item { Layout.fillHeight: true }
            }
            ListView {
                objectName: "notificationList"
                visible: bell.notifications.length > 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: 8
                model: bell.notifications
                delegate: ItemDelegate {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "notificationRow_" + index
                    width: ListView.view.width
                    padding: 12
                    enabled: true
                    onClicked: {
                        if (row.modelData.companyGuid === "")
                            return
                        sheet.close()
                        root.openCompany(row.modelData.companyGuid)
                    }
                    background: Rectangle {
                        radius: 12
                        color: AppColors.surface
                        border.width: 1
                        border.color: row.modelData.read ? AppColors.divider : AppColors.current.unreadBorder
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            width: 32; height: 32; radius: 8
                            color: AppColors.current.tealWash
                            MaterialIcon { anchors.centerIn: parent; name: "check_circle"; size: 18; color: AppColors.current.teal }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            RowLayout {
                                Layout.fillWidth: true
                                Label {
                                    objectName: "notificationTitle"
                                    Layout.fillWidth: true
                                    text: row.modelData.title
                                    elide: Text.ElideRight
                                    font.weight: row.modelData.read ? Font.DemiBold : Font.ExtraBold
                                    color: AppColors.textPrimary
                                }
                                Rectangle { visible: !row.modelData.read; width: 8; height: 8; radius: 4; color: AppColors.current.brand }
                            }
                            Label { Layout.fillWidth: true; text: row.modelData.body; wrapMode: Text.WordWrap; color: AppColors.textPrimary }
                            Label {
                                visible: row.modelData.ago !== ""
                                text: row.modelData.ago
                                font.pixelSize: 11
                                color: AppColors.textSecondary
                            }
                        }
                    }
                }
            }
        }
    }
    readonly property string emptyText: "When a company finishes its first sync from the desktop app, it shows up here."
}
