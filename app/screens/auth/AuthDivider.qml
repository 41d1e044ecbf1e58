import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A line, "OR", a line.
RowLayout {
    Layout.fillWidth: true
    spacing: 12
    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppColors.divider }
    Label {
        text: "OR"
        color: AuthUi.muted
        font.pixelSize: 11
        font.weight: Font.Bold
        font.letterSpacing: 1
    }
    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppColors.divider }
}
