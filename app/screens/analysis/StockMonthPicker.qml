pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The month picker: a sheet from the bottom with one section of month chips per financial year.
// Its sections are worked out as it opens and stay while it is open.
Drawer {
    id: root
    objectName: "stockMonthPicker"
    required property StockSummaryScreenState summary
    property var sections: []
    font.capitalization: Font.MixedCase

    edge: Qt.BottomEdge
    width: parent ? parent.width : 0
    height: Math.min(sheet.implicitHeight, (parent ? parent.height : 0) * 0.8)

    function openSections() {
        sections = summary.monthSections()
        open()
    }

    background: Rectangle {
        color: AppColors.surface
        radius: 20
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 20; color: parent.color }
    }

    ColumnLayout {
        id: sheet
        width: root.width
        spacing: 0
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 10
            width: 40
            height: 4
            radius: 2
            color: AppColors.divider
        }
        Label {
            Layout.margins: 16
            text: "Select Month"
            font.pixelSize: 17
            font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: AppColors.divider }
        Flickable {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(sectionsColumn.implicitHeight, 420)
            contentHeight: sectionsColumn.implicitHeight
            clip: true
            ColumnLayout {
                id: sectionsColumn
                width: parent.width
                spacing: 0
                Repeater {
                    objectName: "stockMonthSections"
                    model: root.sections
                    delegate: ColumnLayout {
                        id: section
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        Layout.topMargin: 14
                        spacing: 8
                        Label {
                            objectName: "stockMonthSection_" + section.modelData.label
                            text: section.modelData.label
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            font.letterSpacing: 1.2
                            color: AppColors.current.monthPickerBlue
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 8
                            Repeater {
                                model: section.modelData.months
                                delegate: ItemDelegate {
                                    id: chip
                                    required property var modelData
                                    objectName: "stockMonthChip_" + modelData.month
                                    implicitHeight: 34
                                    leftPadding: 14
                                    rightPadding: 14
                                    background: Rectangle {
                                        radius: height / 2
                                        color: chip.modelData.selected ? AppColors.current.monthPickerBlue : AppColors.pillBg
                                        border.color: chip.modelData.selected ? AppColors.current.monthPickerBlue : AppColors.divider
                                    }
                                    contentItem: Label {
                                        text: chip.modelData.label
                                        color: chip.modelData.selected ? "white" : AppColors.textPrimary
                                        verticalAlignment: Text.AlignVCenter
                                    }
                                    onClicked: {
                                        const month = chip.modelData.month
                                        root.close()
                                        root.summary.onMonthSelected(month)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        Item { implicitHeight: 24 }
    }
}
