import QtQuick
import Zuvo

// A money card's still placeholder while its read runs: four grey bars.
Item {
    id: root
    objectName: "homeUspSkeleton"
    implicitHeight: 132
    readonly property color tone: AppColors.current.divider
    Column {
        spacing: 0
        Rectangle { width: 150; height: 30; radius: 6; color: root.tone }
        Item { width: 1; height: 12 }
        Rectangle { width: 190; height: 12; radius: 6; color: root.tone }
        Item { width: 1; height: 16 }
        Rectangle { width: root.width; height: 8; radius: 6; color: root.tone }
        Item { width: 1; height: 12 }
        Rectangle { width: Math.min(210, root.width); height: 12; radius: 6; color: root.tone }
    }
}
