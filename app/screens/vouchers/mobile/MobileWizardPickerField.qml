import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A tappable field of the wizard showing a value (muted while nothing is chosen) and an icon.
MobileWizardField {
    id: root
    property string value
    property string placeholder
    property string icon: "arrow_drop_down"
    property string probeName
    signal tapped()
    Label {
        anchors.left: parent.left
        anchors.right: pickIcon.left
        anchors.leftMargin: 12
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: root.value !== "" ? root.value : root.placeholder
        color: root.value !== "" ? AppColors.textPrimary : AppColors.textSecondary
        font.pixelSize: Math.round(14 * FontScaleNotifier.textScale)
        elide: Text.ElideRight
    }
    MaterialIcon {
        id: pickIcon
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        name: root.icon
        size: 20
        color: AppColors.textSecondary
    }
    MouseArea {
        objectName: root.probeName
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
