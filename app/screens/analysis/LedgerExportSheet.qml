pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The statement's export sheet: the workbook saved or shared, the XML saved, shared or copied. A
// tap closes the sheet first, then runs the action over the whole loaded period.
Drawer {
    id: root
    objectName: "ledgerExportSheet"
    required property LedgerDetailScreenState ledger
    property string pending: ""
    font.capitalization: Font.MixedCase

    edge: Qt.BottomEdge
    width: parent ? parent.width : 0
    height: Math.min(sheet.implicitHeight + 16, (parent ? parent.height : 0) * 0.9)
    readonly property bool dark: AppColors.background.hslLightness < 0.5

    function run(action) {
        pending = action
        close()
    }
    onClosed: {
        const action = pending
        pending = ""
        if (action === "saveExcel") ledger.exports.saveExcel()
        else if (action === "shareExcel") ledger.exports.shareExcel()
        else if (action === "saveXml") ledger.exports.saveXml()
        else if (action === "shareXml") ledger.exports.shareXml()
        else if (action === "copyXml") ledger.exports.copyXml()
    }

    background: Rectangle {
        color: AppColors.surface
        radius: 20
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 20; color: parent.color }
    }

    component SectionLabel: Label {
        Layout.leftMargin: 20
        Layout.topMargin: 10
        font.pixelSize: 11
        font.weight: Font.Black
        font.letterSpacing: 1
        color: AppColors.textSecondary
    }

    component Tile: ItemDelegate {
        id: tile
        required property string title
        required property string explanation
        required property string glyph
        required property color tint
        required property string act
        objectName: "ledgerExportTile_" + act
        Layout.fillWidth: true
        implicitHeight: 64
        onClicked: root.run(act)
        contentItem: RowLayout {
            spacing: 14
            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: 10
                color: Qt.rgba(tile.tint.r, tile.tint.g, tile.tint.b, root.dark ? 0.25 : 0.12)
                MaterialIcon { anchors.centerIn: parent; name: tile.glyph; size: 22; color: tile.tint }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label { text: tile.title; font.weight: Font.Bold; color: AppColors.textPrimary }
                Label {
                    Layout.fillWidth: true
                    text: tile.explanation
                    font.pixelSize: 12
                    elide: Text.ElideRight
                    color: AppColors.textSecondary
                }
            }
            MaterialIcon { name: "chevron_right"; size: 20; color: AppColors.textSecondary }
        }
    }

    ColumnLayout {
        id: sheet
        width: root.width
        spacing: 4
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 10
            width: 40
            height: 4
            radius: 2
            color: AppColors.divider
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 20
            Layout.bottomMargin: 4
            Label { Layout.fillWidth: true; text: "Export ledger"; font.pixelSize: 17; font.weight: Font.Bold; color: AppColors.textPrimary }
            Label {
                objectName: "ledgerExportCount"
                text: root.ledger.rowCount + " txns"
                color: AppColors.textSecondary
            }
        }
        SectionLabel { text: "EXCEL (.XLSX)" }
        Tile {
            title: "Save Excel to computer"; explanation: "Choose a folder to save the .xlsx file"
            glyph: "grid_on"; tint: AppColors.current.positive; act: "saveExcel"
        }
        Tile {
            title: "Share Excel"; explanation: "Send the .xlsx via the system share sheet"
            glyph: "share"; tint: AppColors.current.positive; act: "shareExcel"
        }
        SectionLabel { text: "XML" }
        Tile {
            title: "Save XML to computer"; explanation: "Choose a folder to save the .xml file"
            glyph: "file_download"; tint: AppColors.current.exportBlue; act: "saveXml"
        }
        Tile {
            title: "Share XML"; explanation: "Send the .xml via the system share sheet"
            glyph: "share"; tint: AppColors.current.exportBlue; act: "shareXml"
        }
        Tile {
            title: "Copy XML to clipboard"; explanation: "Paste anywhere as plain text"
            glyph: "content_copy"; tint: AppColors.current.purple; act: "copyXml"
        }
        Item { implicitHeight: 12 }
    }
}
