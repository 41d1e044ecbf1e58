pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// "Your money" on the phone's Home tab: what is outstanding and what sells most, for the selected
// company. Each card is made afresh when the company or a refresh changes (the top sellers card
// also when the company's type resolves), and starts its own read.
Item {
    id: root
    objectName: "homeUspStrip"
    property string companyGuid
    property string companyName
    property int refreshTick: 0
    readonly property alias stripState: strip
    readonly property bool sideBySide: strip.sideBySide(width)

    HomeUspStripState {
        id: strip
        companyGuid: root.companyGuid
        companyName: root.companyName
        refreshTick: root.refreshTick
    }

    visible: strip.shown
    implicitHeight: strip.shown ? column.implicitHeight : 0

    ColumnLayout {
        id: column
        visible: strip.shown
        width: parent.width
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            Label { Layout.fillWidth: true; text: "Your money"; font.bold: true; font.pixelSize: 15; color: AppColors.textPrimary }
            ToolButton {
                objectName: "homeUspRefresh"
                implicitWidth: 32; implicitHeight: 32; padding: 0
                ToolTip.text: "Refresh"
                ToolTip.visible: hovered
                contentItem: MaterialIcon { name: "refresh"; size: 18; color: AppColors.textSecondary }
                onClicked: strip.refresh()
            }
        }
        GridLayout {
            objectName: "homeUspCards"
            Layout.fillWidth: true
            columns: root.sideBySide ? 2 : 1
            columnSpacing: 16
            rowSpacing: 16
            Repeater {
                model: strip.shown ? [strip.companyGuid + "|" + strip.generation] : []
                delegate: HomeOutstandingCard {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    companyGuid: strip.companyGuid
                    companyName: strip.companyName
                }
            }
            Repeater {
                model: strip.shown ? [strip.companyGuid + "|" + strip.generation + "|" + strip.companyType] : []
                delegate: HomeTopSellersCard {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    companyGuid: strip.companyGuid
                    companyName: strip.companyName
                    companyType: strip.companyType
                }
            }
        }
    }
}
