pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zuvo

// "Money to collect" / "Money to pay": the total owed, who owes most and how old it is, with the
// side pill that switches between customers and suppliers.
HomeUspCard {
    id: root
    objectName: "homeOutstandingCard"
    required property string companyGuid
    property string companyName
    readonly property alias cardState: card

    HomeOutstandingCardState { id: card; companyGuid: root.companyGuid }

    title: card.title
    onTapped: AppNavigator.push("onbReport", { title: card.title, subtitle: root.companyName,
                                               page: "outstanding", companyGuid: root.companyGuid,
                                               side: card.side })

    trailing: [
        Rectangle {
            objectName: "homeOsSidePill"
            implicitWidth: pillRow.implicitWidth + 4
            implicitHeight: pillRow.implicitHeight + 4
            radius: height / 2
            color: AppColors.current.cardTrack
            Row {
                id: pillRow
                anchors.centerIn: parent
                Repeater {
                    model: [{ side: "receivable", label: "Collect" }, { side: "payable", label: "Pay" }]
                    delegate: Rectangle {
                        id: segment
                        required property var modelData
                        readonly property bool current: card.side === modelData.side
                        objectName: "homeOsSide_" + modelData.side
                        width: segmentText.implicitWidth + 20
                        height: segmentText.implicitHeight + 8
                        radius: height / 2
                        color: current ? AppColors.current.brand : "transparent"
                        Text {
                            id: segmentText
                            anchors.centerIn: parent
                            text: segment.modelData.label
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: segment.current ? "white" : AppColors.textSecondary
                        }
                        MouseArea { anchors.fill: parent; onClicked: card.swap(segment.modelData.side) }
                    }
                }
            }
        }
    ]

    Item {
        width: parent.width
        implicitHeight: card.phase === "answer" ? answer.implicitHeight : 132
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
            objectName: "homeOsAnswer"
            visible: card.phase === "answer"
            width: parent.width
            spacing: 8
            OnbCompactHero {
                objectName: "homeOsHero"
                Layout.fillWidth: true
                text_: card.hero
            }
            Text {
                objectName: "homeOsCountLine"
                Layout.fillWidth: true
                text: card.countLine
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 12
                color: AppColors.textSecondary
            }
            OnbAgeStrip {
                Layout.fillWidth: true
                visible: card.ageBuckets.length > 0
                segments: card.ageBuckets
                caption: card.ageCaption
            }
            RowLayout {
                visible: card.biggestName !== ""
                Layout.fillWidth: true
                spacing: 8
                Text {
                    objectName: "homeOsBiggest"
                    Layout.fillWidth: true
                    text: card.biggestName
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                }
                Text {
                    objectName: "homeOsBiggestDetail"
                    text: card.biggestDetail
                    font.pixelSize: 12
                    color: AppColors.textSecondary
                }
            }
        }
    }
}
