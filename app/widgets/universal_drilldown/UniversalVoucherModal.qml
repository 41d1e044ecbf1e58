pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One voucher as built from the synced books: its kind, number and status, identifiers, the
// summary strip, party, items, tax breakup, accounting lines, information blocks, narration and
// footnote, with the "PDF" action. Closing returns to whatever lay under it.
Popup {
    id: root
    objectName: "universalVoucherModal"
    required property VoucherModalState modalState
    readonly property var detail: modalState.detail

    property bool dark: false
    onDarkChanged: UdColors.sync(dark)
    Component.onCompleted: UdColors.sync(dark)
    Material.theme: dark ? Material.Dark : Material.Light
    Material.primary: Material.Blue
    Material.accent: "#1A6FD8"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    dim: false
    focus: true
    closePolicy: Popup.CloseOnEscape
    background: null

    readonly property bool mobile: width < 720

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 140; easing.type: Easing.OutCubic }
        NumberAnimation { target: card; property: "scale"; from: 0.985; to: 1; duration: 140; easing.type: Easing.OutCubic }
    }
    onClosed: {
        root.modalState.close()
        root.destroy()
    }

    component SectionTitle: Label {
        font.pixelSize: 11
        font.weight: Font.Bold
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 0.6
        color: UdColors.textTertiary
        topPadding: 6
    }
    component LineRow: RowLayout {
        id: line
        property string leftText
        property string rightText
        property bool strong: false
        property bool mono: false
        Layout.fillWidth: true
        Label {
            Layout.fillWidth: true
            text: line.leftText
            font.pixelSize: 13
            font.weight: line.strong ? Font.Bold : Font.Normal
            color: UdColors.textPrimary
            wrapMode: Text.Wrap
        }
        Label {
            text: line.rightText
            font.pixelSize: 13
            font.family: line.mono ? "monospace" : ""
            font.weight: line.strong ? Font.Bold : Font.Normal
            color: UdColors.textPrimary
        }
    }

    contentItem: Item {
        Rectangle {
            anchors.fill: parent
            color: UdColors.barrier
            Accessible.name: qsTr("Dismiss")
            MouseArea { anchors.fill: parent; onClicked: root.close() }
        }
        Rectangle {
            id: card
            objectName: "voucherModalCard"
            width: root.mobile ? parent.width : Math.min(760, parent.width - 64)
            height: root.mobile ? 0.94 * parent.height : Math.min(parent.height - 48, 860)
            x: (parent.width - width) / 2
            y: root.mobile ? parent.height - height : (parent.height - height) / 2
            radius: root.mobile ? 20 : 14
            color: UdColors.bgModal
            clip: true
            MouseArea { anchors.fill: parent }

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 20
                spacing: 10

                // Kind, number, status and subtitle.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Rectangle {
                        implicitWidth: kindLabel.implicitWidth + 16
                        implicitHeight: 24
                        radius: 6
                        color: root.detail.accentSoft
                        border.color: root.detail.accentLine
                        Label {
                            id: kindLabel
                            anchors.centerIn: parent
                            text: root.detail.typeLabel
                            font.pixelSize: 12
                            font.weight: Font.Bold
                            color: root.detail.accentInk
                        }
                    }
                    Label {
                        objectName: "voucherNumber"
                        text: root.detail.number
                        font.pixelSize: 20
                        font.weight: Font.ExtraBold
                        color: UdColors.textPrimary
                    }
                    Repeater {
                        model: root.detail.chips
                        delegate: Rectangle {
                            id: chip
                            required property var modelData
                            implicitWidth: chipText.implicitWidth + 14
                            implicitHeight: 22
                            radius: 11
                            color: chip.modelData.tone === "positive" ? "#E7F6EF" : chip.modelData.tone === "danger" ? "#FDECEC" : "#EEF1F5"
                            Label {
                                id: chipText
                                anchors.centerIn: parent
                                text: chip.modelData.label
                                font.pixelSize: 11
                                font.weight: Font.DemiBold
                                color: chip.modelData.tone === "positive" ? "#0B7A5C" : chip.modelData.tone === "danger" ? "#B42318" : "#475569"
                            }
                        }
                    }
                    Item { Layout.fillWidth: true }
                    Label {
                        text: root.detail.originText
                        font.pixelSize: 11
                        color: UdColors.textMuted
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: root.detail.subtitle
                    font.pixelSize: 12
                    color: UdColors.textSecondary
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 18
                    Repeater {
                        model: root.detail.identifiers
                        delegate: Column {
                            id: idField
                            required property var modelData
                            Label { text: idField.modelData.label; font.pixelSize: 11; color: UdColors.textTertiary }
                            Label { text: idField.modelData.value; font.pixelSize: 13; font.weight: Font.DemiBold; color: UdColors.textPrimary }
                        }
                    }
                }
                DrilldownSummaryStrip {
                    Layout.fillWidth: true
                    cells: root.detail.summary
                }

                Flickable {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    contentHeight: sections.implicitHeight
                    ScrollBar.vertical: ScrollBar {}
                    ColumnLayout {
                        id: sections
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: root.detail.parties
                            delegate: ColumnLayout {
                                id: party
                                required property var modelData
                                Layout.fillWidth: true
                                SectionTitle { text: party.modelData.role }
                                Label { text: party.modelData.name; font.pixelSize: 14; font.weight: Font.Bold; color: UdColors.textPrimary }
                                Label {
                                    visible: party.modelData.address !== ""
                                    Layout.fillWidth: true
                                    text: party.modelData.address
                                    wrapMode: Text.Wrap
                                    font.pixelSize: 12
                                    color: UdColors.textSecondary
                                }
                                Label {
                                    visible: party.modelData.identifiers.length > 0
                                    text: party.modelData.identifiers.map(f => f.label + " " + f.value).join("  ·  ")
                                    font.pixelSize: 12
                                    color: UdColors.textSecondary
                                }
                            }
                        }
                        SectionTitle { visible: root.detail.items.length > 0; text: "Items" }
                        Repeater {
                            model: root.detail.items
                            delegate: ColumnLayout {
                                id: item
                                required property var modelData
                                Layout.fillWidth: true
                                spacing: 0
                                LineRow { leftText: item.modelData.name; rightText: item.modelData.amount }
                                Label {
                                    text: [item.modelData.quantity, item.modelData.detail].filter(t => t !== "").join("  ·  ")
                                    font.pixelSize: 11
                                    color: UdColors.textTertiary
                                }
                            }
                        }
                        SectionTitle { visible: root.detail.taxLines.length > 0; text: "Tax breakup" }
                        Repeater {
                            model: root.detail.taxLines
                            delegate: LineRow {
                                required property var modelData
                                leftText: modelData.label
                                rightText: modelData.amount
                                strong: modelData.strong
                            }
                        }
                        SectionTitle { visible: root.detail.ledgerLines.length > 0; text: "Accounting" }
                        Repeater {
                            model: root.detail.ledgerLines
                            delegate: LineRow {
                                required property var modelData
                                leftText: modelData.side + "  " + modelData.ledger
                                rightText: modelData.amount
                            }
                        }
                        Repeater {
                            model: root.detail.blocks
                            delegate: ColumnLayout {
                                id: block
                                required property var modelData
                                Layout.fillWidth: true
                                SectionTitle { text: block.modelData.title }
                                Repeater {
                                    model: block.modelData.rows
                                    delegate: LineRow {
                                        required property var modelData
                                        leftText: modelData.label
                                        rightText: modelData.value
                                        mono: modelData.fixedWidth
                                    }
                                }
                            }
                        }
                        SectionTitle { visible: root.detail.narration !== ""; text: "Narration" }
                        Label {
                            visible: root.detail.narration !== ""
                            Layout.fillWidth: true
                            text: root.detail.narration
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            color: UdColors.textPrimary
                        }
                        Label {
                            objectName: "voucherFootnote"
                            Layout.fillWidth: true
                            topPadding: 8
                            text: root.detail.footnote
                            wrapMode: Text.Wrap
                            font.pixelSize: 11
                            color: UdColors.textTertiary
                        }
                        Label {
                            visible: root.detail.syncStamp !== ""
                            text: root.detail.syncStamp
                            font.pixelSize: 11
                            color: UdColors.textMuted
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Item { Layout.fillWidth: true }
                    Repeater {
                        model: root.detail.actions
                        delegate: Button {
                            required property var modelData
                            objectName: "voucherAction" + modelData.label
                            text: modelData.label
                            flat: true
                            onClicked: root.modalState.sharePdf()
                        }
                    }
                    Button {
                        objectName: "voucherClose"
                        text: "Close"
                        highlighted: true
                        onClicked: root.close()
                    }
                }
            }
        }
        SnackBarHost {}
    }
}
