import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A card's run button: a play icon and its text, filled in the accent blue.
Button {
    id: root
    property string iconName: "play_arrow"
    highlighted: true
    font.capitalization: Font.MixedCase
    contentItem: RowLayout {
        spacing: 6
        Item { Layout.fillWidth: true }
        MaterialIcon { name: root.iconName; size: 18; color: root.enabled ? "white" : AppColors.textSecondary }
        Label { text: root.text; font: root.font; color: root.enabled ? "white" : AppColors.textSecondary }
        Item { Layout.fillWidth: true }
    }
}
