import QtQuick
import QtQuick.Layouts
import Zuvo

// One entry of a ranked list: the rank, the name and the amount, and under the name a bar of its
// share in the family's shade for its position.
ColumnLayout {
    id: root
    property int rank
    property int rowCount: 1
    property string name
    property string amountText
    property real share
    property int family: OnbStyle.Income
    spacing: 6
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        OnbLabel {
            Layout.preferredWidth: 18
            styleName: "metric"
            options: ({ size: 12.5, color: OnbStyle.muted })
            text: String(root.rank + 1)
        }
        OnbLedgerName {
            objectName: "rankName"
            Layout.fillWidth: true
            name: root.name
        }
        OnbLabel {
            objectName: "rankAmount"
            styleName: "metric"
            text: root.amountText
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: 26
        implicitHeight: 4
        radius: 2
        color: OnbStyle.track
        Rectangle {
            width: parent.width * Math.max(0.015, Math.min(1, root.share))
            height: parent.height
            radius: 2
            color: OnbStyle.shade(root.family, root.rank, root.rowCount)
        }
    }
}
