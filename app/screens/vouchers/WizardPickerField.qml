import QtQuick
import QtQuick.Layouts
import Zuvo

// A labelled box showing a value with an icon at its right; a tap reports `tapped` unless the
// field is inert. `muted` draws a placeholder value such as "Not set".
WizardLabelledBox {
    id: root
    property string value
    property string icon: "expand_more"
    property bool muted: false
    property bool inert: false
    signal tapped()

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 8
        spacing: 6
        WizardText {
            objectName: "pickerValue"
            Layout.fillWidth: true
            text: root.value
            size: 13
            elide: Text.ElideRight
            color: root.disabled || root.muted ? AppColors.current.voucherFaint : AppColors.current.voucherInk
        }
        MaterialIcon { name: root.icon; size: 18; color: AppColors.current.voucherMuted }
    }
    MouseArea {
        anchors.fill: parent
        enabled: !root.inert && !root.disabled
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
