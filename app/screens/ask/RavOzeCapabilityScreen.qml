// Not "ComponentBehavior: Bound": the panel and its answer view are components handed to loaders,
// and a loader of Qt 6.4 refuses a bound component (its own here, the panel's in other files).
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A capability page: what the family shows, and its ask area with the ask panel for the families
// that take questions in the user's own words.
Page {
    id: root
    objectName: "ravOzeCapabilityScreen"
    property string capabilityId
    property var context: ({})
    property string seedQuestion
    property var routeInfo: ({})
    property bool askOpen: true

    background: Rectangle { color: AppColors.background }

    RavOzeCapabilityPageState {
        id: page
        capabilityId: root.capabilityId
        context: root.context
        seedQuestion: root.seedQuestion
        askOpen: root.askOpen
        Component.onCompleted: load()
    }

    header: ToolBar {
        Material.background: AppColors.surface
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "capabilityBack"
                contentItem: MaterialIcon { name: "arrow_back"; size: 22; color: AppColors.textPrimary }
                onClicked: AppNavigator.pop()
            }
            Label {
                Layout.fillWidth: true
                text: page.capabilityTitle
                elide: Text.ElideRight
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            ToolButton {
                objectName: "capabilityAskToggle"
                visible: !page.askOpen
                contentItem: MaterialIcon { name: "auto_awesome"; size: 22; color: AppColors.accent }
                onClicked: page.askOpen = true
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: page.description
                color: AppColors.textPrimary
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                visible: page.measure !== ""
                text: "Shows  " + page.measure
                color: AppColors.textSecondary
                font.pixelSize: 12
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                visible: page.dimensions !== ""
                text: "Broken down by  " + page.dimensions
                color: AppColors.textSecondary
                font.pixelSize: 12
            }
        }

        // The ask area.
        Rectangle {
            objectName: "capabilityAskArea"
            visible: page.askOpen
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 14
            color: AppColors.background
            border.color: AppColors.divider

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 1
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 14
                    Layout.rightMargin: 4
                    MaterialIcon { name: "auto_awesome"; size: 18; color: AppColors.accent }
                    Label {
                        Layout.fillWidth: true
                        text: "Ask Zuvo"
                        font.weight: Font.DemiBold
                        color: AppColors.textPrimary
                    }
                    ToolButton {
                        objectName: "capabilityAskClose"
                        contentItem: MaterialIcon { name: "close"; size: 20; color: AppColors.textSecondary }
                        onClicked: page.askOpen = false
                    }
                }
                Rectangle { Layout.fillWidth: true; height: 1; color: AppColors.divider }

                Loader {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    active: page.hasAdapter && page.hasContext
                    sourceComponent: AskTabPanel {
                        capabilityId: page.capabilityId
                        context: page.context
                        seedQuestion: page.seedQuestion
                        routeInfo: root.routeInfo
                        answerBuilder: Component {
                            RavOzeAnswerScreen { context: page.context }
                        }
                        onDriftRequested: (id, question) => page.drift(id, question)
                        onSeedConsumed: page.consumeSeed()
                    }
                }
                BusyIndicator {
                    Layout.alignment: Qt.AlignCenter
                    visible: page.hasAdapter && page.loading
                    running: visible
                }
                Label {
                    objectName: "capabilityNoCompany"
                    visible: page.hasAdapter && !page.loading && !page.hasContext && page.error !== ""
                    Layout.alignment: Qt.AlignCenter
                    text: page.error
                    color: AppColors.textSecondary
                }
                ColumnLayout {
                    visible: !page.hasAdapter
                    Layout.alignment: Qt.AlignCenter
                    spacing: 12
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: "Ask Zuvo does not answer this report yet"
                        color: AppColors.textSecondary
                    }
                    Button {
                        Layout.alignment: Qt.AlignHCenter
                        text: "Back to the report"
                        flat: true
                        font.capitalization: Font.MixedCase
                        onClicked: page.askOpen = false
                    }
                }
            }
        }
        Item { visible: !page.askOpen; Layout.fillHeight: true }
    }
}
