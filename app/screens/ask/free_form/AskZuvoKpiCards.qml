pragma ComponentBehavior: Bound
import QtQuick
import Zuvo

// One card per figure of the answer's first row.
Flow {
    id: root
    required property var view
    spacing: 12
    Repeater {
        model: root.view.cards || []
        delegate: Rectangle {
            id: card
            required property var modelData
            objectName: "askZuvoKpiCard"
            width: Math.max(140, figures.implicitWidth + 28)
            height: figures.implicitHeight + 24
            radius: 10
            color: AppColors.pillBg
            Column {
                id: figures
                anchors.centerIn: parent
                spacing: 4
                Text { text: card.modelData.label; font.pixelSize: 12; color: AppColors.textSecondary }
                Text { text: card.modelData.value; font.pixelSize: 22; font.bold: true; color: AppColors.textPrimary }
            }
        }
    }
}
