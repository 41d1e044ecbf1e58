import QtQuick
import Zuvo

// The dashboard's card frame: 14 corners on the dark or white surface, the theme's thin border in
// the dark theme and its soft shadow in the light one.
Rectangle {
    id: root
    property bool bordered: true
    radius: 14
    color: AppColors.current.surface
    border.width: bordered && AppBrightness.dark ? 0.5 : 0
    border.color: AppColors.current.cardBorderDark

    Rectangle {
        visible: !AppBrightness.dark
        z: -1
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        radius: parent.radius
        color: AppColors.current.cardShade
    }
}
