pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The rail of steps: where the user is, a row per step that jumps there, and the keyboard box.
Rectangle {
    id: root
    required property AddVoucherWizardScreenState wizard
    required property var page
    color: "white"
    Rectangle { anchors.right: parent.right; height: parent.height; width: 1; color: root.page.line }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6
        WizardText {
            objectName: "wizardRailHeading"
            text: root.wizard.frame.railHeading
            size: 11
            weight: Font.DemiBold
            spacing: 0.6
            color: root.page.muted
            Layout.bottomMargin: 6
        }
        Repeater {
            model: root.wizard.steps
            delegate: Rectangle {
                id: row
                required property int index
                required property var modelData
                readonly property bool current: index === root.wizard.step
                readonly property bool done: index < root.wizard.step
                objectName: "railRow_" + index
                Layout.fillWidth: true
                implicitHeight: 52
                radius: 8
                color: current ? root.page.blueTint : "transparent"
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    spacing: 10
                    Rectangle {
                        objectName: "railMarker"
                        width: 24
                        height: 24
                        radius: 12
                        color: row.done ? root.page.green : row.current ? root.page.blue : root.page.line
                        MaterialIcon {
                            anchors.centerIn: parent
                            visible: row.done
                            name: "check"
                            size: 16
                            color: "white"
                        }
                        WizardText {
                            anchors.centerIn: parent
                            visible: !row.done
                            text: row.index + 1
                            size: 11
                            weight: Font.DemiBold
                            color: row.current ? "white" : root.page.muted
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1
                        WizardText {
                            objectName: "railTitle"
                            Layout.fillWidth: true
                            text: row.modelData.title
                            size: 13
                            weight: row.current ? Font.DemiBold : Font.Normal
                            color: row.current ? root.page.blue : root.page.ink
                            elide: Text.ElideRight
                        }
                        WizardText {
                            Layout.fillWidth: true
                            text: row.modelData.caption
                            size: 11
                            color: root.page.muted
                            elide: Text.ElideRight
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.wizard.jumpTo(row.index)
                }
            }
        }
        Item { Layout.fillHeight: true }
        Rectangle {
            objectName: "wizardKeyboardBox"
            Layout.fillWidth: true
            implicitHeight: keys.implicitHeight + 20
            radius: 8
            color: root.page.canvas
            ColumnLayout {
                id: keys
                anchors.fill: parent
                anchors.margins: 8
                spacing: 3
                WizardText { text: "Keyboard"; size: 11; weight: Font.DemiBold; color: root.page.ink }
                WizardText { text: "Enter — next step   ·   Esc — back"; size: 10; color: root.page.muted }
                WizardText { text: "Ctrl+S — save draft   ·   Ctrl+Enter — post"; size: 10; color: root.page.muted }
            }
        }
    }
}
