import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Stands in for the insight deck screen until it is built: records its route and arguments, and its
// back and finish buttons close it as the deck's own would.
DemoModeScope {
    id: root
    property string companyGuid
    property string companyName
    screen: Component {
        PlaceholderScreen {
            heading: "Insight decks"
            detail: root.companyName
            Component.onCompleted: AppNavigator.recordPlaceholder("insightDecks",
                                                                  { companyGuid: root.companyGuid, companyName: root.companyName })
            RowLayout {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 48
                spacing: 12
                Button { objectName: "deckBack"; text: "Back"; onClicked: AppNavigator.pop() }
                Button { objectName: "deckFinish"; text: "Finish"; highlighted: true; onClicked: AppNavigator.pop() }
            }
        }
    }
}
