pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "SHARE THIS LIST": WhatsApp, Email and PDF send the answer's PDF, Excel its workbook. While one
// is preparing it reads "Preparing…" and the others are dimmed and take no tap.
ColumnLayout {
    id: root
    objectName: "shareRow"
    required property RavOzeAnswerScreenState screen
    required property Item anchorItem // the screen's own box, where a popover share sheet points
    readonly property bool dark: Material.theme === Material.Dark
    readonly property string busy: screen.share.busy
    spacing: 8

    function anchorRect() {
        if (!anchorItem || anchorItem.width <= 0 || anchorItem.height <= 0)
            return Qt.rect(0, 0, 0, 0)
        const p = anchorItem.mapToGlobal(0, 0)
        return Qt.rect(p.x, p.y, anchorItem.width, anchorItem.height)
    }
    function tap(label) {
        if (label === "Excel")
            root.screen.share.shareXlsx(root.anchorRect())
        else if (label === "Email")
            root.screen.share.sharePdf(label, root.anchorRect(), root.screen.periods.liveTitle)
        else
            root.screen.share.sharePdf(label, root.anchorRect())
    }

    RavOzeControlLabel { text: "SHARE THIS LIST" }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: [{ label: "WhatsApp", iconBg: AppColors.current.answerWhatsApp, iconData: "chat" },
                    { label: "Email", iconBg: AppColors.current.brand, iconData: "mail" },
                    { label: "PDF", iconBg: AppColors.current.answerNegativeInk, iconData: "picture_as_pdf" },
                    { label: "Excel", iconBg: AppColors.current.answerExcel, iconData: "grid_on" }]
            delegate: AbstractButton {
                id: btn
                required property var modelData
                readonly property bool preparing: root.busy === modelData.label
                objectName: "share_" + modelData.label
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 72
                enabled: root.busy === ""
                opacity: root.busy !== "" && !preparing ? 0.45 : 1
                text: preparing ? "Preparing…" : modelData.label
                onClicked: root.tap(modelData.label)
                contentItem: ColumnLayout {
                    spacing: 6
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 30
                        Layout.preferredHeight: 30
                        radius: 8
                        color: btn.modelData.iconBg
                        MaterialIcon {
                            anchors.centerIn: parent
                            visible: !btn.preparing
                            name: btn.modelData.iconData
                            size: 18
                            color: AppColors.current.answerOnBrand
                        }
                        BusyIndicator {
                            anchors.centerIn: parent
                            visible: btn.preparing
                            running: visible
                            width: 22
                            height: 22
                            Material.accent: AppColors.current.answerOnBrand
                        }
                    }
                    Label {
                        objectName: "shareLabel"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: btn.text
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: AppColors.of(root.dark).answerMuted
                    }
                }
                background: Rectangle {
                    radius: 12
                    color: AppColors.of(root.dark).answerCard
                    border.color: AppColors.of(root.dark).answerBorder
                }
            }
        }
    }
}
