pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The desktop Home tab: the banner, the embedded dashboard, the deck warm-up and the quick actions for
// a selected company, or a page that sends the user to Settings. No sync controls here.
Page {
    id: root
    objectName: "homeScreen"
    // Switches the shell to Settings; without it the empty page's button is disabled.
    property var openSettings: null
    readonly property alias homeState: home

    background: Rectangle { color: AppColors.background }

    HomeScreenState {
        id: home
        onLoaded: fade.restart()
    }

    BusyIndicator {
        objectName: "homeLoading"
        anchors.centerIn: parent
        visible: home.loading
        running: home.loading
    }

    EmptyState {
        objectName: "homeNoCompany"
        anchors.fill: parent
        visible: !home.loading && !home.hasCompany
        icon: "business"
        actionIcon: "settings"
        title: "No company yet"
        message: "Sync your data from the desktop app, then choose a company in Settings to see your reports here."
        actionLabel: "Go to Settings"
        actionName: "goToSettings"
        actionCallback: function() { if (typeof root.openSettings === "function") root.openSettings() }
        accentColor: AppColors.current.brand
    }

    Flickable {
        id: page
        objectName: "homeMainPage"
        anchors.fill: parent
        visible: !home.loading && home.hasCompany
        contentWidth: width
        contentHeight: Math.max(height + 1, content.implicitHeight + 96) // always scrollable
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        opacity: 0
        NumberAnimation on opacity { id: fade; from: 0; to: 1; duration: 600; easing.type: Easing.OutCubic; running: false }

        ColumnLayout {
            id: content
            x: 24
            y: 20
            width: page.width - 48
            spacing: 0

            Rectangle {
                objectName: "homePartialNotice"
                visible: home.partialNotice !== ""
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                implicitHeight: partialRow.implicitHeight + 24
                radius: 12
                color: AppColors.warningBg
                border.color: AppColors.current.demoBorder
                RowLayout {
                    id: partialRow
                    anchors { fill: parent; leftMargin: 14; rightMargin: 8 }
                    spacing: 12
                    MaterialIcon { name: "sync"; size: 22; color: AppColors.warningFg }
                    Label {
                        objectName: "homePartialText"
                        Layout.fillWidth: true
                        text: home.partialNotice
                        wrapMode: Text.WordWrap
                        color: AppColors.textPrimary
                    }
                    Button {
                        objectName: "homeSyncAgain"
                        flat: true
                        text: "Sync again"
                        font.capitalization: Font.MixedCase
                        Material.foreground: AppColors.warningFg
                        onClicked: home.syncAgain()
                    }
                }
            }

            Rectangle {
                objectName: "verificationBanner"
                visible: home.showVerificationBanner
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                implicitHeight: bannerRow.implicitHeight + 24
                radius: 12
                color: AppColors.warningBg
                border.color: AppColors.current.demoBorder
                RowLayout {
                    id: bannerRow
                    anchors { fill: parent; leftMargin: 14; rightMargin: 8 }
                    spacing: 12
                    MaterialIcon { name: "warning"; size: 22; color: AppColors.warningFg }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label { text: "Email Not Verified"; font.weight: Font.Bold; color: AppColors.textPrimary }
                        Label {
                            Layout.fillWidth: true
                            text: "Verify your email to unlock all features"
                            font.pixelSize: 12
                            color: AppColors.textSecondary
                            elide: Text.ElideRight
                        }
                    }
                    Button {
                        objectName: "verifyButton"
                        flat: true
                        text: "Verify →"
                        font.capitalization: Font.MixedCase
                        Material.foreground: AppColors.warningFg
                        onClicked: home.verifyEmail()
                    }
                }
            }

            AnalyticsDashboard {
                objectName: "embeddedDashboard"
                embedded: true
                Layout.fillWidth: true
            }

            // The insight decks' warm-up for the selected company: it wires both deck hosts as the
            // page is built, then starts every deck page's first read out of sight.
            OnbDeckWarmup {
                objectName: "deckWarmup"
                readonly property string warmupKey: page.visible ? home.wireDeckWarmup() : ""
                identityKey: warmupKey
                companyGuid: warmupKey.substring(9) // after "onb-warm-"
            }

            Label {
                Layout.topMargin: 28
                Layout.bottomMargin: 12
                text: "Quick Actions"
                font.pixelSize: 16
                font.weight: Font.Bold
                color: AppColors.textPrimary
            }

            Repeater {
                model: home.quickActions
                delegate: ReportRowCard {
                    required property var modelData
                    objectName: "quickAction_" + modelData.action
                    Layout.fillWidth: true
                    Layout.bottomMargin: 10
                    title: modelData.title
                    subtitle: modelData.subtitle
                    glyph: modelData.icon
                    onTapped: home.run(modelData.action)
                }
            }
        }
    }

    RoundButton {
        id: askZuvo
        objectName: "homeAskZuvo"
        visible: !home.loading && home.hasCompany
        anchors { right: parent.right; bottom: parent.bottom; margins: 24 }
        highlighted: true
        Material.accent: AppColors.current.brand
        radius: 16
        leftPadding: 18
        rightPadding: 18
        text: "Ask Zuvo"
        font.weight: Font.Bold
        font.capitalization: Font.MixedCase
        contentItem: Row {
            spacing: 8
            MaterialIcon { name: "auto_awesome"; size: 18; color: "white"; anchors.verticalCenter: parent.verticalCenter }
            Label { text: "Ask Zuvo"; color: "white"; font: askZuvo.font; anchors.verticalCenter: parent.verticalCenter }
        }
        onClicked: home.run("askZuvo")
    }

    SnackBarHost {}
}
