pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zuvo

// "Top clients" / "Top selling items": the three that bring in the most sales this period, and the
// sentence that says what they cover.
HomeUspCard {
    id: root
    objectName: "homeTopSellersCard"
    required property string companyGuid
    property string companyName
    property string companyType
    readonly property alias cardState: card

    HomeTopSellersCardState { id: card; companyGuid: root.companyGuid; companyType: root.companyType }

    title: card.title
    // Opened with the title shown at the moment of the tap.
    onTapped: AppNavigator.push("onbReport", { title: card.title, subtitle: root.companyName,
                                               page: "sales", companyGuid: root.companyGuid })

    trailing: [
        Rectangle {
            objectName: "homeTopPeriod"
            visible: card.periodLabel !== ""
            implicitWidth: periodText.implicitWidth + 16
            implicitHeight: periodText.implicitHeight + 6
            radius: height / 2
            color: AppColors.current.cardTrack
            Text {
                id: periodText
                anchors.centerIn: parent
                text: card.periodLabel
                font.pixelSize: 11
                font.weight: Font.Bold
                color: AppColors.textSecondary
            }
        }
    ]

    Item {
        width: parent.width
        implicitHeight: card.phase === "answer" ? answer.implicitHeight : 150
        HomeUspSkeleton { anchors.fill: parent; visible: card.phase === "loading" }
        HomeUspMessage {
            anchors.fill: parent
            visible: card.phase === "failed" || card.phase === "empty"
            text: card.message
            retryable: card.phase === "failed"
            onRetry: card.retry()
        }
        ColumnLayout {
            id: answer
            objectName: "homeTopAnswer"
            visible: card.phase === "answer"
            width: parent.width
            spacing: 10
            Repeater {
                model: card.rows
                delegate: OnbRankRow {
                    required property var modelData
                    objectName: "homeRankRow"
                    Layout.fillWidth: true
                    rank: modelData.position - 1
                    rowCount: card.rows.length
                    name: modelData.label
                    amountText: modelData.value
                    share: modelData.share
                }
            }
            Text {
                objectName: "homeTopBasis"
                Layout.fillWidth: true
                text: card.basis
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font.pixelSize: 12
                color: AppColors.textSecondary
            }
        }
    }
}
