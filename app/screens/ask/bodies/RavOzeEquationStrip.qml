pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zuvo

// Opening + Money in − Money out = Closing, in one wrapping row; the money cells ask what the money
// was for.
Flow {
    id: root
    objectName: "equationStrip"
    required property var strip
    required property bool dark
    signal moneyTapped()
    readonly property color ink: AppColors.of(dark).answerInk
    readonly property color muted: AppColors.of(dark).answerMutedSlate
    readonly property real cellWidth: 150
    width: parent ? parent.width : implicitWidth
    spacing: 8

    component Cell: Rectangle {
        id: cell
        property string label
        property string value
        property color valueColor: root.ink
        property bool tappable: false
        objectName: "stripCell"
        width: root.cellWidth
        height: 64
        radius: 10
        color: tappable ? AppColors.of(root.dark).answerEquationFill : AppColors.of(root.dark).answerCard
        border.color: tappable ? AppColors.of(root.dark).answerBlueLine : AppColors.of(root.dark).answerBorder
        Column {
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 4
            Label {
                text: cell.label.toUpperCase()
                font.pixelSize: 10
                font.letterSpacing: 0.8
                color: root.muted
            }
            Label {
                objectName: "stripValue"
                width: parent.width
                text: cell.value
                font.pixelSize: 18
                font.weight: Font.Bold
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                elide: Text.ElideNone
                color: cell.valueColor
            }
        }
        MouseArea {
            objectName: "stripTap"
            anchors.fill: parent
            enabled: cell.tappable
            visible: cell.tappable
            cursorShape: Qt.PointingHandCursor
            onClicked: root.moneyTapped()
        }
    }
    component Operator: Label {
        height: 64
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 22
        font.weight: Font.DemiBold
        color: root.muted
    }

    Cell { label: "Opening"; value: root.strip.opening ?? "" }
    Operator { text: "+" }
    Cell { label: "Money in"; value: root.strip.moneyIn ?? ""; valueColor: root.strip.inColor ?? root.ink; tappable: true }
    Operator { text: "−" }
    Cell { label: "Money out"; value: root.strip.moneyOut ?? ""; valueColor: root.strip.outColor ?? root.ink; tappable: true }
    Operator { text: "=" }
    Cell { label: "Closing"; value: root.strip.closing ?? "" }
}
