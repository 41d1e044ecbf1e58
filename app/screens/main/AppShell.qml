import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The frame of the signed-in application: top tabs on the desktop, bottom tabs on a phone, the
// sync progress strip directly above the tab content.
Page {
    id: root
    objectName: "appShell"
    property bool isMobile: false
    readonly property color accent: AppColors.current.brand

    AppShellState {
        id: shell
        isMobile: root.isMobile
    }
    readonly property alias shellState: shell

    background: Rectangle { color: AppColors.background }

    header: root.isMobile ? null : desktopBar

    Pane {
        id: desktopBar
        visible: !root.isMobile
        padding: 6
        Material.elevation: 2
        Material.background: AppColors.surface
        Row {
            id: tabRow
            spacing: 4
            Repeater {
                model: shell.destinations
                delegate: ItemDelegate {
                    id: tab
                    required property var modelData
                    required property int index
                    readonly property bool current: shell.currentIndex === index
                    objectName: "tab_" + modelData.label
                    leftPadding: 16
                    rightPadding: 16
                    hoverEnabled: true
                    // In the bar's free room after the last tab: it hides no tab, no sync progress
                    // below the bar and nothing of the page.
                    ToolTip {
                        objectName: "tabTip_" + tab.modelData.label
                        visible: tab.hovered && tab.modelData.description !== ""
                        closePolicy: Popup.CloseOnPressOutsideParent | Popup.CloseOnReleaseOutsideParent
                        delay: 350
                        text: tab.modelData.description
                        x: tabRow.width - tab.x + 12
                        y: (tab.height - height) / 2
                    }
                    background: Rectangle {
                        radius: 8
                        color: tab.current ? AppColors.accentTint : "transparent"
                    }
                    contentItem: Row {
                        spacing: 8
                        MaterialIcon {
                            name: tab.modelData.icon
                            size: 18
                            color: tab.current ? AppColors.accent : AppColors.textSecondary
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Label {
                            id: tabLabel
                            text: tab.modelData.label
                            // As wide as the bold label, so selecting a tab moves nothing.
                            width: boldWidth.advanceWidth
                            horizontalAlignment: Text.AlignHCenter
                            font.weight: tab.current ? Font.DemiBold : Font.Medium
                            color: tab.current ? AppColors.accent : AppColors.textSecondary
                            anchors.verticalCenter: parent.verticalCenter
                            TextMetrics {
                                id: boldWidth
                                font.family: tabLabel.font.family
                                font.pixelSize: tabLabel.font.pixelSize
                                font.weight: Font.DemiBold
                                text: tabLabel.text
                            }
                        }
                    }
                    onClicked: shell.currentIndex = index
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The sync progress strip, above the tab content on both faces; no height while idle.
        Item {
            objectName: "syncProgressStripSlot"
            Layout.fillWidth: true
            Layout.preferredHeight: strip.height
            SyncProgressStrip { id: strip; width: parent.width }
        }

        StackLayout {
            id: content
            objectName: "tabContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: shell.currentIndex
            Repeater {
                model: shell.destinations
                delegate: GuardedScreen {
                    id: slot
                    required property var modelData
                    required property int index
                    objectName: "tabSlot_" + modelData.label
                    // Desktop tabs start afresh on a change of theme mode, the phone's company tabs
                    // on a change of company; Profile keeps its state.
                    key: !root.isMobile ? ThemeModeNotifier.mode
                         : index === 1 ? "mobile-analytics-" + shell.companyKey
                         : index === 2 ? "mobile-reports-" + shell.companyKey
                         : index < 3 ? shell.companyKey : ""
                    screen: {
                        if (!root.isMobile)
                            return desktopTab
                        if (index < 3 && !shell.hasCompany)
                            return noCompany
                        return index === 3 ? profileTab : mobileTab
                    }
                    Component {
                        id: desktopTab
                        Loader {
                            sourceComponent: slot.index === 0 ? homeTab : slot.index === 1 ? analyticsTab
                                                                                          : settingsTab
                        }
                    }
                    Component {
                        id: homeTab
                        HomeScreen { openSettings: function() { shell.goToTab("Settings") } }
                    }
                    Component {
                        id: analyticsTab
                        AnalyticsDashboard { embedded: false }
                    }
                    Component {
                        id: settingsTab
                        DesktopSettingsScreen {}
                    }
                    Component {
                        id: mobileTab
                        Loader {
                            sourceComponent: slot.index === 0 ? dashboardTab
                                           : slot.index === 1 ? analyticsMenuTab
                                           : slot.index === 2 ? reportsTab : mobilePlaceholder
                        }
                    }
                    Component { id: dashboardTab; DashboardScreen {} }
                    Component { id: analyticsMenuTab; MobileAnalyticsScreen {} }
                    Component { id: reportsTab; ReportsOverviewScreen {} }
                    Component {
                        id: mobilePlaceholder
                        PlaceholderScreen { heading: slot.modelData.label }
                    }
                    Component {
                        id: profileTab
                        MobileProfileTab {}
                    }
                    Component {
                        id: noCompany
                        NoCompanyMobileState {
                            label: slot.modelData.label
                            heading: shell.noCompanyTitle(slot.modelData.label)
                            onCompaniesChanged: shell.handleCompaniesChanged()
                        }
                    }
                }
            }
        }

        // The phone's bottom bar.
        Pane {
            visible: root.isMobile
            Layout.fillWidth: true
            padding: 6
            Material.elevation: 8
            Material.background: AppColors.surface
            RowLayout {
                anchors.fill: parent
                spacing: 4
                Repeater {
                    model: root.isMobile ? shell.destinations : []
                    delegate: ItemDelegate {
                        id: dest
                        required property var modelData
                        required property int index
                        readonly property bool current: shell.currentIndex === index
                        objectName: "tab_" + modelData.label
                        Layout.fillWidth: true
                        padding: 6
                        background: Rectangle {
                            radius: 12
                            color: dest.current ? AppColors.accentTint : "transparent"
                            Behavior on color { ColorAnimation { duration: 200 } }
                        }
                        contentItem: Column {
                            spacing: 2
                            MaterialIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: dest.modelData.icon
                                size: 22
                                color: dest.current ? AppColors.accent : AppColors.textSecondary
                            }
                            Label {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: dest.modelData.label
                                font.pixelSize: 12
                                font.weight: dest.current ? Font.Bold : Font.Medium
                                color: dest.current ? AppColors.accent : AppColors.textSecondary
                            }
                        }
                        onClicked: shell.currentIndex = index
                    }
                }
            }
        }
    }

    RoundButton {
        id: askButton
        objectName: "askZuvoButton"
        visible: shell.askVisible
        anchors { right: parent.right; bottom: parent.bottom; margins: 20; bottomMargin: 84 }
        highlighted: true
        Material.accent: root.accent
        radius: 16
        leftPadding: 18
        rightPadding: 18
        text: "Ask Zuvo"
        font.capitalization: Font.MixedCase
        contentItem: Row {
            spacing: 8
            MaterialIcon { name: "auto_awesome"; size: 18; color: "white"; anchors.verticalCenter: parent.verticalCenter }
            Label { text: "Ask Zuvo"; color: "white"; font: askButton.font; anchors.verticalCenter: parent.verticalCenter }
        }
        ToolTip.visible: hovered
        ToolTip.text: "Ask Zuvo"
        onClicked: AppNavigator.push("askRouter")
    }
}
