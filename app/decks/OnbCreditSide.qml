pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zuvo

// Advances held: customers' money received against no invoice, its total and the first parties.
Rectangle {
    id: root
    property var card: ({})
    objectName: "osCreditSide"
    color: OnbStyle.fill
    radius: 8
    implicitHeight: column.implicitHeight + 24
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 0
        OnbSectionHead { Layout.fillWidth: true; title: "Advances held"; tag: "CUSTOMER MONEY"; tagColor: OnbStyle.base(OnbStyle.Income) }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 19
            Layout.bottomMargin: 9
            OnbLabel { Layout.fillWidth: true; styleName: "label"; text: "Received against no invoice" }
            OnbLabel { objectName: "osCreditTotal"; styleName: "metric"; options: ({ size: 17, color: OnbStyle.base(OnbStyle.Income) }); text: root.card.creditTotal || "" }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: OnbStyle.border }
        Repeater {
            model: root.card.creditParties || []
            delegate: ColumnLayout {
                id: entry
                required property var modelData
                required property int index
                Layout.fillWidth: true
                spacing: 0
                Rectangle { visible: entry.index > 0; Layout.fillWidth: true; implicitHeight: 1; color: OnbStyle.border }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 9
                    Layout.bottomMargin: 9
                    OnbLabel { Layout.fillWidth: true; styleName: "detail"; maximumLineCount: 1; elide: Text.ElideRight; text: entry.modelData.name }
                    OnbLabel { Layout.leftMargin: 10; styleName: "metric"; options: ({ size: 12.5 }); text: entry.modelData.text }
                }
            }
        }
        OnbLabel { objectName: "osCreditMore"; visible: text !== ""; Layout.topMargin: 8; styleName: "detail"; text: root.card.creditMore || "" }
    }
}
