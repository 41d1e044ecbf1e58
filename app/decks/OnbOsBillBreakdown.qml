pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zuvo

// A party's open bills, oldest first, with their dates and how late each is; "Load more" and the
// row-count menu report to the owner, which keeps how many are listed.
Rectangle {
    id: root
    property var info: ({})
    signal loadMore()
    signal chose(int rows)
    objectName: "osBillBreakdown"
    color: OnbStyle.fill
    radius: 8
    implicitHeight: column.implicitHeight + 20
    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 10
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            OnbLabel { Layout.fillWidth: true; styleName: "labelStrong"; color: OnbStyle.muted; text: root.info.header || "" }
            OnbLabel { styleName: "metric"; text: root.info.total || "" }
        }
        Repeater {
            model: root.info.bills || []
            delegate: ColumnLayout {
                id: billLine
                required property var modelData
                required property int index
                Layout.fillWidth: true
                spacing: 4
                Rectangle { visible: billLine.index > 0; Layout.fillWidth: true; implicitHeight: 1; color: OnbStyle.border }
                RowLayout {
                    objectName: "osBill"
                    Layout.fillWidth: true
                    spacing: 10
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1
                        OnbLabel { Layout.fillWidth: true; styleName: "metric"; options: ({ size: 12.5 }); maximumLineCount: 1; elide: Text.ElideRight; text: billLine.modelData.reference }
                        OnbLabel { objectName: "osBillNote"; Layout.fillWidth: true; styleName: "caption"; options: ({ color: OnbStyle.muted }); wrapMode: Text.Wrap; text: OnbStyle.unbroken(billLine.modelData.note) }
                    }
                    OnbLabel { styleName: "metric"; options: ({ size: 12.5 }); text: billLine.modelData.text }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: root.info.controls === true
            OnbTextAction { objectName: "osBillsMore"; visible: (root.info.more || "") !== ""; text: root.info.more || ""; onTapped: root.loadMore() }
            Item { Layout.fillWidth: true }
            OnbRowCountMenu { total: root.info.count || 0; shown: root.info.listed || 0; onChose: rows => root.chose(rows) }
        }
        OnbLabel { objectName: "osBillsCaption"; Layout.fillWidth: true; Layout.topMargin: -2; styleName: "caption"; wrapMode: Text.Wrap; text: OnbStyle.unbroken(root.info.caption || "") }
    }
}
