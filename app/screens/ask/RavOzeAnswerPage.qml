pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The answer screen as a page of its own: the live title in the app bar, the answer scrolling
// under it. The route "ravOzeAnswer" opens it.
Page {
    id: root
    objectName: "ravOzeAnswerPage"
    property string answerTitle
    property var decoded
    property var context: ({})
    property string questionId
    property var related
    property string eventId
    signal digested(string digest)
    signal retitled(string title)
    background: Rectangle { color: AppColors.background }

    // The bar grows with the live title: up to three wrapped lines.
    header: ToolBar {
        Material.background: AppColors.surface
        implicitHeight: answer.screenState.layout.appBarHeight(root.width)
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "answerBack"
                contentItem: MaterialIcon { name: "arrow_back"; size: 22; color: AppColors.textPrimary }
                onClicked: AppNavigator.pop()
            }
            Label {
                objectName: "answerPageTitle"
                Layout.fillWidth: true
                text: answer.liveTitle !== "" ? answer.liveTitle : root.answerTitle
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                lineHeight: 1.25
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            ToolButton {
                objectName: "saveStar"
                readonly property bool saved: answer.screenState.layout.saved
                visible: answer.screenState.layout.showSaveStar
                contentItem: MaterialIcon {
                    name: parent.saved ? "star" : "star_border"
                    size: 22
                    color: parent.saved ? AppColors.current.brand : AppColors.textSecondary
                }
                ToolTip.visible: hovered
                ToolTip.text: saved ? "Saved · tap to remove" : "Save this question"
                onClicked: answer.screenState.layout.toggleSave()
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: answer.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        RavOzeAnswerScreen {
            id: answer
            x: 16
            y: 16
            width: parent.width - 32
            title: root.answerTitle
            decoded: root.decoded
            context: root.context
            questionId: root.questionId
            related: root.related
            eventId: root.eventId
            embedded: false
            onDigested: digest => root.digested(digest)
            onRetitled: title => root.retitled(title)
        }
    }
}
