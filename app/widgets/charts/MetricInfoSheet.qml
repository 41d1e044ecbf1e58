import QtQuick
import QtQuick.Controls
import Zuvo

// The bottom sheet that explains a metric, at most 80 % of the window high; closed by a drag down or
// a tap outside.
Drawer {
    id: root
    objectName: "metricInfoSheet"
    property string metaId: ""
    property string fromText: ""
    property string toText: ""
    font.capitalization: Font.MixedCase
    edge: Qt.BottomEdge
    modal: true
    width: parent ? parent.width : 360
    height: Math.min(body.implicitHeight + 56, (parent ? parent.height : 640) * 0.8)
    background: Rectangle {
        color: AppColors.current.surface
        radius: 20
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 20; color: parent.color }
    }

    Rectangle {
        objectName: "sheetHandle"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10
        width: 36; height: 4; radius: 2
        color: AppColors.divider
    }
    Flickable {
        anchors.fill: parent
        anchors.topMargin: 28
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        contentHeight: body.implicitHeight + 20
        clip: true
        interactive: contentHeight > height
        MetricInfoSheetBody {
            id: body
            width: parent.width
            texts: MetricInfoTexts.sheet(root.metaId, root.fromText, root.toText)
        }
    }
}
