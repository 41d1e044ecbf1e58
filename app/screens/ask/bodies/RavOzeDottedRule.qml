import QtQuick
import Zuvo

// A dotted underline under a tappable label: links in the cash-flow tables never use a solid rule.
Row {
    id: root
    property color color: AppColors.current.brand
    height: 2
    spacing: 2
    clip: true
    Repeater {
        model: Math.max(0, Math.floor(root.width / 4))
        delegate: Rectangle { width: 2; height: 1; color: root.color }
    }
}
