import QtQuick
import QtQuick.Layouts
import Zuvo

// One company's insight deck: a flat top bar with its name over the deck's caption, and the six
// pages in the swipe deck. The opener says what Back and the last page's finish do.
Rectangle {
    id: root
    objectName: "onbHomeScreen"
    property string companyGuid
    property string companyName
    property string finishLabel
    readonly property alias screenState: screen
    signal backRequested()
    signal finishRequested()
    color: OnbStyle.page

    OnbHomeScreenState {
        id: screen
        companyGuid: root.companyGuid
        finishLabel: root.finishLabel
        onFinished: root.finishRequested()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        OnbTitleBar {
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.rightMargin: 16
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            title: root.companyName
            caption: "Zuvo, your pocket CFO, reporting"
            onBackRequested: root.backRequested()
        }
        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: screen.deck !== null
            sourceComponent: OnbSwipeDeck { deck: screen.deck }
        }
    }
}
