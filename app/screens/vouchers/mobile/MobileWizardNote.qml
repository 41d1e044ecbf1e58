import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A soft grey note strip with an info icon.
Rectangle {
    id: root
    property string text
    Layout.fillWidth: true
    implicitHeight: noteText.implicitHeight + 20
    radius: 10
    color: AppColors.pillBg
    RowLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8
        MaterialIcon { name: "info_outline"; size: 18; color: AppColors.textSecondary; Layout.alignment: Qt.AlignTop }
        Label {
            id: noteText
            Layout.fillWidth: true
            text: root.text
            wrapMode: Text.WordWrap
            font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
            color: AppColors.textSecondary
        }
    }
}
