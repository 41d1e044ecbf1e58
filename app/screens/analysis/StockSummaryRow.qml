pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One row of a stock summary level, in the wide table form or the narrow two-line form. Group rows
// open their level when tapped; item rows take no taps.
ItemDelegate {
    id: root
    required property int index
    required property bool isGroup
    required property string name
    required property bool hasSubGroups
    required property string countText
    required property string unit
    required property string qtyText
    required property bool qtyNegative
    required property bool qtyMixed
    required property string rateText
    required property string valueText
    required property bool valueZero
    required property string narrowLine
    required property bool narrowNegative
    property bool narrow
    property bool hasRate
    signal opened(string groupName)

    readonly property color accent: AppColors.current.exportBlue
    readonly property color negative: AppColors.current.negative
    objectName: "stockSummaryRow_" + index
    enabled: isGroup
    hoverEnabled: isGroup
    padding: 0
    // A narrow row grows with a name that wraps to a second line.
    implicitHeight: narrow ? Math.max(62, narrowColumn.implicitHeight + 16) : 56
    onClicked: if (isGroup) opened(name)

    background: Rectangle {
        color: root.hovered ? AppColors.current.stockRowHover : "transparent"
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppColors.divider }
    }

    contentItem: Item {
        // Wide form.
        RowLayout {
            objectName: "stockSummaryWideRow"
            visible: !root.narrow
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 0
            Item {
                Layout.preferredWidth: 32
                Layout.fillHeight: true
                MaterialIcon {
                    visible: root.isGroup
                    anchors.verticalCenter: parent.verticalCenter
                    name: root.hasSubGroups ? "folder" : "folder_open"
                    size: 20
                    color: root.accent
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Label {
                    Layout.fillWidth: true
                    text: root.name
                    font.weight: root.isGroup ? Font.Bold : Font.DemiBold
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    color: AppColors.textPrimary
                }
                Label {
                    visible: text !== ""
                    text: root.isGroup ? root.countText : root.unit
                    font.pixelSize: 11
                    color: AppColors.textSecondary
                }
            }
            Label {
                objectName: "stockSummaryQtyCell"
                Layout.preferredWidth: 120
                horizontalAlignment: Text.AlignRight
                text: root.qtyText
                font.weight: root.isGroup || root.qtyNegative ? Font.Bold : Font.DemiBold
                color: root.qtyNegative ? root.negative
                                        : root.qtyMixed ? AppColors.textSecondary : AppColors.textPrimary
            }
            Label {
                visible: root.hasRate
                Layout.preferredWidth: 92
                horizontalAlignment: Text.AlignRight
                text: root.isGroup ? "" : root.rateText
                color: AppColors.textSecondary
            }
            Label {
                Layout.preferredWidth: 128
                horizontalAlignment: Text.AlignRight
                text: root.valueText
                font.weight: root.isGroup ? Font.ExtraBold : Font.Bold
                color: root.valueZero ? AppColors.textSecondary : root.accent
            }
            Item {
                Layout.preferredWidth: 22
                Layout.fillHeight: true
                MaterialIcon {
                    visible: root.isGroup
                    anchors.centerIn: parent
                    name: "chevron_right"
                    size: 18
                    color: AppColors.textSecondary
                }
            }
        }

        // Narrow form.
        RowLayout {
            objectName: "stockSummaryNarrowRow"
            visible: root.narrow
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 8
            spacing: 10
            Rectangle {
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                radius: 8
                color: root.isGroup ? AppColors.current.stockGroupFill : AppColors.pillBg
                MaterialIcon {
                    anchors.centerIn: parent
                    name: root.isGroup ? (root.hasSubGroups ? "folder" : "folder_open") : "inventory"
                    size: 18
                    color: root.isGroup ? root.accent : AppColors.textSecondary
                }
            }
            ColumnLayout {
                id: narrowColumn
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "stockSummaryNarrowName"
                    Layout.fillWidth: true
                    text: root.name
                    font.weight: root.isGroup ? Font.Bold : Font.Normal
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: AppColors.textPrimary
                }
                Label {
                    objectName: "stockSummaryNarrowLine"
                    Layout.fillWidth: true
                    text: root.narrowLine
                    font.pixelSize: 12
                    font.weight: root.narrowNegative ? Font.DemiBold : Font.Normal
                    elide: Text.ElideRight
                    color: root.narrowNegative ? root.negative : AppColors.textSecondary
                }
            }
            Label {
                text: root.valueText
                font.weight: Font.Bold
                color: root.valueZero ? AppColors.textSecondary : AppColors.textPrimary
            }
            MaterialIcon {
                visible: root.isGroup
                name: "chevron_right"
                size: 18
                color: AppColors.textSecondary
            }
        }
    }
}
