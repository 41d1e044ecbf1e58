pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One voucher as the synced books hold it: kind and status, number and date, summary, parties,
// items, tax breakup, accounting lines, bill-wise and bank details and the narration, with the PDF,
// workbook, WhatsApp and Email actions. A card from 720 wide, a bottom sheet below; the record's
// texts are laid out as they come, nothing is computed here.
Popup {
    id: root
    objectName: "universalVoucherModal"
    required property VoucherModalState modalState
    readonly property var detail: modalState.detail
    font.capitalization: Font.MixedCase

    property bool dark: false
    onDarkChanged: UdColors.sync(dark)
    Component.onCompleted: UdColors.sync(dark)
    Material.theme: dark ? Material.Dark : Material.Light
    Material.primary: Material.Blue
    Material.accent: UdColors.accent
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
    readonly property var summary: detail.summary ?? []
    readonly property color ink: UdColors.isDark ? UdColors.accent : detail.accentInk
    readonly property color soft: UdColors.isDark ? UdColors.accentSoft : detail.accentSoft
    readonly property color nearBlack: UdColors.textPrimary
    readonly property color grey: UdColors.textSecondary
    readonly property color lightGrey: UdColors.textMuted
    readonly property color hairline: UdColors.border

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 140; easing.type: Easing.OutCubic }
        NumberAnimation { target: card; property: "scale"; from: 0.985; to: 1; duration: 140; easing.type: Easing.OutCubic }
    }
    onClosed: {
        root.modalState.close()
        root.destroy()
    }

    component Eyebrow: Text {
        property color tone: root.grey
        font.family: UdColors.labelFamily
        font.pixelSize: 10
        font.bold: true
        font.letterSpacing: 0.6
        font.capitalization: Font.AllUppercase
        color: tone
    }
    component Prose: Text {
        font.family: UdColors.labelFamily
        font.pixelSize: 12
        color: root.nearBlack
    }
    component Figure: TextEdit {
        readOnly: true
        selectByMouse: true
        font.family: UdColors.figureFamily
        font.pixelSize: 12
        color: root.nearBlack
    }
    component Hairline: Rectangle { implicitHeight: 1; implicitWidth: 1; color: root.hairline }

    component TypeChip: Rectangle {
        objectName: "voucherTypeChip"
        implicitWidth: typeText.implicitWidth + 20
        implicitHeight: typeText.implicitHeight + 8
        radius: height / 2
        color: root.soft
        Text {
            id: typeText
            anchors.centerIn: parent
            text: (root.detail.typeLabel || "Voucher").toUpperCase()
            font.family: UdColors.labelFamily
            font.pixelSize: 11
            font.bold: true
            font.letterSpacing: 0.6
            color: root.ink
        }
    }
    component StatusChip: Rectangle {
        id: status
        property string label
        objectName: "voucherStatusChip"
        implicitWidth: statusText.implicitWidth + 16
        implicitHeight: statusText.implicitHeight + 6
        radius: height / 2
        color: UdColors.bgPill
        border.color: root.hairline
        Text {
            id: statusText
            anchors.centerIn: parent
            text: status.label.toUpperCase()
            font.family: UdColors.labelFamily
            font.pixelSize: 10
            font.bold: true
            font.letterSpacing: 0.5
            color: root.grey
        }
    }
    component Chips: Flow {
        property bool withOrigin: false
        spacing: 8
        TypeChip {}
        Repeater {
            model: root.detail.chips
            delegate: StatusChip {
                required property var modelData
                label: modelData.label
            }
        }
        Text {
            objectName: "voucherOrigin"
            visible: parent.withOrigin
            height: 22
            verticalAlignment: Text.AlignVCenter
            text: root.detail.originText
            font.family: UdColors.labelFamily
            font.pixelSize: 11
            color: root.lightGrey
        }
    }
    component MetaLine: Text {
        visible: (root.detail.identifiers ?? []).length > 0
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        font.family: UdColors.labelFamily
        font.pixelSize: 12
        font.weight: Font.Medium
        color: root.grey
        text: {
            const esc = s => String(s).replace(/&/g, "&amp;").replace(/</g, "&lt;")
            const parts = []
            for (const f of root.detail.identifiers ?? []) {
                let p = parts.length > 0 ? "<font color='" + root.lightGrey + "'>&nbsp;&nbsp;·&nbsp;&nbsp;</font>" : ""
                if (f.label !== "")
                    p += esc(f.label) + " "
                p += "<font face='" + UdColors.figureFamily + "'>" + esc(f.value) + "</font>"
                parts.push(p)
            }
            return parts.join("")
        }
    }

    component SummaryStrip: Rectangle {
        id: strip
        property int count
        readonly property var cells: root.summary.slice(0, count)
        objectName: "voucherSummaryStrip"
        visible: cells.length > 0
        implicitHeight: visible ? stripRow.implicitHeight : 0
        color: UdColors.bgSoft
        Hairline { anchors.bottom: parent.bottom; width: parent.width }
        RowLayout {
            id: stripRow
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 0
            Repeater {
                model: strip.cells
                delegate: Rectangle {
                    id: sumCell
                    required property var modelData
                    required property int index
                    objectName: "voucherSummaryCell"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: sumColumn.implicitHeight + 24
                    clip: true
                    color: modelData.highlighted ? UdColors.bgModal : "transparent"
                    ColumnLayout {
                        id: sumColumn
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.leftMargin: 16
                        anchors.rightMargin: 12
                        spacing: 4
                        Eyebrow { text: sumCell.modelData.label }
                        Figure {
                            Layout.fillWidth: true
                            text: sumCell.modelData.value
                            font.pixelSize: 17
                            font.bold: true
                            color: sumCell.modelData.highlighted ? root.ink : root.nearBlack
                        }
                    }
                    Hairline { visible: sumCell.index < strip.cells.length - 1; anchors.right: parent.right; height: parent.height }
                    Rectangle {
                        visible: sumCell.modelData.highlighted
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 2
                        color: root.ink
                    }
                }
            }
        }
    }

    component Section: ColumnLayout {
        id: section
        property string title
        property string note
        default property alias content: holder.data
        Layout.fillWidth: true
        spacing: 10
        RowLayout {
            visible: section.title !== ""
            Layout.fillWidth: true
            Eyebrow { Layout.fillWidth: true; text: section.title }
            Text {
                visible: section.note !== ""
                text: section.note
                font.family: UdColors.figureFamily
                font.pixelSize: 11
                color: root.lightGrey
            }
        }
        ColumnLayout { id: holder; Layout.fillWidth: true; spacing: 10 }
    }

    component PartyCard: Rectangle {
        id: party
        property var party_
        implicitHeight: partyColumn.implicitHeight + 24
        radius: 10
        color: UdColors.bgModal
        border.color: root.hairline
        ColumnLayout {
            id: partyColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 4
            Eyebrow { text: party.party_.role }
            Prose { Layout.fillWidth: true; text: party.party_.name; font.pixelSize: 14; font.bold: true; elide: Text.ElideRight }
            Prose {
                visible: party.party_.address !== ""
                Layout.fillWidth: true
                text: party.party_.address
                color: root.grey
                wrapMode: Text.Wrap
            }
            Flow {
                visible: party.party_.identifiers.length > 0
                Layout.fillWidth: true
                spacing: 12
                Repeater {
                    model: party.party_.identifiers
                    delegate: Row {
                        id: ident
                        required property var modelData
                        spacing: 4
                        Prose { text: ident.modelData.label; color: root.lightGrey; font.pixelSize: 11 }
                        Figure { text: ident.modelData.value; font.pixelSize: 11 }
                    }
                }
            }
        }
    }

    component Box: Rectangle {
        default property alias rows: boxColumn.data
        property bool filled: false
        Layout.fillWidth: true
        implicitHeight: boxColumn.implicitHeight
        radius: 10
        color: filled ? UdColors.bgSoft : UdColors.bgModal
        border.color: root.hairline
        clip: true
        ColumnLayout { id: boxColumn; anchors.left: parent.left; anchors.right: parent.right; spacing: 0 }
    }

    component Body: ColumnLayout {
        id: body
        property bool phone
        spacing: 18
        Section {
            visible: (root.detail.parties ?? []).length > 0
            title: "Parties"
            GridLayout {
                Layout.fillWidth: true
                columns: body.phone ? 1 : Math.max(1, root.detail.parties.length)
                columnSpacing: 14
                rowSpacing: 10
                Repeater {
                    model: root.detail.parties
                    delegate: PartyCard {
                        required property var modelData
                        objectName: "voucherPartyCard"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        party_: modelData
                    }
                }
            }
        }
        Hairline { visible: (root.detail.parties ?? []).length > 0 && (root.detail.items ?? []).length > 0; Layout.fillWidth: true }
        Section {
            visible: (root.detail.items ?? []).length > 0
            title: "Items"
            Repeater {
                model: root.detail.items
                delegate: ColumnLayout {
                    id: item
                    required property var modelData
                    objectName: "voucherItemCard"
                    Layout.fillWidth: true
                    spacing: 3
                    RowLayout {
                        Layout.fillWidth: true
                        Prose { Layout.fillWidth: true; Layout.alignment: Qt.AlignTop; text: item.modelData.name; font.pixelSize: 13; font.bold: true; elide: Text.ElideRight }
                        Figure { objectName: "voucherItemAmount"; Layout.alignment: Qt.AlignTop; text: item.modelData.amount; font.pixelSize: 14; font.bold: true }
                    }
                    Figure {
                        objectName: "voucherItemDetail"
                        visible: item.modelData.detail !== ""
                        Layout.fillWidth: true
                        wrapMode: TextEdit.Wrap
                        text: item.modelData.detail
                        font.pixelSize: 11
                        color: root.grey
                    }
                    Prose {
                        visible: item.modelData.description !== ""
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: item.modelData.description
                        font.pixelSize: 11
                        font.italic: true
                        color: root.lightGrey
                    }
                }
            }
        }
        Section {
            visible: (root.detail.taxLines ?? []).length > 0
            title: "Tax Breakup & Total"
            Box {
                Repeater {
                    model: root.detail.taxLines
                    delegate: Rectangle {
                        id: tax
                        required property var modelData
                        readonly property bool shaded: modelData.total || modelData.strong
                        Layout.fillWidth: true
                        implicitHeight: taxRow.implicitHeight + (modelData.total ? 22 : 14)
                        color: shaded ? UdColors.bgSoft : "transparent"
                        RowLayout {
                            id: taxRow
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            Prose {
                                Layout.fillWidth: true
                                text: tax.modelData.label
                                font.pixelSize: tax.modelData.total ? 13 : 12
                                font.bold: tax.shaded
                                font.weight: tax.shaded ? Font.Bold : Font.Medium
                                color: tax.shaded ? root.nearBlack : root.grey
                            }
                            Figure {
                                text: tax.modelData.amount
                                font.pixelSize: tax.modelData.total ? 16 : 12
                                font.weight: tax.shaded ? Font.ExtraBold : Font.Medium
                            }
                        }
                    }
                }
            }
        }
        Section {
            visible: (root.detail.ledgerLines ?? []).length > 0
            title: "Accounting"
            note: "debits equal credits"
            Box {
                Repeater {
                    model: root.detail.ledgerLines
                    delegate: Item {
                        id: acct
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        implicitHeight: 40
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            spacing: 10
                            Prose { Layout.fillWidth: true; text: acct.modelData.ledger; font.pixelSize: 13; font.bold: true; elide: Text.ElideRight }
                            Rectangle {
                                implicitWidth: sideText.implicitWidth + 10
                                implicitHeight: 18
                                radius: 4
                                color: "transparent"
                                border.color: root.hairline
                                Text {
                                    id: sideText
                                    anchors.centerIn: parent
                                    text: acct.modelData.side.toUpperCase()
                                    font.family: UdColors.labelFamily
                                    font.pixelSize: 10
                                    font.bold: true
                                    color: root.grey
                                }
                            }
                            Figure { text: acct.modelData.amount; font.pixelSize: 13; font.bold: true }
                        }
                        Hairline {
                            visible: acct.index < root.detail.ledgerLines.length - 1
                            anchors.bottom: parent.bottom
                            width: parent.width
                        }
                    }
                }
            }
        }
        Repeater {
            model: root.detail.blocks
            delegate: Box {
                id: block
                required property var modelData
                filled: true
                Eyebrow { Layout.margins: 12; Layout.bottomMargin: 4; text: block.modelData.title }
                Repeater {
                    model: block.modelData.rows
                    delegate: RowLayout {
                        id: kv
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        Layout.rightMargin: 12
                        Layout.bottomMargin: 8
                        spacing: 12
                        Prose { Layout.fillWidth: true; text: kv.modelData.label; font.pixelSize: 11; color: root.grey }
                        Text {
                            horizontalAlignment: Text.AlignRight
                            text: kv.modelData.value
                            font.family: kv.modelData.fixedWidth ? UdColors.figureFamily : UdColors.labelFamily
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: root.nearBlack
                        }
                    }
                }
            }
        }
        Section {
            visible: (root.detail.narration ?? "") !== ""
            title: "Narration"
            Rectangle {
                objectName: "voucherNarration"
                Layout.fillWidth: true
                implicitHeight: narrationText.implicitHeight + 20
                color: UdColors.bgSoft
                Rectangle { width: 3; height: parent.height; color: root.ink }
                Prose {
                    id: narrationText
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 14
                    anchors.rightMargin: 12
                    text: root.detail.narration ?? ""
                    font.pixelSize: 12
                    font.italic: true
                    lineHeight: 1.5
                    color: root.grey
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    component Caveat: Rectangle {
        implicitHeight: caveatText.implicitHeight + 16
        color: UdColors.bgSoft
        Text {
            id: caveatText
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            wrapMode: Text.Wrap
            text: root.detail.footnote
            font.family: UdColors.labelFamily
            font.pixelSize: 11
            font.italic: true
            color: root.lightGrey
        }
    }

    component ActionBar: Rectangle {
        id: bar
        property bool compact
        implicitHeight: barRow.implicitHeight + 20
        color: UdColors.bgModal
        Hairline { anchors.top: parent.top; width: parent.width }
        RowLayout {
            id: barRow
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 12
            Row {
                objectName: "voucherSyncStamp"
                visible: !bar.compact && (root.detail.syncStamp ?? "") !== ""
                Layout.fillWidth: true
                spacing: 6
                clip: true
                MaterialIcon { name: "schedule"; size: 14; color: root.grey; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    width: Math.max(0, parent.width - 20)
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.detail.syncStamp ?? ""
                    elide: Text.ElideRight
                    font.family: UdColors.labelFamily
                    font.pixelSize: 11
                    color: root.grey
                }
            }
            Item { visible: bar.compact || (root.detail.syncStamp ?? "") === ""; Layout.fillWidth: true }
            Row {
                spacing: 8
                Repeater {
                    model: root.modalState.actions
                    delegate: Button {
                        id: action
                        required property var modelData
                        objectName: "voucherAction" + modelData.label
                        text: modelData.label
                        flat: true
                        leftPadding: bar.compact ? 10 : 14
                        rightPadding: bar.compact ? 10 : 14
                        ToolTip.visible: bar.compact && hovered
                        ToolTip.text: modelData.label
                        background: Rectangle { radius: 8; color: action.hovered ? UdColors.rowHover : UdColors.bgModal; border.color: root.hairline }
                        contentItem: Row {
                            spacing: 6
                            MaterialIcon {
                                name: action.modelData.icon
                                size: bar.compact ? 18 : 14
                                color: root.nearBlack
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text {
                                visible: !bar.compact
                                text: action.modelData.label
                                font.family: UdColors.labelFamily
                                font.pixelSize: 13
                                font.bold: true
                                color: root.nearBlack
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        onClicked: root.modalState.onAction(modelData.label)
                    }
                }
                Button {
                    id: closeButton
                    objectName: "voucherClose"
                    text: "Close"
                    flat: true
                    background: Rectangle { radius: 8; color: closeButton.hovered ? UdColors.rowHover : UdColors.bgModal; border.color: root.hairline }
                    contentItem: Text {
                        text: "Close"
                        font.family: UdColors.labelFamily
                        font.pixelSize: 13
                        font.bold: true
                        color: root.nearBlack
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: root.close()
                }
            }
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
            objectName: root.mobile ? "voucherModalSheet" : "voucherModalCard"
            width: root.mobile ? parent.width : Math.min(1320, parent.width - 64)
            height: root.mobile ? 0.96 * parent.height : Math.min(900, parent.height - 56)
            x: (parent.width - width) / 2
            y: root.mobile ? parent.height - height : (parent.height - height) / 2
            radius: root.mobile ? 20 : 14
            color: UdColors.bgModal
            clip: true
            MouseArea { anchors.fill: parent }
            Rectangle { visible: root.mobile; anchors.bottom: parent.bottom; width: parent.width; height: 20; color: parent.color }

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                // Desktop header band.
                ColumnLayout {
                    visible: !root.mobile
                    Layout.fillWidth: true
                    Layout.margins: 24
                    Layout.bottomMargin: 16
                    spacing: 6
                    Chips { Layout.fillWidth: true; withOrigin: true }
                    Figure {
                        objectName: "voucherNumber"
                        text: root.detail.number
                        font.pixelSize: 22
                        font.bold: true
                    }
                    Prose { Layout.fillWidth: true; text: root.detail.subtitle; color: root.grey; font.pixelSize: 13 }
                    MetaLine { Layout.fillWidth: true }
                }
                // Phone hero.
                ColumnLayout {
                    visible: root.mobile
                    Layout.fillWidth: true
                    Layout.leftMargin: 18
                    Layout.rightMargin: 18
                    Layout.bottomMargin: 12
                    spacing: 6
                    DrilldownDragHandle { Layout.fillWidth: true }
                    Chips { Layout.fillWidth: true }
                    Figure {
                        objectName: "voucherHeroNumber"
                        visible: root.summary.length === 0
                        text: root.detail.number
                        font.pixelSize: 20
                        font.bold: true
                    }
                    Eyebrow {
                        visible: root.summary.length > 0
                        text: root.summary.length > 0 ? root.summary[root.summary.length - 1].label : ""
                    }
                    Figure {
                        objectName: "voucherHeroValue"
                        visible: root.summary.length > 0
                        text: root.summary.length > 0 ? root.summary[root.summary.length - 1].value : ""
                        font.pixelSize: 24
                        font.weight: Font.ExtraBold
                    }
                    Figure {
                        visible: root.summary.length > 0
                        text: root.detail.number
                        font.pixelSize: 13
                        font.bold: true
                    }
                    Prose { Layout.fillWidth: true; text: root.detail.subtitle; color: root.grey; font.pixelSize: 13; wrapMode: Text.Wrap }
                    MetaLine { Layout.fillWidth: true }
                }
                SummaryStrip {
                    Layout.fillWidth: true
                    count: root.mobile ? (root.summary.length > 1 ? 3 : 0) : 4
                }
                Flickable {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    contentHeight: body.implicitHeight + 40
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    Body {
                        id: body
                        x: root.mobile ? 16 : 24
                        y: 20
                        width: parent.width - 2 * x
                        phone: root.mobile
                    }
                }
                Caveat { Layout.fillWidth: true }
                ActionBar { Layout.fillWidth: true; compact: root.mobile }
            }
        }
        SnackBarHost {}
    }
}
