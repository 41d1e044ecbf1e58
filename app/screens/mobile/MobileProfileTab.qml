pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The phone's Profile tab, titled "Settings": who is signed in, the active company, business
// types, the company fetch, workspace access, actions, advanced switches and the version. The
// state holds every rule; this page lays it out and opens the sheets and dialogs it asks for.
Page {
    id: root
    objectName: "mobileProfileTab"
    readonly property alias profileState: profile

    background: Rectangle { color: AppColors.background }

    MobileProfileTabState {
        id: profile
        onConfirmRequested: (action, title, message, confirmLabel) => danger.ask(action, title, message, confirmLabel)
        onRenameSheetRequested: currentName => sheets.nameSheet.openWith(currentName)
    }

    BusyIndicator {
        objectName: "profileLoading"
        anchors.centerIn: parent
        visible: profile.loading
        running: profile.loading
    }

    Flickable {
        id: page
        objectName: "profilePage"
        anchors.fill: parent
        visible: !profile.loading
        opacity: profile.fadeOpacity
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: page.width - 32
            spacing: 14

            Label {
                objectName: "profileTitle"
                text: "Settings"
                font.pixelSize: Math.round(26 * FontScaleNotifier.textScale)
                font.weight: Font.Bold
                color: AppColors.textPrimary
            }

            Rectangle {
                objectName: "verificationBanner"
                visible: profile.showVerificationBanner
                Layout.fillWidth: true
                implicitHeight: bannerRow.implicitHeight + 16
                radius: 12
                color: AppColors.warningBg
                border.color: AppColors.current.demoBorder
                RowLayout {
                    id: bannerRow
                    anchors { fill: parent; leftMargin: 12; rightMargin: 4 }
                    spacing: 10
                    MaterialIcon { name: "warning"; size: 20; color: AppColors.warningFg }
                    Label {
                        Layout.fillWidth: true
                        text: "Verify your email to unlock all features"
                        wrapMode: Text.WordWrap
                        font.pixelSize: Math.round(13 * FontScaleNotifier.textScale)
                        font.weight: Font.DemiBold
                        color: AppColors.warningFg
                    }
                    Button {
                        objectName: "verifyBannerButton"
                        flat: true
                        text: "Verify →"
                        font.capitalization: Font.MixedCase
                        Material.foreground: AppColors.warningFg
                        onClicked: profile.verifyEmail()
                    }
                }
            }

            ProfileSection {
                objectName: "profileCard"
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 14
                    Rectangle {
                        width: 52; height: 52; radius: 26
                        color: AppColors.current.brand
                        Label {
                            objectName: "profileInitials"
                            anchors.centerIn: parent
                            text: profile.initials
                            color: "white"
                            font.pixelSize: Math.round(19 * FontScaleNotifier.textScale)
                            font.weight: Font.Bold
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            objectName: "profileName"
                            Layout.fillWidth: true
                            text: profile.userName
                            font.pixelSize: Math.round(17 * FontScaleNotifier.textScale)
                            font.weight: Font.Bold
                            color: AppColors.textPrimary
                            elide: Text.ElideRight
                        }
                        Label {
                            objectName: "profileEmail"
                            Layout.fillWidth: true
                            text: profile.userEmail
                            font.pixelSize: Math.round(13 * FontScaleNotifier.textScale)
                            color: AppColors.textSecondary
                            elide: Text.ElideRight
                        }
                    }
                    Rectangle {
                        id: badge
                        readonly property color tone: profile.verified ? AppColors.current.tealDeep : AppColors.current.amber
                        implicitWidth: badgeRow.implicitWidth + 16
                        implicitHeight: badgeRow.implicitHeight + 8
                        radius: height / 2
                        color: Qt.rgba(tone.r, tone.g, tone.b, 0.14)
                        Row {
                            id: badgeRow
                            anchors.centerIn: parent
                            spacing: 4
                            MaterialIcon {
                                name: profile.verified ? "check_circle" : "warning"
                                size: 14
                                color: badge.tone
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Label {
                                objectName: "profileBadge"
                                text: profile.verified ? "Verified" : "Not Verified"
                                font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
                                font.weight: Font.DemiBold
                                color: badge.tone
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                    }
                }
            }

            ProfileCompanyCard {
                profile: profile
                onPickRequested: if (profile.companyCards.hasCompanies) sheets.companySheet.open()
            }
            ProfileBusinessTypeCard {
                profile: profile
                onTypeRequested: (guid, name, typeId) => sheets.typeSheet.openFor(guid, name, typeId)
            }
            CompanyFetchButton {
                Layout.fillWidth: true
                onFetched: profile.companyCards.companiesFetched()
            }
            ProfileWorkspaceCard {
                profile: profile
                onSheetRequested: {
                    profile.workspace.openWorkspaceSheet()
                    sheets.workspaceSheet.open()
                }
            }
            ProfileActionsCard {
                profile: profile
                onFontSizeRequested: sheets.fontSheet.open()
                onThemeRequested: sheets.themeSheet.open()
                onSamplePickerRequested: samplePicker.show()
            }
            ProfileAdvancedCard { profile: profile }

            Label {
                objectName: "profileVersion"
                Layout.alignment: Qt.AlignHCenter
                text: "v1.0.15"
                font.pixelSize: Math.round(11 * FontScaleNotifier.textScale)
                color: AppColors.textSecondary
            }
        }
    }

    ProfileSheets {
        id: sheets
        profile: profile
    }

    // The sheet asks the backend about the sample books as it opens (its body is made then). Made
    // through a Loader, the bound sheet refused to be built ("Cannot instantiate bound component
    // outside its creation context") and "Try Demo Company" opened nothing.
    DemoCompanyPicker {
        id: samplePicker
        onFinished: result => profile.actions.samplePickerClosed(result)
    }

    ProfileDangerDialog {
        id: danger
        onConfirmed: action => profile.confirm(action)
    }

    // The tab's floating message: red for four seconds on an error, teal for three otherwise.
    Rectangle {
        objectName: "profileSnack"
        visible: profile.snack.showing
        z: 100
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        width: Math.min(parent.width - 32, snackRow.implicitWidth + 32)
        height: snackRow.implicitHeight + 24
        radius: 10
        color: profile.snack.error ? AppColors.current.negative : AppColors.current.tealDeep
        RowLayout {
            id: snackRow
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 16; rightMargin: 16 }
            spacing: 10
            MaterialIcon { name: profile.snack.error ? "error" : "check_circle"; size: 20; color: "white" }
            Label {
                objectName: "profileSnackText"
                Layout.fillWidth: true
                Layout.maximumWidth: root.width - 96
                text: profile.snack.text
                color: "white"
                font.pixelSize: Math.round(14 * FontScaleNotifier.textScale)
                wrapMode: Text.Wrap
            }
        }
        MouseArea { anchors.fill: parent; onClicked: profile.snack.hide() }
    }
}
