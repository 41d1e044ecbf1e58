pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The bottom sheets of the profile tab. Each hands its answer to the tab's state; every row closes
// its sheet first and then acts.
Item {
    id: root
    required property MobileProfileTabState profile
    anchors.fill: parent
    readonly property alias companySheet: companySheet
    readonly property alias typeSheet: typeSheet
    readonly property alias workspaceSheet: workspaceSheet
    readonly property alias nameSheet: nameSheet
    readonly property alias fontSheet: fontSheet
    readonly property alias themeSheet: themeSheet

    component Option: Item {
        id: option
        property string label
        property string note
        property string leading
        property real sampleScale: 0
        property bool current: false
        property color highlight: AppColors.current.brand
        signal chosen()
        Layout.fillWidth: true
        implicitHeight: optionRow.implicitHeight + 20
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: option.current ? Qt.rgba(option.highlight.r, option.highlight.g, option.highlight.b, 0.10)
                                  : "transparent"
        }
        RowLayout {
            id: optionRow
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 12; rightMargin: 12 }
            spacing: 12
            Label {
                visible: option.sampleScale > 0
                text: "Aa"
                font.pixelSize: 14 * option.sampleScale
                font.weight: Font.Bold
                color: option.current ? option.highlight : AppColors.textPrimary
                Layout.preferredWidth: 32
            }
            MaterialIcon {
                visible: option.leading !== ""
                name: option.leading
                size: 20
                color: option.current ? option.highlight : AppColors.textSecondary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: option.objectName + "Label"
                    Layout.fillWidth: true
                    text: option.label
                    font.pixelSize: Math.round(15 * FontScaleNotifier.textScale)
                    font.weight: option.current ? Font.Bold : Font.Normal
                    color: option.current ? option.highlight : AppColors.textPrimary
                    elide: Text.ElideRight
                }
                Label {
                    objectName: option.objectName + "Note"
                    visible: option.note !== ""
                    Layout.fillWidth: true
                    text: option.note
                    font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
                    color: AppColors.textSecondary
                    wrapMode: Text.WordWrap
                }
            }
            MaterialIcon {
                objectName: option.objectName + "Check"
                visible: option.current
                name: "check_circle"
                size: 20
                color: option.highlight
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: option.chosen()
        }
    }

    ProfileSheet {
        id: companySheet
        objectName: "companySheet"
        title: "Select Company"
        Repeater {
            model: root.profile.companyCards.companies
            delegate: ColumnLayout {
                id: company
                required property var modelData
                required property int index
                Layout.fillWidth: true
                spacing: 0
                ProfileDivider { visible: company.index > 0 }
                Item {
                    objectName: "companyOption_" + company.index
                    Layout.fillWidth: true
                    implicitHeight: companyRow.implicitHeight + 18
                    RowLayout {
                        id: companyRow
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                        spacing: 12
                        Rectangle {
                            width: 38; height: 38; radius: 10
                            color: company.modelData.current ? AppColors.iconBgBlue : AppColors.pillBg
                            MaterialIcon {
                                anchors.centerIn: parent
                                name: "business"
                                size: 20
                                color: company.modelData.current ? AppColors.current.brand : AppColors.textSecondary
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                Layout.fillWidth: true
                                text: company.modelData.name
                                font.pixelSize: Math.round(15 * FontScaleNotifier.textScale)
                                font.weight: company.modelData.current ? Font.Bold : Font.Normal
                                color: AppColors.textPrimary
                                elide: Text.ElideRight
                            }
                            Label {
                                visible: company.modelData.address !== ""
                                Layout.fillWidth: true
                                text: company.modelData.address
                                font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
                                color: AppColors.textSecondary
                                elide: Text.ElideRight
                            }
                        }
                        MaterialIcon {
                            name: company.modelData.current ? "check_circle" : "chevron_right"
                            size: 22
                            color: company.modelData.current ? AppColors.current.brand : AppColors.textSecondary
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            companySheet.close()
                            root.profile.companyCards.selectCompany(company.index)
                        }
                    }
                }
            }
        }
    }

    ProfileSheet {
        id: typeSheet
        objectName: "typeSheet"
        property string guid
        property string typeId
        function openFor(guid, name, typeId) {
            typeSheet.guid = guid
            typeSheet.typeId = typeId
            typeSheet.title = name
            open()
        }
        heading: Label {
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            text: "What kind of business is this? It changes which four figures lead the dashboard."
            wrapMode: Text.WordWrap
            font.pixelSize: Math.round(13 * FontScaleNotifier.textScale)
            color: AppColors.textSecondary
        }
        Repeater {
            model: root.profile.companyCards.businessTypes
            delegate: Option {
                required property var modelData
                objectName: "typeOption_" + modelData.id
                label: modelData.label
                note: modelData.note
                current: modelData.id === typeSheet.typeId
                onChosen: {
                    typeSheet.close()
                    root.profile.companyCards.pickBusinessType(typeSheet.guid, modelData.id)
                }
            }
        }
    }

    ProfileSheet {
        id: workspaceSheet
        objectName: "workspaceSheet"
        readonly property var info: root.profile.workspace.workspaceSheet
        title: info.title !== undefined ? info.title : ""
        heading: Label {
            objectName: "workspaceSheetRole"
            Layout.fillWidth: true
            Layout.bottomMargin: 6
            text: workspaceSheet.info.role !== undefined ? workspaceSheet.info.role : ""
            font.pixelSize: Math.round(13 * FontScaleNotifier.textScale)
            color: AppColors.textSecondary
        }
        ProfileActionRow {
            objectName: "switchWorkspaceRow"
            icon: "swap_horiz"
            label: "Switch / Add Workspace"
            subtitle: "Choose another workspace or create a new one."
            action: function() {
                workspaceSheet.close()
                root.profile.workspace.switchWorkspace()
            }
        }
        ProfileDivider { visible: workspaceSheet.info.hasMembership === true }
        ProfileActionRow {
            objectName: "renameWorkspaceRow"
            visible: workspaceSheet.info.hasMembership === true
            icon: "edit"
            label: "Rename Workspace"
            permitted: workspaceSheet.info.canRename === true
            subtitle: workspaceSheet.info.renameSubtitle !== undefined ? workspaceSheet.info.renameSubtitle : ""
            action: workspaceSheet.info.renameTappable === true ? function() {
                workspaceSheet.close()
                root.profile.workspace.requestRename()
            } : null
        }
        ProfileDivider { visible: workspaceSheet.info.hasMembership === true }
        ProfileActionRow {
            objectName: "teamRolesRow"
            visible: workspaceSheet.info.hasMembership === true
            icon: "group"
            label: "Team & Roles"
            permitted: workspaceSheet.info.canManageTeam === true
            subtitle: workspaceSheet.info.teamSubtitle !== undefined ? workspaceSheet.info.teamSubtitle : ""
            action: function() {
                workspaceSheet.close()
                root.profile.workspace.manageWorkspace()
            }
        }
        ProfileDivider { visible: workspaceSheet.info.canDelete === true }
        ProfileActionRow {
            objectName: "deleteWorkspaceRow"
            visible: workspaceSheet.info.canDelete === true
            colour: AppColors.current.negative
            icon: "delete"
            label: "Delete Workspace"
            subtitle: "Remove this workspace access. Company cloud data stays safe."
            action: function() {
                workspaceSheet.close()
                root.profile.workspace.requestDeleteWorkspace()
            }
        }
    }

    ProfileSheet {
        id: nameSheet
        objectName: "workspaceNameSheet"
        title: "Rename Workspace"
        readonly property bool canSubmit: nameField.text.trim() !== ""
        function openWith(currentName) {
            nameField.text = currentName
            open()
            nameField.forceActiveFocus()
        }
        function submit() {
            const name = nameField.text.trim()
            if (name === "")
                return
            close()
            root.profile.workspace.renameWorkspace(name)
        }
        heading: Label {
            Layout.fillWidth: true
            text: "Only the workspace name changes. Team access and company data stay the same."
            wrapMode: Text.WordWrap
            font.pixelSize: Math.round(13 * FontScaleNotifier.textScale)
            color: AppColors.textSecondary
        }
        TextField {
            id: nameField
            objectName: "workspaceNameField"
            Layout.fillWidth: true
            Layout.topMargin: 8
            placeholderText: "ABC & Co."
            onAccepted: nameSheet.submit()
        }
        Label {
            text: "Workspace name"
            font.pixelSize: Math.round(11 * FontScaleNotifier.textScale)
            color: AppColors.textSecondary
        }
        Button {
            objectName: "workspaceRenameButton"
            Layout.fillWidth: true
            Layout.topMargin: 12
            Layout.bottomMargin: 20
            highlighted: true
            enabled: nameSheet.canSubmit
            text: "Rename"
            onClicked: nameSheet.submit()
        }
    }

    ProfileSheet {
        id: fontSheet
        objectName: "fontSizeSheet"
        title: "Font Size"
        Repeater {
            model: FontScaleNotifier.options
            delegate: Option {
                required property var modelData
                objectName: "fontOption_" + modelData.label
                label: modelData.label
                sampleScale: modelData.scale
                highlight: AppColors.current.purple
                current: Math.abs(modelData.scale - FontScaleNotifier.scale) < 0.01
                onChosen: {
                    fontSheet.close()
                    root.profile.actions.setFontScale(modelData.scale)
                }
            }
        }
    }

    ProfileSheet {
        id: themeSheet
        objectName: "themeSheet"
        title: "Theme"
        Repeater {
            model: [
                { label: "System", icon: "brightness_auto", mode: ThemeModeNotifier.System },
                { label: "Light", icon: "light_mode", mode: ThemeModeNotifier.Light },
                { label: "Dark", icon: "dark_mode", mode: ThemeModeNotifier.Dark }
            ]
            delegate: Option {
                required property var modelData
                objectName: "themeOption_" + modelData.label
                label: modelData.label
                leading: modelData.icon
                current: ThemeModeNotifier.mode === modelData.mode
                onChosen: {
                    themeSheet.close()
                    root.profile.actions.setThemeMode(modelData.mode)
                }
            }
        }
    }
}
