pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zuvo

// One figure box of the dashboard grid. Its three text blocks have fixed heights, so every card is
// MetricCardMetrics.heightOf tall whatever its texts.
DashboardCard {
    id: root
    objectName: "metricCard_" + key
    property string key
    property string iconSource
    property color iconBackground
    property string label
    property string valueText
    property string unit
    property string fromText
    property string toText
    property string subText // in place of the catalogue's period line
    property bool unavailable: false
    property bool tappable: false
    property real textScale: 1
    signal tapped()

    readonly property color secondary: AppColors.current.textSecondary
    readonly property color primary: AppColors.current.textPrimary
    implicitHeight: MetricCardMetrics.heightOf(textScale)

    TapHandler { enabled: root.tappable; onTapped: root.tapped() }

    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 0
        Rectangle {
            width: 36; height: 36; radius: 10
            color: root.iconBackground
            Image { anchors.centerIn: parent; width: 18; height: 18; source: root.iconSource; sourceSize: Qt.size(36, 36) }
        }
        Item { width: 1; height: 12 }
        Text {
            objectName: "metricLabel"
            width: parent.width
            height: MetricCardMetrics.linesHeight(root.textScale, 11, 1.25, 2)
            text: root.label
            font.pixelSize: 11 * root.textScale
            font.weight: Font.DemiBold
            font.letterSpacing: 0.8
            lineHeightMode: Text.FixedHeight // font size x factor, as the block's height counts it
            lineHeight: 11 * 1.25 * root.textScale
            color: root.secondary
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Item { width: 1; height: 4 }
        Item {
            width: parent.width
            height: MetricCardMetrics.linesHeight(root.textScale, 22, 1.3, 1)
            RowLayout {
                id: valueRow
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                spacing: 4
                // Shrinks, never grows, to the room the card leaves.
                scale: Math.min(1, parent.width / Math.max(1, implicitWidth))
                transformOrigin: Item.BottomLeft
                Text {
                    objectName: "metricValue"
                    Layout.alignment: Qt.AlignBaseline
                    text: root.unavailable ? "—" : root.valueText
                    font.pixelSize: 22 * root.textScale
                    font.weight: Font.Bold
                    font.letterSpacing: -0.5
                    color: root.unavailable ? root.secondary : root.primary
                }
                Text {
                    objectName: "metricUnit"
                    Layout.alignment: Qt.AlignBaseline
                    visible: !root.unavailable && root.unit !== ""
                    text: root.unit
                    font.pixelSize: 13 * root.textScale
                    font.weight: Font.Medium
                    color: root.secondary
                }
            }
        }
        Item { width: 1; height: 6 }
        // At a large text scale the period and its basis take a smaller size, down to 8 points, where
        // their two lines would not hold them whole ("· before GST" was cut).
        TextMetrics {
            id: basisMetrics
            font.pixelSize: 10 * root.textScale
            font.weight: Font.Medium
            text: basis.text
        }
        Text {
            id: basis
            objectName: "metricBasis"
            width: parent.width
            height: MetricCardMetrics.linesHeight(root.textScale, 10, 1.3, 2)
            text: root.subText !== "" && !root.unavailable ? root.subText
                  : MetricCardMetrics.basisText(root.key, root.fromText, root.toText, root.unavailable)
            // Two lines hold about three quarters of their width in words.
            font.pixelSize: Math.max(8, Math.min(10 * root.textScale,
                                                 10 * root.textScale * 1.5 * width / Math.max(1, basisMetrics.advanceWidth)))
            font.weight: Font.Medium
            lineHeightMode: Text.FixedHeight
            lineHeight: 10 * 1.3 * root.textScale
            color: root.secondary
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
