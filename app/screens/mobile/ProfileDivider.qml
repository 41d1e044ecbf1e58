import QtQuick
import QtQuick.Layouts
import Zuvo

// The one-pixel rule between a card's rows.
Rectangle {
    Layout.fillWidth: true
    implicitHeight: 1
    color: AppColors.divider
}
