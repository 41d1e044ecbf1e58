import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../../onboarding_ui"

// A phone step's frame: the top bar, the body (scrolling unless a custom one is given) and the
// footer, which is raised with a rule and an upward shadow while more of the body lies below.
Item {
    id: root
    objectName: "mobStepScaffold"
    property Component topBar: null
    default property alias content: bodyColumn.data
    property Component customBody: null
    property alias footer: footerColumn.data
    property real bodyPadding: 20
    property real bottomInset: 0
    readonly property alias lift: lift
    readonly property alias scroll: flick

    MobFooterLift { id: lift }
    Component.onDestruction: lift.leave()
    Connections {
        target: root.Window.window
        enabled: lift.pending
        function onFrameSwapped() { lift.frameDrawn() }
    }
    Connections {
        target: lift
        function onPendingChanged() { if (lift.pending && root.Window.window) root.Window.window.update() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Loader {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
            active: root.topBar !== null
            visible: active
            sourceComponent: root.topBar
        }
        Flickable {
            id: flick
            objectName: "mobBodyScroll"
            visible: root.customBody === null
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: bodyColumn.implicitHeight + 2 * root.bodyPadding
            boundsBehavior: Flickable.StopAtBounds
            onContentYChanged: lift.report(Math.max(0, contentHeight - height), contentY)
            onContentHeightChanged: lift.report(Math.max(0, contentHeight - height), contentY)
            onHeightChanged: lift.report(Math.max(0, contentHeight - height), contentY)
            ColumnLayout {
                id: bodyColumn
                x: root.bodyPadding
                y: root.bodyPadding
                width: flick.width - 2 * root.bodyPadding
                spacing: 16
            }
        }
        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: root.customBody !== null
            visible: active
            sourceComponent: root.customBody
        }
        Rectangle {
            objectName: "mobFooter"
            Layout.fillWidth: true
            implicitHeight: footerColumn.implicitHeight + 12 + Math.max(14, root.bottomInset)
            visible: footerColumn.children.length > 0
            color: Onb.page
            Rectangle {
                objectName: "mobFooterShadow"
                anchors { left: parent.left; right: parent.right; bottom: parent.top }
                height: 10
                opacity: lift.raised ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 160 } }
                gradient: Gradient {
                    GradientStop { position: 0; color: AppColors.current.setupScrimClear }
                    GradientStop { position: 1; color: AppColors.current.setupScrim }
                }
            }
            Rectangle {
                objectName: "mobFooterRule"
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 1
                color: Onb.stroke
                opacity: lift.raised ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 160 } }
            }
            ColumnLayout {
                id: footerColumn
                anchors { left: parent.left; right: parent.right; top: parent.top }
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                anchors.topMargin: 12
                spacing: 12
            }
        }
    }
}
