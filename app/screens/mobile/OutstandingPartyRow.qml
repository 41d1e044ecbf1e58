import QtQuick
import QtQuick.Layouts
import Zuvo

// One party of the outstanding lists: name over its bill line, the amount over a badge in the
// days colour.
Item {
    id: root
    objectName: "outstandingPartyRow"
    property string name
    property string sub
    property string amount
    property string badge
    property color badgeColor: AppColors.current.grey
    property bool divider: true
    property bool clock: true
    signal tapped()
    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 20

    RowLayout {
        id: row
        y: 10
        width: parent.width
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "partyName"
                Layout.fillWidth: true
                text: root.name
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            Text {
                objectName: "partySub"
                text: root.sub
                font.pixelSize: 12
                color: AppColors.textSecondary
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop | Qt.AlignRight
            spacing: 4
            Text {
                Layout.alignment: Qt.AlignRight
                text: root.amount
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            Rectangle {
                Layout.alignment: Qt.AlignRight
                implicitWidth: badgeRow.implicitWidth + 12
                implicitHeight: badgeRow.implicitHeight + 4
                radius: 6
                color: Qt.rgba(root.badgeColor.r, root.badgeColor.g, root.badgeColor.b, 0.10)
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 3
                    MaterialIcon { visible: root.clock; name: "schedule"; size: 12; color: root.badgeColor }
                    Text {
                        objectName: "partyBadge"
                        text: root.badge
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: root.badgeColor
                    }
                }
            }
        }
    }
    TapHandler { onTapped: root.tapped() }
    Rectangle {
        visible: root.divider
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppColors.divider
    }
}
