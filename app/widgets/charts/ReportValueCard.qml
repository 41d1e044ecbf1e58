pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zuvo

// The headline figure of a metric: its icon tile, the value and unit on one baseline, the label,
// and the information button when the metric has an explanation.
ShadowCard {
    id: root
    objectName: "reportValueCard"
    property string value: "—"
    property string unit: ""
    property string label: ""
    property string iconSource: ""
    property color iconBgColor: AppColors.current.valueIconFill
    property string metaId: ""
    property string fromText: ""
    property string toText: ""
    readonly property color muted: AppColors.current.textSecondary
    padding: 20
    fill: AppColors.current.surface
    borderColor: AppColors.current.cardBorder

    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        Rectangle {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: 12
            color: root.iconBgColor
            Image {
                anchors.centerIn: parent
                width: 22; height: 22
                source: root.iconSource
                sourceSize: Qt.size(44, 44)
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Row {
                spacing: 4
                Text {
                    id: figure
                    objectName: "valueText"
                    text: root.value
                    font: AppTypography.cardValue.font
                    color: AppTypography.cardValue.color
                }
                Text {
                    objectName: "unitText"
                    visible: root.unit !== ""
                    anchors.baseline: figure.baseline
                    text: root.unit
                    font: AppTypography.cardUnit.font
                    color: AppTypography.cardUnit.color
                }
            }
            Text {
                objectName: "valueLabel"
                visible: root.label !== ""
                Layout.fillWidth: true
                text: root.label
                elide: Text.ElideRight
                color: root.muted
                font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
            }
        }
        MetricInfoButton {
            visible: MetricInfoTexts.buttonName(root.metaId) !== ""
            metaId: root.metaId
            fromText: root.fromText
            toText: root.toText
        }
    }
}
