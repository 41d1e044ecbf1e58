import QtQuick
import QtQuick.Controls.Material
import Zuvo

// The tag that marks sample data.
Rectangle {
    objectName: "onbDemoChip"
    implicitWidth: tag.implicitWidth + 14
    implicitHeight: tag.implicitHeight + 6
    radius: 6
    color: AppColors.current.setupAmber
    Label {
        id: tag
        anchors.centerIn: parent
        text: "DEMO"
        color: "white"
        font: Onb.text(10.5, Font.ExtraBold, 0.8)
    }
}
