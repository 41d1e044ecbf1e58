pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// The salary composition: one strip of the heads, a legend line each and the credit-side notes.
RavOzeCustomCard {
    id: root
    objectName: "salaryBody"
    required property RavOzeAnswerScreenState screen
    readonly property var model: screen.bodies.model
    readonly property var slices: model.slices ?? []
    readonly property real weights: {
        let sum = 0
        for (const s of slices)
            sum += s.weight
        return sum
    }
    visible: slices.length > 0
    spacing: 8

    // The strip: square inner edges, rounded outer ones.
    Row {
        id: strip
        objectName: "salaryStrip"
        width: parent.width
        height: 28
        Repeater {
            model: root.slices
            delegate: Item {
                id: slice
                required property var modelData
                required property int index
                objectName: "salarySlice"
                width: root.weights > 0 ? strip.width * modelData.weight / root.weights : 0
                height: strip.height
                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: slice.modelData.color
                }
                Rectangle {
                    visible: root.slices.length > 1
                    x: slice.index === 0 ? parent.width / 2 : 0
                    width: slice.index === 0 || slice.index === root.slices.length - 1 ? parent.width / 2 : parent.width
                    height: parent.height
                    color: slice.modelData.color
                }
                Label {
                    objectName: "salarySliceLabel"
                    anchors.fill: parent
                    anchors.margins: 2
                    visible: text !== ""
                    text: slice.modelData.label
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    color: slice.modelData.darkText ? AppColors.current.answerInkLight : AppColors.current.answerOnBrand
                }
            }
        }
    }
    Label {
        text: root.model.caption ?? ""
        font.pixelSize: 12
        color: AppColors.of(root.dark).answerMuted
    }
    Repeater {
        model: root.model.legend ?? []
        delegate: RowLayout {
            id: head
            required property var modelData
            objectName: "salaryLegend"
            width: parent ? parent.width : 0
            spacing: 8
            Rectangle { Layout.preferredWidth: 12; Layout.preferredHeight: 12; radius: 3; color: head.modelData.color }
            Label {
                Layout.fillWidth: true
                text: head.modelData.name
                elide: Text.ElideRight
                font.pixelSize: 13
                font.underline: head.modelData.tappable && nameHover.hovered
                color: head.modelData.tappable ? AppColors.of(root.dark).answerAccent : AppColors.of(root.dark).answerInk
                HoverHandler { id: nameHover; enabled: head.modelData.tappable; cursorShape: Qt.PointingHandCursor }
                TapHandler {
                    enabled: head.modelData.tappable
                    onTapped: root.screen.drills.openLedger(head.modelData.name)
                }
            }
            Label {
                text: head.modelData.amount
                font.pixelSize: 13
                font.weight: Font.Bold
                color: AppColors.of(root.dark).answerInk
            }
        }
    }
    Repeater {
        model: root.model.notes ?? []
        delegate: Label {
            required property string modelData
            width: parent ? parent.width : 0
            text: modelData
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: AppColors.of(root.dark).answerMuted
        }
    }
}
