import QtQuick
import QtQuick.Layouts
import Zuvo

// One ranked party: position, name and amount over a bar of its share; a party whose bills add up to
// its balance opens into its bill breakdown.
ColumnLayout {
    id: root
    property var row: ({})
    property int family: OnbStyle.Income
    signal toggled()
    signal loadMoreBills()
    signal choseBills(int rows)
    spacing: 0
    Item {
        Layout.fillWidth: true
        implicitHeight: head.implicitHeight + 18
        Accessible.role: root.row.canOpen === true ? Accessible.Button : Accessible.StaticText
        Accessible.name: root.row.name || ""
        ColumnLayout {
            id: head
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 7
            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                OnbLabel { Layout.preferredWidth: 18; styleName: "metric"; options: ({ size: 12.5, color: OnbStyle.muted }); text: String((root.row.position || 0) + 1) }
                OnbLedgerName { objectName: "osRankName"; Layout.fillWidth: true; styleName: "metric"; options: ({ size: 14.5 }); name: root.row.name || "" }
                OnbLabel { objectName: "osRankAmount"; Layout.leftMargin: 10; styleName: "metric"; text: root.row.text || "" }
                MaterialIcon {
                    objectName: "osRankArrow"
                    visible: root.row.canOpen === true
                    Layout.leftMargin: 4
                    name: root.row.opened === true ? "expand_less" : "expand_more"
                    size: 18
                    color: OnbStyle.muted
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.leftMargin: 18
                implicitHeight: 6
                radius: 4
                color: OnbStyle.track
                Rectangle {
                    width: parent.width * Math.max(0.015, Math.min(1, root.row.share || 0))
                    height: parent.height
                    radius: 4
                    color: OnbStyle.base(root.family)
                }
            }
        }
        TapHandler { enabled: root.row.canOpen === true; onTapped: root.toggled() }
    }
    OnbOsBillBreakdown {
        visible: root.row.opened === true
        Layout.fillWidth: true
        Layout.leftMargin: 18
        Layout.bottomMargin: 8
        info: root.row.breakdown || ({})
        onLoadMore: root.loadMoreBills()
        onChose: rows => root.choseBills(rows)
    }
}
