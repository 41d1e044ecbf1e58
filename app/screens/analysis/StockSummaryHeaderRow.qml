import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The wide table's column header: lead, name, Qty, Rate (only when the level has items), Value, tail.
Rectangle {
    id: root
    property string nameHeader
    property bool hasRate
    implicitHeight: 36
    color: AppColors.background

    component Head: Label {
        font.pixelSize: 12
        font.weight: Font.Bold
        color: AppColors.textSecondary
        horizontalAlignment: Text.AlignRight
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 0
        Item { Layout.preferredWidth: 32 }
        Head {
            objectName: "stockSummaryNameHeader"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: root.nameHeader
        }
        Head { Layout.preferredWidth: 120; text: "Qty" }
        Head { objectName: "stockSummaryRateHeader"; visible: root.hasRate; Layout.preferredWidth: 92; text: "Rate" }
        Head { Layout.preferredWidth: 128; text: "Value" }
        Item { Layout.preferredWidth: 22 }
    }
}
