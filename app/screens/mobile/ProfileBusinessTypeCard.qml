pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The Business Type card: closed, a count pill of the companies with and without a type; open,
// one line per company, each opening the type sheet.
ProfileSection {
    id: root
    objectName: "businessTypeCard"
    required property MobileProfileTabState profile
    signal typeRequested(string guid, string name, string typeId)
    title: "Business Type"
    icon: "category"
    tint: AppColors.current.purple
    headerAction: root.profile.companyCards.hasCompanies ? function() { root.profile.companyCards.typesExpanded = !root.profile.companyCards.typesExpanded } : null

    headerExtras: [
        Rectangle {
            objectName: "typeSummaryPill"
            visible: root.profile.companyCards.hasCompanies && !root.profile.companyCards.typesExpanded && root.profile.companyCards.typeSummary !== ""
            implicitWidth: pillText.implicitWidth + 16
            implicitHeight: pillText.implicitHeight + 6
            radius: height / 2
            readonly property color tone: root.profile.companyCards.typeSummaryAllSet ? AppColors.current.positive : AppColors.current.amber
            color: Qt.rgba(tone.r, tone.g, tone.b, 0.14)
            Label {
                id: pillText
                objectName: "typeSummaryText"
                anchors.centerIn: parent
                text: root.profile.companyCards.typeSummary
                font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
                font.weight: Font.DemiBold
                color: parent.tone
            }
        },
        MaterialIcon {
            objectName: "typeExpandArrow"
            visible: root.profile.companyCards.hasCompanies
            name: "arrow_drop_down"
            size: 24
            color: AppColors.textSecondary
            rotation: root.profile.companyCards.typesExpanded ? 180 : 0
            Behavior on rotation { NumberAnimation { duration: 180 } }
        }
    ]

    Label {
        Layout.fillWidth: true
        text: "Decides which figures lead the dashboard for each company."
        wrapMode: Text.WordWrap
        font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
        color: AppColors.textSecondary
    }
    Label {
        objectName: "noTypeCompanies"
        visible: !root.profile.companyCards.hasCompanies
        Layout.fillWidth: true
        Layout.topMargin: 6
        text: "No companies in this workspace yet."
        font.pixelSize: Math.round(13 * FontScaleNotifier.textScale)
        color: AppColors.textSecondary
    }

    Item {
        objectName: "typeBody"
        visible: root.profile.companyCards.hasCompanies
        Layout.fillWidth: true
        clip: true
        implicitHeight: root.profile.companyCards.typesExpanded ? typeList.implicitHeight + 8 : 0
        opacity: root.profile.companyCards.typesExpanded ? 1 : 0
        Behavior on implicitHeight { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 180 } }

        ColumnLayout {
            id: typeList
            y: 8
            width: parent.width
            spacing: 0
            BusyIndicator {
                objectName: "typesLoading"
                visible: root.profile.companyCards.loadingTypes
                running: visible
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 28; implicitHeight: 28
            }
            Repeater {
                model: root.profile.companyCards.loadingTypes ? [] : root.profile.companyCards.typeRows
                delegate: ColumnLayout {
                    id: line
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0
                    ProfileDivider { visible: line.index > 0 }
                    Item {
                        objectName: "typeRow_" + line.modelData.guid
                        Layout.fillWidth: true
                        implicitHeight: lineRow.implicitHeight + 18
                        RowLayout {
                            id: lineRow
                            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    Layout.fillWidth: true
                                    text: line.modelData.name
                                    font.pixelSize: Math.round(14 * FontScaleNotifier.textScale)
                                    font.weight: Font.DemiBold
                                    color: AppColors.textPrimary
                                    elide: Text.ElideRight
                                }
                                Label {
                                    objectName: "typeRowText_" + line.modelData.guid
                                    Layout.fillWidth: true
                                    text: line.modelData.typeText
                                    font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
                                    color: line.modelData.hasType ? AppColors.current.brand : AppColors.current.amber
                                    wrapMode: Text.WordWrap
                                }
                            }
                            MaterialIcon { name: "arrow_drop_down"; size: 22; color: AppColors.textSecondary }
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: line.modelData.guid !== ""
                            onClicked: root.typeRequested(line.modelData.guid, line.modelData.name, line.modelData.typeId)
                        }
                    }
                }
            }
        }
    }
}
