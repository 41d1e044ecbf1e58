import QtQuick
import QtQuick.Controls.Material
import Zuvo

// In the chart's place while its series loads: a blue spinner 32 units across, stroke 3.
Item {
    id: root
    objectName: "shimmer-trend"
    property real placeholderHeight: 200
    implicitWidth: 320
    implicitHeight: placeholderHeight
    BusyIndicator {
        objectName: "chartSpinner"
        anchors.centerIn: parent
        width: 32; height: 32
        padding: 0
        running: root.visible
        Material.accent: AppColors.current.brandLight
        contentItem: Item {
            implicitWidth: 32; implicitHeight: 32
            Canvas {
                id: arc
                anchors.fill: parent
                onPaint: {
                    const ctx = getContext("2d");
                    ctx.reset();
                    ctx.strokeStyle = AppColors.current.brandLight;
                    ctx.lineWidth = 3;
                    ctx.lineCap = "round";
                    ctx.beginPath();
                    ctx.arc(width / 2, height / 2, (width - 3) / 2, 0, Math.PI * 1.5);
                    ctx.stroke();
                }
                RotationAnimator on rotation {
                    from: 0; to: 360; duration: 1000
                    loops: Animation.Infinite
                    running: root.visible
                }
            }
        }
    }
}
