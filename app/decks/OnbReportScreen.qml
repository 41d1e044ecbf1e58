import QtQuick
import QtQuick.Layouts
import Zuvo

// One deck page full-screen under a title, in the deck's palette: the outstanding page of a side
// for the home money card, the sales page for the top-sellers card.
Rectangle {
    id: root
    objectName: "onbReportScreen"
    property string title
    property string subtitle
    property string page
    property string companyGuid
    property string side
    signal backRequested()
    color: OnbStyle.page

    OnbReportBody { id: body; page: root.page; companyGuid: root.companyGuid; side: root.side }

    Component { id: salesPage; OnbSalesSwipePage {} }
    Component { id: outstandingPage; OnbOutstandingSwipePage {} }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        OnbTitleBar {
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.rightMargin: 16
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            title: root.title
            caption: root.subtitle
            onBackRequested: root.backRequested()
        }
        Loader {
            objectName: "onbReportBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 6
            Layout.rightMargin: 6
            active: body.swipe !== null
            sourceComponent: root.page === "sales" ? salesPage : outstandingPage
            onLoaded: item.pageData = body.swipe
        }
    }
}
