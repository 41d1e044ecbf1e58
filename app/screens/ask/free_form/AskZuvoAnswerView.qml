import QtQuick
import QtQuick.Controls
import Zuvo

// The body of an answer: its title, the all-zero notice, the view its spec chose, its legend and the
// line that says how many rows were left out.
Column {
    id: root
    required property var view
    spacing: 8
    Text {
        visible: root.view.kind === "empty"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: root.view.emptyText || ""
        font.pixelSize: 14
        color: AppColors.textSecondary
    }
    Text {
        visible: (root.view.title || "") !== ""
        width: root.width
        wrapMode: Text.WordWrap
        text: root.view.title || ""
        font.pixelSize: 15; font.weight: Font.DemiBold
        color: AppColors.textPrimary
    }
    Rectangle {
        objectName: "askZuvoNotice"
        visible: (root.view.notice || "") !== ""
        width: root.width
        height: noticeText.implicitHeight + 16
        radius: 8
        color: AppColors.iconBgAmber
        Row {
            anchors.fill: parent
            anchors.margins: 8
            spacing: 8
            MaterialIcon { name: "info"; size: 16; color: root.view.noticeColour || AppColors.current.answerWarningInk }
            Text {
                id: noticeText
                width: parent.width - 30
                wrapMode: Text.WordWrap
                text: root.view.notice || ""
                font.pixelSize: 12
                color: root.view.noticeColour || AppColors.current.answerWarningInk
            }
        }
    }
    AskZuvoLegend {
        visible: (root.view.kind === "bar" || root.view.kind === "line") && (root.view.legend || []).length > 0
        width: root.width
        entries: visible ? root.view.legend : []
    }
    Loader {
        width: root.width
        active: root.view.kind !== undefined && root.view.kind !== "empty"
        sourceComponent: root.view.kind === "table" ? table
                       : root.view.kind === "kpi" ? kpi
                       : root.view.kind === "hbars" ? bars
                       : root.view.kind === "pie" ? pie : chart
    }
    Text {
        visible: (root.view.footer || "") !== ""
        text: root.view.footer || ""
        font.pixelSize: 12
        color: AppColors.textSecondary
    }
    Component { id: table; AskZuvoTable { view: root.view; width: root.width } }
    Component { id: kpi; AskZuvoKpiCards { view: root.view; width: root.width } }
    Component { id: bars; AskZuvoRankedBars { view: root.view; width: root.width } }
    Component { id: pie; AskZuvoPieChart { view: root.view; width: root.width } }
    Component { id: chart; AskZuvoChart { view: root.view; width: root.width } }
}
