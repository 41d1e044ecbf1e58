pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zuvo

// The frame of a home money card: the upper-case title with an optional trailing piece, the body,
// and the "Full report" footer; the whole card is one tap target.
DashboardCard {
    id: root
    property string title
    property string actionLabel: "Full report"
    // The piece at the right of the title, and the body: items placed in the card's slots.
    property alias trailing: trailingSlot.data
    default property alias body: bodySlot.data
    signal tapped()
    implicitHeight: column.implicitHeight + 32

    MouseArea { objectName: "homeUspCardTap"; anchors.fill: parent; onClicked: root.tapped() }

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                objectName: "homeUspTitle"
                Layout.fillWidth: true
                text: root.title.toUpperCase()
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 11
                font.weight: Font.Bold
                font.letterSpacing: 0.8
                color: AppColors.textSecondary
            }
            Item {
                id: trailingSlot
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
            }
        }
        Item {
            id: bodySlot
            Layout.fillWidth: true
            implicitHeight: childrenRect.height
        }
        RowLayout {
            spacing: 2
            Text { text: root.actionLabel; font.pixelSize: 13; font.weight: Font.Bold; color: AppColors.current.brand }
            MaterialIcon { name: "chevron_right"; size: 18; color: AppColors.current.brand }
        }
    }
}
