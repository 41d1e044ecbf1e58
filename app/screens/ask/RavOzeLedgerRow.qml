import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One ledger of a picker sheet: its name, and under it its group and balance; a check at the end
// of the chosen one.
ItemDelegate {
    id: root
    property string name
    property string detail
    property bool marked
    contentItem: RowLayout {
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label { Layout.fillWidth: true; text: root.name; elide: Text.ElideRight; maximumLineCount: 1; color: AppColors.textPrimary }
            Label { Layout.fillWidth: true; text: root.detail; elide: Text.ElideRight; maximumLineCount: 1; font.pixelSize: 12; color: AppColors.textSecondary }
        }
        MaterialIcon { visible: root.marked; name: "check"; size: 20; color: AppColors.current.brand }
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppColors.divider }
}
