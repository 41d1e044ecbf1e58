pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zuvo

// What a metric counts: title, definition, the GST and time facts, the lists, and where it comes from.
ColumnLayout {
    id: root
    objectName: "metricInfoBody"
    property var texts: ({})
    readonly property color muted: AppColors.current.textSecondary
    spacing: 14

    component FactRow: RowLayout {
        id: fact
        property string icon
        property string text
        property color tone
        Layout.fillWidth: true
        spacing: 10
        Rectangle {
            Layout.alignment: Qt.AlignTop
            width: 28; height: 28; radius: 8
            color: Qt.rgba(fact.tone.r, fact.tone.g, fact.tone.b, 0.10)
            MaterialIcon { anchors.centerIn: parent; name: fact.icon; size: 15; color: fact.tone }
        }
        Text {
            objectName: "factText"
            Layout.fillWidth: true
            text: fact.text
            wrapMode: Text.WordWrap
            font.pixelSize: 13 // pixel sizes are whole
            lineHeight: 1.45
            color: AppColors.textPrimary
        }
    }
    component ListBlock: ColumnLayout {
        id: block
        property string title
        property var entries: []
        property string icon
        property color tone
        Layout.fillWidth: true
        visible: entries && entries.length > 0
        spacing: 6
        Text {
            text: block.title.toUpperCase()
            font: AppTypography.cardLabel.font
            color: AppTypography.cardLabel.color
        }
        Repeater {
            model: block.entries
            RowLayout {
                id: line
                required property string modelData
                Layout.fillWidth: true
                spacing: 8
                MaterialIcon { Layout.alignment: Qt.AlignTop; name: block.icon; size: 14; color: block.tone }
                Text {
                    Layout.fillWidth: true
                    text: line.modelData
                    wrapMode: Text.WordWrap
                    font.pixelSize: 13 // pixel sizes are whole
                    lineHeight: 1.45
                    color: AppColors.textPrimary
                }
            }
        }
    }

    Text {
        objectName: "infoTitle"
        Layout.fillWidth: true
        text: root.texts.title || ""
        wrapMode: Text.WordWrap
        font: AppTypography.pageTitle.font
        color: AppTypography.pageTitle.color
    }
    Text {
        objectName: "infoSummary"
        Layout.fillWidth: true
        text: root.texts.summary || ""
        wrapMode: Text.WordWrap
        font.pixelSize: 14
        lineHeight: 1.5
        color: AppColors.textPrimary
    }
    FactRow { objectName: "gstFact"; icon: root.texts.gstIcon || "percent"; text: root.texts.gstText || ""; tone: root.texts.gstColor || AppColors.current.brandLight }
    FactRow { objectName: "timeFact"; icon: root.texts.timeIcon || "date_range"; text: root.texts.timeText || ""; tone: AppColors.current.positive }
    ListBlock { title: "What is counted"; entries: root.texts.counted || []; icon: "add_circle_outline"; tone: AppColors.current.positive }
    ListBlock { title: "What is not"; entries: root.texts.notCounted || []; icon: "remove_circle_outline"; tone: AppColors.current.negativeBright }
    ListBlock { title: "Worth knowing"; entries: root.texts.worthKnowing || []; icon: "info_outline"; tone: AppColors.current.chartSecondary }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: source.implicitHeight + 24
        radius: 10
        color: AppColors.current.pillBg
        Text {
            id: source
            objectName: "infoSource"
            x: 12; y: 12
            width: parent.width - 24
            text: "Where it comes from\n" + (root.texts.whereFrom || "")
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            color: root.muted
        }
    }
}
