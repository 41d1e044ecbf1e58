pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One inbox voucher in full: amounts and times, the GUIDs it was queued with, Tally's error, and a
// button that copies its remote id.
Drawer {
    id: root
    objectName: "voucherInboxDetailSheet"
    required property MobileVoucherInboxScreenState inbox
    property var detail: ({})
    font.capitalization: Font.MixedCase

    function show(remoteId) {
        detail = inbox.detail(remoteId)
        if (detail.remoteId !== undefined)
            open()
    }

    edge: Qt.BottomEdge
    width: parent ? parent.width : 0
    height: (parent ? parent.height : 0) * 0.8

    background: Rectangle {
        color: AppColors.surface
        radius: 20
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 20; color: parent.color }
    }

    component Pair: RowLayout {
        id: pair
        required property var modelData
        property bool mono: false
        Layout.fillWidth: true
        spacing: 8
        Label {
            Layout.preferredWidth: 140
            text: pair.modelData.label
            color: AppColors.textSecondary
            font.family: pair.mono ? "monospace" : Qt.application.font.family
        }
        TextEdit {
            objectName: "detailValue_" + pair.modelData.label
            Layout.fillWidth: true
            text: pair.modelData.value
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            color: AppColors.textPrimary
            font.family: pair.mono ? "monospace" : Qt.application.font.family
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: body.implicitHeight + 32
        clip: true
        ColumnLayout {
            id: body
            x: 20
            width: root.width - 40
            spacing: 10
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
                Label {
                    Layout.fillWidth: true
                    text: "Voucher detail"
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                }
                Rectangle {
                    readonly property color colour: root.detail.statusColour || AppColors.current.voucherAmber
                    implicitWidth: detailBadge.implicitWidth + 14
                    implicitHeight: detailBadge.implicitHeight + 4
                    radius: height / 2
                    color: Qt.rgba(colour.r, colour.g, colour.b, 0.14)
                    Label {
                        id: detailBadge
                        objectName: "detailBadge"
                        anchors.centerIn: parent
                        text: root.detail.statusLabel || ""
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: parent.colour
                    }
                }
            }
            Repeater {
                model: root.detail.pairs || []
                delegate: Pair {}
            }
            Item { implicitHeight: 8 }
            Repeater {
                model: root.detail.guids || []
                delegate: Pair { mono: true }
            }
            Rectangle {
                objectName: "detailErrorBox"
                visible: (root.detail.error || "") !== ""
                Layout.fillWidth: true
                implicitHeight: errorColumn.implicitHeight + 20
                radius: 8
                color: AppColors.current.voucherDangerWash
                border.color: AppColors.current.voucherDangerBorder
                ColumnLayout {
                    id: errorColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
                    Label { text: "Tally error"; font.weight: Font.DemiBold; color: AppColors.current.voucherDanger }
                    TextEdit {
                        objectName: "detailError"
                        Layout.fillWidth: true
                        text: root.detail.error || ""
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        color: AppColors.textPrimary
                    }
                }
            }
            Button {
                objectName: "detailCopyButton"
                flat: false
                Material.background: "transparent"
                font.capitalization: Font.MixedCase
                contentItem: RowLayout {
                    spacing: 6
                    MaterialIcon { name: "content_copy"; size: 18; color: AppColors.textPrimary }
                    Label { text: "Copy remote_id"; color: AppColors.textPrimary }
                }
                background: Rectangle { radius: 6; color: "transparent"; border.color: AppColors.divider }
                onClicked: root.inbox.copyRemoteId(root.detail.remoteId)
            }
        }
    }
}
