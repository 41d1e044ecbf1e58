import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The desktop shell's Settings tab: one scrolling page of cards. Every rule lives in
// DesktopSettingsScreenState; the page lays out, asks in dialogs and opens the pages it names.
Page {
    id: root
    objectName: "desktopSettingsScreen"
    readonly property alias settingsState: settings
    background: Rectangle { color: AppColors.background }

    DesktopSettingsScreenState {
        id: settings
        onDangerRequested: (title, message, confirmLabel) => dangerDialog.ask(title, message, confirmLabel)
        onAccountSelectionRequested: (memberships, error) => AppNavigator.push("accountSelection", {
            accounts: memberships, initialError: error, closeWhenDone: true })
        onSignedOut: AppNavigator.replace("login")
    }
    Connections {
        target: AppNavigator
        function onScreenClosed(result) {
            if (result && result.selected !== undefined)
                settings.workspace.workspaceChosen()
        }
    }

    BusyIndicator {
        objectName: "settingsSpinner"
        anchors.centerIn: parent
        visible: settings.loading
        running: visible
    }

    Loader {
        objectName: "settingsContent"
        anchors.fill: parent
        active: !settings.loading
        opacity: settings.pageOpacity
        sourceComponent: Flickable {
            id: flick
            contentHeight: page.implicitHeight + 56
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: page
                x: 16
                y: 16
                width: flick.width - 32
                spacing: 12

                ProfileCard {}

                SectionLabel { text: "Company" }
                ShadowCard {
                    objectName: "activeCompanyCard"
                    Label {
                        text: "ACTIVE COMPANY"
                        font.pixelSize: 11
                        font.weight: Font.Bold
                        font.letterSpacing: 1.2
                        color: AppColors.textSecondary
                    }
                    RowLayout {
                        visible: settings.companies.length === 0
                        spacing: 8
                        MaterialIcon { name: "info"; size: 18; color: AppColors.textSecondary }
                        Label {
                            objectName: "settingsNoCompanies"
                            Layout.fillWidth: true
                            text: "No companies found. Sync from Tally to get started."
                            color: AppColors.textSecondary
                            wrapMode: Text.WordWrap
                        }
                    }
                    ComboBox {
                        id: companyCombo
                        objectName: "settingsCompanyCombo"
                        visible: settings.companies.length > 0
                        Layout.fillWidth: true
                        model: settings.companies
                        textRole: "name"
                        valueRole: "guid"
                        currentIndex: settings.selectedIndex
                        onActivated: (index) => settings.selectCompany(settings.companies[index].guid)
                        delegate: ItemDelegate {
                            id: entry
                            required property var modelData
                            required property int index
                            objectName: "companyEntry_" + modelData.guid
                            width: companyCombo.width
                            highlighted: companyCombo.highlightedIndex === index
                            contentItem: Column {
                                spacing: 2
                                Label { text: entry.modelData.name; font.weight: Font.Bold; color: AppColors.textPrimary }
                                Label {
                                    visible: entry.modelData.address !== ""
                                    width: parent.width
                                    text: entry.modelData.address
                                    font.pixelSize: 12
                                    color: AppColors.textSecondary
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
                            }
                        }
                    }
                }
                CompanyFetchButton { onFetched: settings.loadData() }

                SectionLabel { text: "Sample Data" }
                SettingsActionCard {
                    objectName: "sampleDataCard"
                    accent: settings.demoActive ? AppColors.current.caution : AppColors.current.teal
                    icon: settings.demoActive ? "science" : "play_arrow"
                    title: settings.demoTitle
                    subtitle: settings.demoSubtitle
                    titleColor: settings.demoActive ? AppColors.current.caution : AppColors.textPrimary
                    onTapped: demoPicker.show()
                }

                SectionLabel { text: "Manage Data" }
                SettingsActionCard {
                    objectName: "cloudDeleteCard"
                    accent: AppColors.current.danger
                    icon: "cloud_off"
                    title: "Delete Data from Cloud"
                    subtitle: settings.cloudDeleteRefusal !== "" ? settings.cloudDeleteRefusal
                                                                 : "Delete selected company cloud schema"
                    titleColor: AppColors.current.danger
                    danger: true
                    busy: settings.deleting
                    disabledReason: settings.cloudDeleteRefusal
                    onTapped: settings.deleteCloudData()
                }

                SectionLabel { text: "Business Type" }
                ShadowCard {
                    objectName: "businessTypeCard"
                    Label {
                        objectName: "businessTypeEmpty"
                        visible: settings.companies.length === 0 || (!settings.loadingTypes && settings.businessTypes.length === 0)
                        text: settings.companies.length === 0 ? "No companies in this workspace yet."
                                                              : "No company has finished its first sync yet."
                        color: AppColors.textSecondary
                    }
                    BusyIndicator {
                        visible: settings.companies.length > 0 && settings.loadingTypes
                        running: visible
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 28; implicitHeight: 28
                    }
                    Repeater {
                        model: settings.companies.length > 0 && !settings.loadingTypes ? settings.businessTypes : []
                        delegate: ItemDelegate {
                            id: typeRow
                            required property var modelData
                            required property int index
                            objectName: "businessTypeRow_" + modelData.guid
                            Layout.fillWidth: true
                            enabled: modelData.tappable
                            padding: 8
                            contentItem: RowLayout {
                                spacing: 8
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Label { text: typeRow.modelData.name; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                                    Label {
                                        objectName: "businessTypeLabel_" + typeRow.modelData.guid
                                        text: typeRow.modelData.typeLabel !== "" ? typeRow.modelData.typeLabel
                                                                                 : "Not set — figures use the trading set"
                                        font.pixelSize: 13
                                        color: typeRow.modelData.typeLabel !== "" ? AppColors.current.brand : AppColors.current.caution
                                    }
                                }
                                MaterialIcon { name: "arrow_drop_down"; size: 22; color: AppColors.textSecondary }
                            }
                            onClicked: typeDialog.ask(modelData.guid, modelData.name)
                            Rectangle {
                                visible: typeRow.index > 0
                                anchors { left: parent.left; right: parent.right; top: parent.top }
                                height: 1
                                color: AppColors.divider
                            }
                        }
                    }
                }

                SectionLabel { text: "Advanced" }
                ShadowCard {
                    objectName: "freeFormCard"
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                text: "Free-form AI answers (unaudited)"
                                font.pixelSize: 15
                                font.weight: Font.Bold
                                color: AppColors.textPrimary
                            }
                            Label {
                                objectName: "freeFormSubtitle"
                                Layout.fillWidth: true
                                wrapMode: Text.WordWrap
                                font.pixelSize: 13
                                color: AppColors.textSecondary
                                text: FreeFormAi.enabled
                                      ? "On — answers are written by the AI and are not backed by an audited report. Check them before you rely on them."
                                      : "Lets the AI answer from the whole database instead of from an audited report. Reaches more questions; the numbers are not checked by us."
                            }
                        }
                        Switch {
                            objectName: "freeFormSwitch"
                            checked: FreeFormAi.enabled
                            onToggled: FreeFormAi.setEnabled(checked)
                        }
                    }
                }
                SettingsActionCard {
                    objectName: "freeFormOpenCard"
                    visible: FreeFormAi.enabled
                    accent: AppColors.current.chartSecondary
                    icon: "science"
                    title: "Open free-form Ask Zuvo"
                    subtitle: "Unaudited — verify before use"
                    onTapped: AppNavigator.push("askZuvo")
                }

                SectionLabel { text: "Workspace Access" }
                ShadowCard {
                    objectName: "workspaceCard"
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 14
                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            width: 44; height: 44; radius: 12
                            color: AppColors.iconBgBlue
                            MaterialIcon { anchors.centerIn: parent; name: "work"; size: 22; color: AppColors.current.brand }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label { text: "Current workspace"; font.pixelSize: 11; font.weight: Font.ExtraBold; color: AppColors.textSecondary }
                            Label {
                                objectName: "workspaceName"
                                Layout.fillWidth: true
                                text: settings.workspace.workspaceName
                                font.pixelSize: 16
                                font.weight: Font.Bold
                                color: AppColors.textPrimary
                                elide: Text.ElideRight
                            }
                            Label {
                                objectName: "workspaceRoleLine"
                                Layout.fillWidth: true
                                text: settings.workspace.roleLine
                                font.pixelSize: 13
                                color: AppColors.textSecondary
                                wrapMode: Text.WordWrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            Label {
                                visible: settings.workspace.hasWorkspace
                                Layout.fillWidth: true
                                text: settings.workspace.accessLine
                                font.pixelSize: 11
                                font.weight: Font.Bold
                                color: AppColors.current.brand
                                elide: Text.ElideRight
                            }
                        }
                        Flow {
                            Layout.preferredWidth: page.width * 0.5
                            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                            layoutDirection: Qt.RightToLeft
                            spacing: 8
                            // Right to left, so the last button comes first.
                            Button {
                                objectName: "workspaceTeam"
                                text: "Team && Roles" // "&&" is a literal ampersand, not a shortcut mark
                                highlighted: true
                                font.capitalization: Font.MixedCase
                                onClicked: AppNavigator.push("accountSettings")
                            }
                            Button {
                                objectName: "workspaceSwitch"
                                text: "Switch Workspace"
                                flat: true
                                font.capitalization: Font.MixedCase
                                onClicked: settings.workspace.switchWorkspace()
                            }
                            Button {
                                objectName: "workspaceDelete"
                                visible: settings.workspace.canDeleteWorkspace
                                text: "Delete"
                                icon.source: ""
                                flat: true
                                font.capitalization: Font.MixedCase
                                Material.foreground: AppColors.current.danger
                                onClicked: settings.workspace.deleteWorkspace()
                            }
                            Button {
                                objectName: "workspaceRename"
                                visible: settings.workspace.canRenameWorkspace
                                text: "Rename"
                                flat: true
                                font.capitalization: Font.MixedCase
                                onClicked: renameDialog.ask(settings.workspace.workspaceName)
                            }
                        }
                    }
                }

                SettingsActionCard {
                    objectName: "signOutCard"
                    Layout.topMargin: 8
                    accent: AppColors.current.danger
                    icon: "logout"
                    title: "Sign Out"
                    subtitle: "Log out of your account"
                    titleColor: AppColors.current.danger
                    danger: true
                    onTapped: settings.signOut()
                }
                Label {
                    objectName: "settingsVersion"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8
                    text: "Version 1.0.15"
                    font.pixelSize: 13
                    color: AppColors.textSecondary
                }
            }
        }
    }

    component SectionLabel: Label {
        Layout.topMargin: 8
        font.pixelSize: 15
        font.weight: Font.Bold
        color: AppColors.textPrimary
    }

    DemoCompanyPicker {
        id: demoPicker
        onFinished: (result) => settings.demoPickerClosed(result)
    }
    SettingsDangerDialog {
        id: dangerDialog
        onAnswered: (confirmed) => settings.answerDanger(confirmed)
    }

    Dialog {
        id: typeDialog
        objectName: "businessTypeDialog"
        property string guid
        property string companyName
        font.capitalization: Font.MixedCase
        function ask(companyGuid, name) {
            guid = companyGuid
            companyName = name
            open()
        }
        modal: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(420, root.width - 48)
        height: Math.min(implicitHeight, root.height - 48)
        padding: 18
        contentItem: ColumnLayout {
            spacing: 6
            Label { text: typeDialog.companyName; font.pixelSize: 17; font.weight: Font.Bold; color: AppColors.textPrimary }
            Label {
                objectName: "businessTypeNote"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                // This face's Home keeps its four figures; the phone's dashboard is the one that changes.
                text: "What kind of business is this? It picks which four figures lead the dashboard on the phone."
                color: AppColors.textSecondary
            }
            ListView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: contentHeight
                clip: true
                model: settings.typeOptions
                delegate: ItemDelegate {
                    id: option
                    required property var modelData
                    readonly property bool current: settings.currentTypeId(typeDialog.guid) === modelData.id
                    objectName: "businessTypeOption_" + modelData.id
                    width: ListView.view.width
                    contentItem: RowLayout {
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 1
                            Label { text: option.modelData.label; font.weight: option.current ? Font.Bold : Font.Normal; color: AppColors.textPrimary }
                            Label {
                                visible: option.modelData.note !== ""
                                text: option.modelData.note
                                font.pixelSize: 12
                                color: AppColors.textSecondary
                            }
                        }
                        MaterialIcon { visible: option.current; name: "check"; size: 18; color: AppColors.current.brand }
                    }
                    onClicked: {
                        typeDialog.close()
                        settings.chooseBusinessType(typeDialog.guid, modelData.id)
                    }
                }
            }
        }
    }

    Dialog {
        id: renameDialog
        objectName: "renameWorkspaceDialog"
        font.capitalization: Font.MixedCase
        function ask(current) {
            nameField.text = current
            open()
            nameField.forceActiveFocus()
        }
        function submit() {
            const name = nameField.text.trim()
            close()
            settings.workspace.renameWorkspace(name)
        }
        modal: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(420, root.width - 48)
        title: "Rename Workspace"
        contentItem: ColumnLayout {
            spacing: 12
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: "Only the workspace name changes. Team access and company data stay the same."
                color: AppColors.textSecondary
            }
            Label { text: "Workspace name"; font.pixelSize: 11; color: AppColors.textSecondary }
            TextField {
                id: nameField
                objectName: "renameWorkspaceField"
                Layout.fillWidth: true
                placeholderText: "Test Account"
                Keys.onReturnPressed: renameDialog.submit()
                Keys.onEnterPressed: renameDialog.submit()
            }
        }
        footer: DialogButtonBox {
            DialogButton { objectName: "renameWorkspaceCancel"; text: "Cancel"; flat: true; onClicked: renameDialog.close() }
            DialogButton {
                objectName: "renameWorkspaceConfirm"
                text: "Rename"
                highlighted: true
                font.capitalization: Font.MixedCase
                onClicked: renameDialog.submit()
            }
        }
    }
}
