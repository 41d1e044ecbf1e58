pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A titled card that shows the first rows of a list and more on each "Show more"; the count shown
// stays while the card lives, also when its rows change. The owner repeats its rows inside the
// card up to `visibleCount`.
ShadowCard {
    id: root
    objectName: "expandableCard"
    property string title: ""
    property int initialCount: 5
    property int step: 5
    property int rowCount: 0
    property int visibleCount: initialCount
    readonly property int shownCount: Math.min(visibleCount, rowCount)
    default property alias rows: rowColumn.data
    padding: 20
    fill: AppColors.current.surface
    borderColor: AppColors.current.cardBorder

    Text {
        text: root.title
        font: AppTypography.chartSectionTitle.font
        color: AppTypography.chartSectionTitle.color
    }
    ColumnLayout {
        id: rowColumn
        Layout.fillWidth: true
        spacing: 0
    }
    Button {
        objectName: "showMore"
        visible: root.visibleCount < root.rowCount
        Layout.alignment: Qt.AlignHCenter
        flat: true
        text: "Show more"
        font.capitalization: Font.MixedCase
        font.pixelSize: 13
        Material.foreground: AppColors.current.brandLight
        onClicked: root.visibleCount += root.step
    }
}
