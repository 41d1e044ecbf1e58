import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The phone's step-by-step voucher entry: top bar, dot rail, step head and body, bottom bar with
// the totals; the search sheet, the item line sheet and the e-way notice. The voucher goes to the
// company's cloud queue; the desktop posts it into Tally.
Page {
    id: root
    objectName: "mobileAddVoucherWizardScreen"
    background: Rectangle { color: AppColors.background }

    MobileAddVoucherWizardScreenState {
        id: wizard
        onCloseRequested: root.leave()
        onEwayNoticeRequested: ewayNotice.open()
    }
    // The back arrow, Back on the first step and Escape: a voucher with something entered asks
    // before it is thrown away.
    function leave() {
        if (wizard.hasContent)
            discardDialog.open()
        else
            AppNavigator.pop()
    }
    MobileDiscardVoucherDialog {
        id: discardDialog
        onDiscarded: AppNavigator.pop()
    }
    // Each step opens at its top, whatever the last one was scrolled to.
    readonly property int step: wizard.step
    onStepChanged: scroller.contentY = 0
    readonly property alias wizardState: wizard
    // Read by every binding that calls into the state, so each follows its changes.
    readonly property var frame: wizard.frame
    readonly property var flags: wizard.flaggedKeys
    property int tick: 0
    // The bottom sheets stand on top of the on-screen keyboard.
    property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    Connections {
        target: wizard
        function onChanged() { root.tick++ }
    }

    function shown(key) { root.tick; return wizard.display(key) }
    function isOn(key) { root.tick; return wizard.flag(key) }
    function categoryIcon(c) {
        const icons = { "Sales": "receipt_long", "Purchase": "shopping_cart", "Payment": "north_east",
            "Receipt": "south_west", "Journal": "menu_book", "Contra": "swap_horiz",
            "Credit Note": "keyboard_return", "Debit Note": "keyboard_return", "Delivery Note": "local_shipping",
            "Receipt Note": "inventory", "Stock Journal": "swap_vert", "Physical Stock": "checklist",
            "Memorandum": "notes", "Reversing Journal": "history", "Attendance": "how_to_reg",
            "Payroll": "account_balance_wallet" }
        return icons[c] || "receipt"
    }

    header: ToolBar {
        objectName: "wizardTopBar"
        Material.background: AppColors.surface
        Material.foreground: AppColors.textPrimary
        Material.elevation: 2
        RowLayout {
            anchors.fill: parent
            spacing: 4
            ToolButton {
                objectName: "wizardCloseButton"
                contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                onClicked: root.leave()
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label { text: "New voucher"; font.pixelSize: Math.round(17 * FontScaleNotifier.textScale); font.weight: Font.DemiBold; color: AppColors.textPrimary }
                Label {
                    Layout.fillWidth: true
                    text: root.frame.subtitle
                    font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
                    color: AppColors.textSecondary
                    elide: Text.ElideRight
                }
            }
            MobileWizardChip {
                visible: !wizard.loading && wizard.error === ""
                text: root.frame.badge
                selected: true
                Layout.rightMargin: 12
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: wizard.loading
        running: visible
    }

    ColumnLayout {
        objectName: "wizardError"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: !wizard.loading && wizard.error !== ""
        spacing: 12
        MaterialIcon { name: "error_outline"; size: 40; color: AppColors.dangerFg; Layout.alignment: Qt.AlignHCenter }
        Label {
            objectName: "wizardErrorText"
            Layout.fillWidth: true
            text: wizard.error
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: AppColors.textPrimary
        }
        Button { text: "Retry"; flat: true; Layout.alignment: Qt.AlignHCenter; onClicked: wizard.retry() }
    }

    ColumnLayout {
        anchors.fill: parent
        visible: !wizard.loading && wizard.error === ""
        spacing: 0

        // The dot rail.
        RowLayout {
            objectName: "wizardDotRail"
            Layout.fillWidth: true
            Layout.topMargin: 12
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            spacing: 0
            Repeater {
                model: root.frame.shortTitles
                delegate: ColumnLayout {
                    id: dot
                    required property int index
                    required property string modelData
                    objectName: "wizardDot" + index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 4
                    readonly property bool done: index < wizard.step
                    readonly property bool current: index === wizard.step
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        width: Math.round(26 * FontScaleNotifier.textScale); height: width; radius: width / 2
                        color: dot.done ? AppColors.successFg : dot.current ? AppColors.accent : AppColors.pillBg
                        Label {
                            anchors.centerIn: parent
                            visible: !dot.done
                            text: dot.index + 1
                            font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
                            font.weight: Font.DemiBold
                            color: dot.current ? "white" : AppColors.textSecondary
                        }
                        MaterialIcon { anchors.centerIn: parent; visible: dot.done; name: "check"; size: 16; color: "white" }
                        MouseArea { objectName: "wizardDotTap" + dot.index; anchors.fill: parent; anchors.margins: -8; onClicked: wizard.jumpTo(dot.index) }
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: dot.modelData
                        elide: Text.ElideRight
                        font.pixelSize: Math.round(10 * FontScaleNotifier.textScale)
                        font.weight: dot.current ? Font.DemiBold : Font.Normal
                        color: dot.current ? AppColors.accent : AppColors.textSecondary
                    }
                }
            }
        }

        Flickable {
            id: scroller
            objectName: "wizardScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: body.implicitHeight + 32
            ColumnLayout {
                id: body
                x: 16
                y: 16
                width: scroller.width - 32
                spacing: 12
                Label {
                    objectName: "wizardStepLabel"
                    text: root.frame.label
                    font.pixelSize: Math.round(11 * FontScaleNotifier.textScale)
                    font.letterSpacing: 1
                    font.weight: Font.DemiBold
                    color: AppColors.textSecondary
                }
                Label {
                    objectName: "wizardStepTitle"
                    text: root.frame.title
                    font.pixelSize: Math.round(22 * FontScaleNotifier.textScale)
                    font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                }
                Label {
                    Layout.fillWidth: true
                    text: root.frame.hint
                    wrapMode: Text.WordWrap
                    font.pixelSize: Math.round(13 * FontScaleNotifier.textScale)
                    color: AppColors.textSecondary
                }
                Loader {
                    id: stepLoader
                    objectName: "wizardStepBody"
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    sourceComponent: ({ basics: basicsStep, party: partyStep, items: itemsStep, taxes: taxesStep,
                                        dispatch: dispatchStep, lines: linesStep, review: reviewStep })[root.frame.body]
                }
            }
        }
    }

    footer: Rectangle {
        objectName: "wizardBottomBar"
        visible: !wizard.loading && wizard.error === ""
        implicitHeight: visible ? bottomColumn.implicitHeight + 20 : 0
        color: AppColors.surface
        Rectangle { width: parent.width; height: 1; color: AppColors.divider }
        ColumnLayout {
            id: bottomColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 10
            spacing: 8
            Row {
                id: totalsStrip
                Layout.fillWidth: true
                Repeater {
                    model: 3
                    delegate: Column {
                        id: pair
                        required property int index
                        // Read afresh on each change; the pair itself stays.
                        readonly property var modelData: wizard.totals[index] || ({ label: "", value: "" })
                        width: totalsStrip.width / 3
                        Label { text: pair.modelData.label; font.pixelSize: Math.round(11 * FontScaleNotifier.textScale); color: AppColors.textSecondary }
                        Label {
                            objectName: "wizardTotal_" + pair.modelData.label
                            text: pair.modelData.value
                            font.pixelSize: Math.round((pair.index === 2 ? 15 : 13) * FontScaleNotifier.textScale)
                            font.weight: pair.index === 2 ? Font.DemiBold : Font.Normal
                            color: AppColors.textPrimary
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Button { objectName: "wizardBackButton"; text: "Back"; flat: true; onClicked: wizard.goBack() }
                Button {
                    objectName: "wizardSkipButton"
                    visible: root.frame.skip === true
                    text: "Skip"
                    flat: true
                    onClicked: wizard.goNext()
                }
                Button {
                    objectName: "wizardMainButton"
                    Layout.fillWidth: true
                    highlighted: true
                    // The brand blue in both themes: the dark theme's light accent under white read pale.
                    Material.accent: AppColors.current.brand
                    text: root.frame.mainText
                    icon.source: ""
                    enabled: true
                    // White on the brand blue in both themes.
                    contentItem: Label {
                        objectName: "wizardMainButtonText"
                        text: parent.text
                        font: parent.font
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        color: "white"
                    }
                    onClicked: if (!wizard.submitting) wizard.goNext()
                    BusyIndicator {
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20; height: 20
                        visible: wizard.submitting
                        running: visible
                    }
                }
            }
        }
    }

    // ---- Steps --------------------------------------------------------------------------------

    Component {
        id: basicsStep
        ColumnLayout {
            spacing: 12
            Label { text: "What are you entering?"; font.pixelSize: Math.round(14 * FontScaleNotifier.textScale); font.weight: Font.DemiBold; color: AppColors.textPrimary }
            // Names wrap between words only: at a large text size the tiles go two to a row
            // rather than cut a long word ("Memorandum").
            FontMetrics {
                id: tileFont
                font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
                font.weight: Font.DemiBold
            }
            GridLayout {
                id: tiles
                readonly property real widestWord: {
                    let widest = 0
                    for (const name of wizard.categories)
                        for (const word of name.split(" "))
                            widest = Math.max(widest, tileFont.advanceWidth(word))
                    return widest
                }
                Layout.fillWidth: true
                columns: (width - 2 * columnSpacing) / 3 - 12 >= widestWord + 2 ? 3 : 2
                columnSpacing: 8
                rowSpacing: 8
                Repeater {
                    model: wizard.categories
                    delegate: Rectangle {
                        id: tile
                        required property string modelData
                        objectName: "wizardCategory_" + modelData
                        readonly property bool selected: wizard.category === modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        // Grows with the text size, so a two-line name under its icon stays whole.
                        implicitHeight: Math.max(76, tileColumn.implicitHeight + 16)
                        radius: 12
                        color: selected ? AppColors.accentTint : AppColors.surface
                        border.color: selected ? AppColors.accent : AppColors.divider
                        border.width: selected ? 2 : 1
                        ColumnLayout {
                            id: tileColumn
                            anchors.centerIn: parent
                            width: parent.width - 12
                            spacing: 4
                            MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: root.categoryIcon(tile.modelData); size: Math.round(22 * FontScaleNotifier.textScale); color: tile.selected ? AppColors.accent : AppColors.textSecondary }
                            Label {
                                Layout.fillWidth: true
                                text: tile.modelData
                                horizontalAlignment: Text.AlignHCenter
                                maximumLineCount: 2
                                wrapMode: Text.WordWrap
                                elide: Text.ElideRight
                                font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
                                font.weight: tile.selected ? Font.DemiBold : Font.Normal
                                color: tile.selected ? AppColors.accent : AppColors.textPrimary
                            }
                        }
                        MouseArea { anchors.fill: parent; onClicked: wizard.chooseCategory(tile.modelData) }
                    }
                }
            }
            MobileWizardPickerField {
                label: "Voucher type"; errorKey: "type"; wizardFlags: root.flags
                probeName: "wizardPick_voucherType"
                value: root.shown("voucherType"); placeholder: "Select voucher type"
                onTapped: wizard.sheet.openFor("voucherType")
            }
            MobileWizardPickerField {
                label: "Date"; icon: "calendar_today"; value: root.shown("date")
                onTapped: { datePicker.target = "date"; datePicker.openOn(wizard.dateOf("date")) }
            }
            MobileWizardTextField {
                label: "Voucher no."; form: wizard; tick: root.tick; key: "voucherNo"; errorKey: "vno"; wizardFlags: root.flags
                hint: root.shown("voucherNoHint")
            }
            MobileWizardTextField { label: "Reference / PO no."; form: wizard; tick: root.tick; key: "reference" }
            MobileWizardNote { text: "Sales and Purchase run six steps — items, GST, dispatch, e-way. Payment, Receipt, Journal and Contra collapse to three." }
        }
    }

    Component {
        id: partyStep
        ColumnLayout {
            spacing: 12
            MobileWizardPickerField {
                label: root.shown("partyLabel"); errorKey: "party"; wizardFlags: root.flags; icon: "search"
                probeName: "wizardPick_party"
                value: root.shown("party"); placeholder: "Select ledger"
                onTapped: wizard.sheet.openFor("party")
            }
            MobileWizardCard {
                visible: root.shown("party") !== ""
                RowLayout {
                    Layout.fillWidth: true
                    Label { Layout.fillWidth: true; text: root.shown("party"); font.pixelSize: Math.round(15 * FontScaleNotifier.textScale); font.weight: Font.DemiBold; color: AppColors.textPrimary; elide: Text.ElideRight }
                    MobileWizardChip { visible: root.shown("partyBillWise") !== ""; text: "BILL-WISE"; fg: AppColors.successFg; bg: AppColors.successBg; bold: true }
                }
                // A fixed model: the rows stay and only their values follow the state.
                Repeater {
                    model: [["GSTIN", "partyGstin", true], ["State", "partyState", false], ["Ledger group", "partyGroup", false]]
                    delegate: RowLayout {
                        id: meta
                        required property var modelData
                        Layout.fillWidth: true
                        Label { text: meta.modelData[0]; Layout.preferredWidth: 96; font.pixelSize: Math.round(12 * FontScaleNotifier.textScale); color: AppColors.textSecondary }
                        Label { Layout.fillWidth: true; text: root.shown(meta.modelData[1]); font.pixelSize: Math.round(12 * FontScaleNotifier.textScale); font.family: meta.modelData[2] ? "monospace" : Qt.application.font.family; color: AppColors.textPrimary; elide: Text.ElideRight }
                    }
                }
                Label { text: "GSTIN, state and address come from the ledger master"; font.pixelSize: Math.round(11 * FontScaleNotifier.textScale); color: AppColors.textSecondary }
            }
            MobileWizardTextField { label: "Buyer name (prints on invoice)"; form: wizard; key: "buyerName"; tick: root.tick }
            MobileWizardTextField { label: "Buyer address"; form: wizard; key: "buyerAddress"; lines: 2; tick: root.tick }
            MobileWizardPickerField {
                label: "Place of supply"; value: root.shown("placeOfSupply"); placeholder: "Select state"
                onTapped: wizard.sheet.openFor("placeOfSupply")
            }
            MobileWizardPickerField {
                label: "GST registration type"; value: root.shown("gstRegType")
                onTapped: wizard.sheet.openFor("gstRegType")
            }
            MobileWizardCard {
                RowLayout {
                    MaterialIcon { name: "receipt"; size: 18; color: AppColors.textSecondary }
                    Label { text: "Bill-wise reference"; font.pixelSize: Math.round(14 * FontScaleNotifier.textScale); font.weight: Font.DemiBold; color: AppColors.textPrimary }
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
                    text: root.shown("partyBillWise") !== "" ? "This ledger is bill-wise in Tally — a reference is mandatory"
                                                             : "This ledger is not bill-wise — no reference is sent"
                    color: root.shown("partyBillWise") !== "" ? AppColors.warningFg : AppColors.textSecondary
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: ["New Ref", "Agst Ref", "On Account", "Advance"]
                        delegate: MobileWizardChip {
                            required property string modelData
                            text: modelData
                            selected: root.shown("billType") === modelData
                            onTapped: wizard.setText("billType", modelData)
                        }
                    }
                }
                MobileWizardTextField { label: "Reference name"; form: wizard; key: "billName"; errorKey: "billName"; wizardFlags: root.flags; tick: root.tick }
            }
            MobileWizardCard {
                RowLayout {
                    CheckBox {
                        objectName: "wizardShipSame"
                        checked: root.isOn("shipSameAsBill")
                        onToggled: wizard.setFlag("shipSameAsBill", checked)
                    }
                    Label { Layout.fillWidth: true; text: "Ship to the same address as billing"; wrapMode: Text.WordWrap; color: AppColors.textPrimary }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    visible: !root.isOn("shipSameAsBill")
                    spacing: 10
                    MobileWizardTextField { label: "Consignee name"; form: wizard; key: "consigneeName"; tick: root.tick }
                    MobileWizardTextField { label: "Consignee address"; form: wizard; key: "consigneeAddress"; lines: 2; tick: root.tick }
                    MobileWizardTextField { label: "Consignee GSTIN"; form: wizard; key: "consigneeGstin"; tick: root.tick }
                }
            }
        }
    }

    Component {
        id: itemsStep
        ColumnLayout {
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: [["Stock items", false], ["Amount only", true]]
                    delegate: Rectangle {
                        id: seg
                        required property var modelData
                        readonly property bool selected: root.isOn("amountOnly") === modelData[1]
                        objectName: "wizardSegment_" + modelData[0]
                        Layout.fillWidth: true
                        implicitHeight: Math.round(40 * FontScaleNotifier.textScale)
                        radius: 10
                        color: selected ? AppColors.accentTint : AppColors.surface
                        border.color: selected ? AppColors.accent : AppColors.divider
                        border.width: selected ? 2 : 1
                        Label { anchors.centerIn: parent; text: seg.modelData[0]; font.weight: seg.selected ? Font.DemiBold : Font.Normal; color: seg.selected ? AppColors.accent : AppColors.textSecondary }
                        MouseArea { anchors.fill: parent; onClicked: wizard.setFlag("amountOnly", seg.modelData[1]) }
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: root.isOn("amountOnly")
                spacing: 10
                MobileWizardTextField { label: "Amount (before GST)"; form: wizard; tick: root.tick; key: "directAmount"; numeric: true; errorKey: "directAmount"; wizardFlags: root.flags }
                MobileWizardPickerField { label: "GST rate"; value: root.shown("gstRate"); onTapped: wizard.sheet.openFor("gstRate") }
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: !root.isOn("amountOnly")
                spacing: 10
                Repeater {
                    model: wizard.lines.items.length
                    delegate: MobileWizardCard {
                        id: itemCard
                        required property int index
                        // Read afresh on each change; the card itself stays, so its fields keep focus.
                        readonly property var modelData: (root.tick, wizard.lines.items[index] || ({ name: "", meta: "", qtyRate: "", amount: "", godown: "", noGodown: false, flagged: false }))
                        objectName: "wizardItemCard" + index
                        bad: modelData.flagged
                        RowLayout {
                            Layout.fillWidth: true
                            Rectangle { width: 22; height: 22; radius: 5; color: AppColors.pillBg; Label { anchors.centerIn: parent; text: itemCard.index + 1; font.pixelSize: Math.round(11 * FontScaleNotifier.textScale); color: AppColors.textSecondary } }
                            Label { Layout.fillWidth: true; text: itemCard.modelData.name !== "" ? itemCard.modelData.name : "Select item"; color: itemCard.modelData.name !== "" ? AppColors.textPrimary : AppColors.textSecondary; font.weight: Font.DemiBold; elide: Text.ElideRight }
                            ToolButton {
                                contentItem: MaterialIcon { name: "menu"; size: 18; color: AppColors.textSecondary }
                                ToolTip.text: "Line actions"
                                onClicked: lineMenu.open()
                                Menu {
                                    id: lineMenu
                                    MenuItem { text: "Edit item"; onTriggered: wizard.lines.openItemSheet(itemCard.index) }
                                    MenuItem { text: "Remove line"; onTriggered: wizard.lines.removeItem(itemCard.index) }
                                }
                            }
                        }
                        Label { text: itemCard.modelData.meta; font.family: "monospace"; font.pixelSize: Math.round(11 * FontScaleNotifier.textScale); color: AppColors.textSecondary }
                        RowLayout {
                            Layout.fillWidth: true
                            Label { objectName: "wizardItemQtyRate" + itemCard.index; Layout.fillWidth: true; text: itemCard.modelData.qtyRate; color: AppColors.textPrimary }
                            Label { text: itemCard.modelData.amount; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                        }
                        RowLayout {
                            MaterialIcon { name: "inventory"; size: 16; color: AppColors.textSecondary }
                            Label { text: itemCard.modelData.godown; font.pixelSize: Math.round(12 * FontScaleNotifier.textScale); color: itemCard.modelData.noGodown ? AppColors.dangerFg : AppColors.textSecondary }
                        }
                        TapHandler { onTapped: wizard.lines.openItemSheet(itemCard.index) }
                    }
                }
                Button {
                    objectName: "wizardAddItem"
                    Layout.fillWidth: true
                    text: "+  Add item"
                    onClicked: wizard.lines.openItemSheet(-1)
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: { root.tick; const n = wizard.lines.items.length; return root.isOn("amountOnly") ? "Amount only" : n + (n === 1 ? " item" : " items") }
                    color: AppColors.textSecondary
                }
                Label { text: "Subtotal"; color: AppColors.textSecondary }
                Label {
                    objectName: "wizardItemsSubtotal"
                    text: { root.tick; return wizard.review.totalCard.subtotal || "" }
                    font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                }
            }
            MobileWizardNote {
                text: root.isOn("amountOnly") ? "Amount-only invoices post through the accounting voucher view — dispatch and e-way are not sent for them."
                                              : "Rate, HSN and GST% prefill from the stock master. Tap a line to edit it."
            }
        }
    }

    Component {
        id: taxesStep
        ColumnLayout {
            spacing: 12
            MobileWizardCard {
                Label { text: root.shown("supply"); font.weight: Font.DemiBold; color: AppColors.textPrimary }
                Label { text: "PoS: " + root.shown("placeOfSupply"); font.pixelSize: Math.round(12 * FontScaleNotifier.textScale); color: AppColors.textSecondary }
                Label {
                    visible: { root.tick; return wizard.lines.taxRows.filter(r => r.bucket).length === 0 }
                    text: "No taxable value yet — add items on the previous step."
                    font.pixelSize: Math.round(12 * FontScaleNotifier.textScale); color: AppColors.textSecondary; wrapMode: Text.WordWrap; Layout.fillWidth: true
                }
                Repeater {
                    model: wizard.lines.taxRows
                    delegate: RowLayout {
                        id: taxRow
                        required property var modelData
                        Layout.fillWidth: true
                        Label { Layout.fillWidth: true; text: taxRow.modelData.label; font.weight: taxRow.modelData.strong ? Font.DemiBold : Font.Normal; color: AppColors.textPrimary }
                        Label { visible: taxRow.modelData.bucket === true; text: taxRow.modelData.base || ""; color: AppColors.textSecondary }
                        Label { text: taxRow.modelData.value; font.weight: taxRow.modelData.strong ? Font.DemiBold : Font.Normal; color: AppColors.textPrimary }
                    }
                }
            }
            MobileWizardCard {
                Label { text: "Additional charges & deductions"; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                Label { text: "Freight, insurance, discount, TDS withheld"; font.pixelSize: Math.round(12 * FontScaleNotifier.textScale); color: AppColors.textSecondary }
                Repeater {
                    model: wizard.lines.charges.length
                    delegate: MobileWizardCard {
                        id: chargeCard
                        required property int index
                        // Read afresh on each change; the card itself stays, so its fields keep focus.
                        readonly property var modelData: (root.tick, wizard.lines.charges[index] || ({ ledger: "", side: "", gst: "", inGst: false, amount: "" }))
                        bad: root.flags.indexOf("charge:" + index + ":ledger") >= 0 || root.flags.indexOf("charge:" + index + ":amount") >= 0
                        RowLayout {
                            Layout.fillWidth: true
                            Label {
                                Layout.fillWidth: true
                                text: chargeCard.modelData.ledger !== "" ? chargeCard.modelData.ledger : "Select ledger"
                                color: chargeCard.modelData.ledger !== "" ? AppColors.textPrimary : AppColors.textSecondary
                                elide: Text.ElideRight
                                MouseArea { anchors.fill: parent; onClicked: wizard.sheet.openFor("charge:" + chargeCard.index) }
                            }
                            ToolButton { contentItem: MaterialIcon { name: "close"; size: 18; color: AppColors.textSecondary } onClicked: wizard.lines.removeCharge(chargeCard.index) }
                        }
                        RowLayout {
                            MobileWizardChip { objectName: "wizardChargeSide" + chargeCard.index; text: chargeCard.modelData.side; selected: true; onTapped: wizard.lines.flipChargeSide(chargeCard.index) }
                            MobileWizardChip { text: chargeCard.modelData.gst; fg: chargeCard.modelData.inGst ? AppColors.successFg : AppColors.textSecondary; bg: chargeCard.modelData.inGst ? AppColors.successBg : AppColors.pillBg; bold: true; onTapped: wizard.lines.flipChargeGst(chargeCard.index) }
                        }
                        MobileWizardTextField { label: "Amount"; form: wizard; tick: root.tick; key: "charge:" + chargeCard.index + ":amount"; numeric: true; errorKey: key; wizardFlags: root.flags }
                    }
                }
                Button { objectName: "wizardAddCharge"; Layout.fillWidth: true; text: "+  Add charge"; flat: true; onClicked: wizard.lines.addCharge() }
            }
            MobileWizardCard {
                Label { text: "Tally ledgers this voucher will hit"; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                MobileWizardPickerField { label: root.shown("salesLabel"); errorKey: "salesLedger"; wizardFlags: root.flags; value: root.shown("salesLedger"); placeholder: "Select ledger"; onTapped: wizard.sheet.openFor("salesLedger") }
                MobileWizardPickerField { visible: root.shown("supply").indexOf("Intra") === 0; label: "CGST ledger"; errorKey: "cgst"; wizardFlags: root.flags; value: root.shown("cgst"); placeholder: "Select ledger"; onTapped: wizard.sheet.openFor("cgst") }
                MobileWizardPickerField { visible: root.shown("supply").indexOf("Intra") === 0; label: "SGST ledger"; errorKey: "sgst"; wizardFlags: root.flags; value: root.shown("sgst"); placeholder: "Select ledger"; onTapped: wizard.sheet.openFor("sgst") }
                MobileWizardPickerField { visible: root.shown("supply").indexOf("Inter") === 0; label: "IGST ledger"; errorKey: "igst"; wizardFlags: root.flags; value: root.shown("igst"); placeholder: "Select ledger"; onTapped: wizard.sheet.openFor("igst") }
                MobileWizardPickerField { label: "Round-off ledger"; errorKey: "roundoff"; wizardFlags: root.flags; value: root.shown("roundOff"); placeholder: "Select ledger"; onTapped: wizard.sheet.openFor("roundOff") }
                RowLayout {
                    CheckBox { checked: root.isOn("roundOff"); onToggled: wizard.setFlag("roundOff", checked) }
                    Label { Layout.fillWidth: true; text: "Round off to nearest rupee"; color: AppColors.textPrimary }
                }
            }
        }
    }

    Component {
        id: dispatchStep
        ColumnLayout {
            spacing: 12
            MobileWizardCard {
                RowLayout {
                    MaterialIcon { name: "inventory"; size: 18; color: AppColors.textSecondary }
                    Label { text: "Dispatch"; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                }
                Label { text: "Vehicle number also fills e-way Part-B — mode is set to Road"; font.pixelSize: Math.round(12 * FontScaleNotifier.textScale); color: AppColors.textSecondary; wrapMode: Text.WordWrap; Layout.fillWidth: true }
                Repeater {
                    model: [["Delivery note no.", "deliveryNoteNo"], ["Dispatch doc no.", "dispatchDocNo"], ["Dispatched through", "dispatchedThrough"],
                            ["Destination", "destination"], ["Carrier name", "carrierName"], ["Bill of lading no.", "billOfLadingNo"]]
                    delegate: MobileWizardTextField { required property var modelData; label: modelData[0]; form: wizard; tick: root.tick; key: modelData[1] }
                }
                MobileWizardPickerField {
                    label: "Bill of lading date"; icon: "calendar_today"; value: root.shown("billOfLadingDate"); placeholder: "Not set"
                    onTapped: { datePicker.target = "billOfLadingDate"; datePicker.openOn(wizard.dateOf("billOfLadingDate")) }
                }
                MobileWizardTextField { label: "Vehicle number"; form: wizard; tick: root.tick; key: "vehicleNo" }
            }
            MobileWizardCard {
                RowLayout {
                    MaterialIcon { name: "local_shipping"; size: 18; color: AppColors.textSecondary }
                    Label { text: "E-way bill details"; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                    MobileWizardChip { visible: wizard.review.ewayRequired; text: "REQUIRED"; fg: AppColors.warningFg; bg: AppColors.warningBg; bold: true }
                }
                Label { text: "Leave the whole block empty and no e-way data is queued. Part-B comes from the vehicle number above."; font.pixelSize: Math.round(12 * FontScaleNotifier.textScale); color: AppColors.textSecondary; wrapMode: Text.WordWrap; Layout.fillWidth: true }
                Repeater {
                    model: [["Document type", "docType"], ["Sub type", "subType"], ["Company GSTIN", "companyGstin"], ["Consignor address", "consignorAddress"],
                            ["Consignor place", "consignorPlace"], ["Consignor pincode", "consignorPincode"], ["Shipped from state", "fromState"],
                            ["Consignee address", "consigneeAddress"], ["Consignee place", "consigneePlace"], ["Consignee pincode", "consigneePincode"],
                            ["Shipped to state", "toState"], ["Transporter ID / GSTIN", "transporterId"], ["Distance (km)", "distance"]]
                    delegate: MobileWizardTextField {
                        required property var modelData
                        label: modelData[0]; form: wizard; tick: root.tick; key: "eway:" + modelData[1]; errorKey: key; wizardFlags: root.flags
                        lines: modelData[1].indexOf("Address") > 0 ? 2 : 1
                    }
                }
            }
        }
    }

    Component {
        id: linesStep
        ColumnLayout {
            spacing: 12
            Repeater {
                model: wizard.lines.entries.length
                delegate: MobileWizardCard {
                    id: entryCard
                    required property int index
                    // Read afresh on each change; the card itself stays, so its fields keep focus.
                    readonly property var modelData: (root.tick, wizard.lines.entries[index] || ({ debit: true, ledger: "", billWise: false, billType: "", billName: "", amount: "", removable: false }))
                    objectName: "wizardEntryCard" + index
                    RowLayout {
                        Layout.fillWidth: true
                        MobileWizardChip {
                            text: entryCard.modelData.debit ? "DEBIT" : "CREDIT"; bold: true
                            fg: entryCard.modelData.debit ? AppColors.accent : AppColors.successFg
                            bg: entryCard.modelData.debit ? AppColors.accentTint : AppColors.successBg
                        }
                        Label { Layout.fillWidth: true; text: "Line " + (entryCard.index + 1); color: AppColors.textPrimary }
                        Label { text: "Flip"; color: AppColors.accent; MouseArea { anchors.fill: parent; onClicked: wizard.lines.flipEntry(entryCard.index) } }
                        Label { visible: entryCard.modelData.removable; text: "Remove"; color: AppColors.dangerFg; MouseArea { anchors.fill: parent; onClicked: wizard.lines.removeEntry(entryCard.index) } }
                    }
                    MobileWizardPickerField {
                        label: "Ledger"; icon: "search"; errorKey: "entry:" + entryCard.index + ":ledger"; wizardFlags: root.flags
                        probeName: "wizardPick_entry" + entryCard.index
                        value: entryCard.modelData.ledger; placeholder: "Select ledger"
                        onTapped: wizard.sheet.openFor("entry:" + entryCard.index)
                    }
                    MobileWizardTextField { label: "Amount"; form: wizard; tick: root.tick; key: "entry:" + entryCard.index + ":amount"; numeric: true; errorKey: key; wizardFlags: root.flags }
                    MobileWizardPickerField {
                        visible: entryCard.modelData.billWise
                        label: "Bill type"; value: entryCard.modelData.billType
                        onTapped: wizard.sheet.openFor("entryBill:" + entryCard.index)
                    }
                    MobileWizardTextField {
                        visible: entryCard.modelData.billWise
                        label: "Bill reference name"; hint: "Reference name"; form: wizard; tick: root.tick
                        key: "entry:" + entryCard.index + ":billName"; errorKey: key; wizardFlags: root.flags
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Button { objectName: "wizardAddDebit"; Layout.fillWidth: true; text: "Add debit line"; flat: true; onClicked: wizard.lines.addEntry(true) }
                Button { objectName: "wizardAddCredit"; Layout.fillWidth: true; text: "Add credit line"; flat: true; onClicked: wizard.lines.addEntry(false) }
            }
            MobileWizardNote { text: "Debit total must equal credit total before you can continue. Bill-wise ledgers get one reference for the full line amount." }
        }
    }

    Component {
        id: reviewStep
        ColumnLayout {
            spacing: 12
            MobileWizardCard {
                Label { text: wizard.review.totalCard.label; font.pixelSize: Math.round(11 * FontScaleNotifier.textScale); font.letterSpacing: 1; color: AppColors.textSecondary }
                Label { objectName: "wizardReviewTotal"; text: wizard.review.totalCard.amount; font.pixelSize: Math.round(28 * FontScaleNotifier.textScale); font.weight: Font.DemiBold; color: AppColors.textPrimary }
                Repeater {
                    model: wizard.review.totalCard.rows
                    delegate: RowLayout {
                        id: totalRow
                        required property var modelData
                        Layout.fillWidth: true
                        Label { Layout.fillWidth: true; text: totalRow.modelData.label; color: AppColors.textSecondary }
                        Label { text: totalRow.modelData.value; color: AppColors.textPrimary }
                    }
                }
            }
            MobileWizardCard {
                Repeater {
                    model: wizard.review.sections
                    delegate: ColumnLayout {
                        id: section
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 2
                        RowLayout {
                            Layout.fillWidth: true
                            MaterialIcon { name: "check_circle"; size: 16; color: AppColors.successFg }
                            Label { Layout.fillWidth: true; text: section.modelData.title; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                            Label { text: "Edit"; color: AppColors.accent; MouseArea { anchors.fill: parent; onClicked: wizard.jumpTo(section.modelData.step) } }
                        }
                        Label { objectName: "wizardReviewSection_" + section.modelData.title; Layout.fillWidth: true; Layout.leftMargin: 22; text: section.modelData.text; wrapMode: Text.WordWrap; font.pixelSize: Math.round(12 * FontScaleNotifier.textScale); color: AppColors.textSecondary }
                    }
                }
            }
            MobileWizardCard {
                Label { text: "Pre-send checks"; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                Repeater {
                    model: wizard.review.checks
                    delegate: RowLayout {
                        id: checkRow
                        required property var modelData
                        Layout.fillWidth: true
                        MaterialIcon { name: checkRow.modelData.ok ? "check_circle" : "warning"; size: 16; color: checkRow.modelData.ok ? AppColors.successFg : AppColors.warningFg; Layout.alignment: Qt.AlignTop }
                        Label { Layout.fillWidth: true; text: checkRow.modelData.label; wrapMode: Text.WordWrap; font.pixelSize: Math.round(12 * FontScaleNotifier.textScale); color: checkRow.modelData.ok ? AppColors.textPrimary : AppColors.warningFg }
                    }
                }
            }
            MobileWizardCard {
                Label { text: "Narration"; font.pixelSize: Math.round(11 * FontScaleNotifier.textScale); color: AppColors.textSecondary }
                MobileWizardTextField { label: ""; form: wizard; tick: root.tick; key: "narration"; lines: 3; hint: root.shown("narrationHint") }
            }
        }
    }

    // ---- Sheets and dialogs -------------------------------------------------------------------

    StockDatePickerDialog {
        id: datePicker
        property string target: "date"
        onPicked: (day) => wizard.setDate(target, day)
    }

    Drawer {
        id: pickSheet
        objectName: "wizardPickSheet"
        font.capitalization: Font.MixedCase
        edge: Qt.BottomEdge
        width: root.width
        height: Math.min(root.height * 0.78 + root.keyboardHeight, root.height)
        visible: wizard.sheet.open
        onClosed: if (wizard.sheet.open) wizard.sheet.dismiss()
        // The search takes the keyboard as the sheet opens.
        onOpened: sheetSearch.forceActiveFocus()
        background: Rectangle { color: AppColors.surface; radius: 16 }
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            anchors.bottomMargin: 16 + root.keyboardHeight
            spacing: 10
            Rectangle { Layout.alignment: Qt.AlignHCenter; width: 36; height: 4; radius: 2; color: AppColors.divider }
            Label { text: wizard.sheet.title; font.pixelSize: Math.round(17 * FontScaleNotifier.textScale); font.weight: Font.DemiBold; color: AppColors.textPrimary }
            TextField {
                id: sheetSearch
                objectName: "wizardSheetSearch"
                Layout.fillWidth: true
                placeholderText: "Search…"
                text: wizard.sheet.search
                onTextEdited: wizard.sheet.search = text
            }
            Label {
                visible: wizard.sheet.rows.length === 0
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: wizard.sheet.emptyText
                color: AppColors.textSecondary
            }
            ListView {
                objectName: "wizardSheetList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: wizard.sheet.rows
                delegate: ItemDelegate {
                    id: sheetRow
                    required property var modelData
                    required property int index
                    width: ListView.view.width
                    contentItem: ColumnLayout {
                        spacing: 2
                        Label { text: sheetRow.modelData.title; color: AppColors.textPrimary; elide: Text.ElideRight; Layout.fillWidth: true }
                        Label { visible: sheetRow.modelData.subtitle !== ""; text: sheetRow.modelData.subtitle; font.pixelSize: Math.round(12 * FontScaleNotifier.textScale); color: AppColors.textSecondary; elide: Text.ElideRight; Layout.fillWidth: true }
                    }
                    onClicked: wizard.sheet.pick(index)
                }
            }
        }
    }

    Drawer {
        id: itemSheet
        objectName: "wizardItemSheet"
        readonly property var sheet: wizard.lines.itemSheet
        font.capitalization: Font.MixedCase
        edge: Qt.BottomEdge
        width: root.width
        height: Math.min(root.height * (sheet.picked ? 0.62 : 0.78) + root.keyboardHeight, root.height)
        visible: sheet.open === true
        onClosed: if (wizard.lines.itemSheet.open) wizard.lines.cancelItemSheet()
        onOpened: if (!sheet.picked) stockSearch.forceActiveFocus()
        background: Rectangle { color: AppColors.surface; radius: 16 }
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            anchors.bottomMargin: 16 + root.keyboardHeight
            spacing: 10
            Rectangle { Layout.alignment: Qt.AlignHCenter; width: 36; height: 4; radius: 2; color: AppColors.divider }
            Label { text: itemSheet.sheet.title || ""; font.pixelSize: Math.round(17 * FontScaleNotifier.textScale); font.weight: Font.DemiBold; color: AppColors.textPrimary }
            TextField {
                id: stockSearch
                objectName: "wizardStockSearch"
                visible: !itemSheet.sheet.picked
                Layout.fillWidth: true
                placeholderText: "Search stock items…"
                text: itemSheet.sheet.search || ""
                onTextEdited: wizard.lines.setItemSheetSearch(text)
            }
            ListView {
                objectName: "wizardStockList"
                visible: !itemSheet.sheet.picked
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: wizard.lines.itemSheetStock
                delegate: ItemDelegate {
                    id: stockRow
                    required property var modelData
                    required property int index
                    width: ListView.view.width
                    contentItem: ColumnLayout {
                        spacing: 2
                        Label { text: stockRow.modelData.title; color: AppColors.textPrimary }
                        Label { text: stockRow.modelData.subtitle; font.pixelSize: Math.round(12 * FontScaleNotifier.textScale); color: AppColors.textSecondary }
                    }
                    onClicked: wizard.lines.pickItemSheetStock(index)
                }
            }
            ColumnLayout {
                visible: itemSheet.sheet.picked === true
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 10
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 60
                    radius: 10
                    color: AppColors.accentTint
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 10
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label { text: itemSheet.sheet.name || ""; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                            Label { text: itemSheet.sheet.meta || ""; font.family: "monospace"; font.pixelSize: Math.round(11 * FontScaleNotifier.textScale); color: AppColors.textSecondary }
                        }
                        Label { text: "Change"; color: AppColors.accent; MouseArea { anchors.fill: parent; onClicked: wizard.lines.changeItemSheetStock() } }
                    }
                }
                MobileWizardField {
                    label: "Godown"
                    ComboBox {
                        anchors.fill: parent
                        flat: true
                        model: wizard.lines.godowns
                        textRole: "name"
                        displayText: itemSheet.sheet.godown !== "" ? itemSheet.sheet.godown : "Select godown"
                        onActivated: (i) => wizard.lines.setItemSheetGodown(wizard.lines.godowns[i].guid)
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    MobileWizardField {
                        Layout.preferredWidth: 1
                        label: itemSheet.sheet.quantityLabel || "Quantity"
                        TextField { anchors.fill: parent; anchors.leftMargin: 10; background: null; placeholderText: "0.000"; text: itemSheet.sheet.quantity || ""; inputMethodHints: Qt.ImhFormattedNumbersOnly; onTextEdited: wizard.lines.setItemSheetText("quantity", text) }
                    }
                    MobileWizardField {
                        Layout.preferredWidth: 1
                        label: "Rate"
                        TextField { anchors.fill: parent; anchors.leftMargin: 10; background: null; placeholderText: "0.00"; text: itemSheet.sheet.rate || ""; inputMethodHints: Qt.ImhFormattedNumbersOnly; onTextEdited: wizard.lines.setItemSheetText("rate", text) }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 40
                    radius: 10
                    color: AppColors.pillBg
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 10
                        Label { Layout.fillWidth: true; text: "Line amount"; color: AppColors.textSecondary }
                        Label { text: itemSheet.sheet.amount || ""; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                    }
                }
                Item { Layout.fillHeight: true }
            }
            RowLayout {
                Layout.fillWidth: true
                Button { Layout.preferredWidth: 1; Layout.fillWidth: true; text: "Cancel"; flat: true; onClicked: wizard.lines.cancelItemSheet() }
                Button {
                    objectName: "wizardItemSave"
                    Layout.preferredWidth: 2
                    Layout.fillWidth: true
                    highlighted: true
                    opacity: itemSheet.sheet.picked ? 1 : 0.5
                    text: itemSheet.sheet.saveText || "Add item"
                    onClicked: wizard.lines.saveItemSheet()
                }
            }
        }
        // The sheet covers the page's own host: its refusals ("Godown is required.") show on it.
        SnackBarHost { objectName: "wizardItemSheetSnackHost" }
    }

    Dialog {
        id: ewayNotice
        objectName: "wizardEwayNotice"
        font.capitalization: Font.MixedCase
        modal: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(root.width - 32, 380)
        title: "This does not generate the e-way bill"
        onRejected: wizard.answerEwayNotice(false)
        onClosed: wizard.answerEwayNotice(false)
        ColumnLayout {
            anchors.fill: parent
            spacing: 12
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: "The e-way details are written onto the voucher in Tally. The bill itself is still generated from Tally on the desktop — F5: e-Way Bill → Send for e-Way Bill — or on the government portal."
                color: AppColors.textPrimary
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: shade.implicitHeight + 16
                radius: 8
                color: AppColors.pillBg
                Label {
                    id: shade
                    anchors.fill: parent
                    anchors.margins: 8
                    wrapMode: Text.WordWrap
                    font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
                    text: "Tally only lists an invoice as pending for e-way when every item carries an HSN and a GST rate. An item missing either keeps the whole voucher out of that list."
                    color: AppColors.textSecondary
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Button { Layout.preferredWidth: 1; Layout.fillWidth: true; text: "Back"; flat: true; onClicked: ewayNotice.close() }
                Button {
                    objectName: "wizardEwayQueue"
                    Layout.preferredWidth: 2
                    Layout.fillWidth: true
                    highlighted: true
                    text: "Queue for Tally"
                    onClicked: { wizard.answerEwayNotice(true); ewayNotice.close() }
                }
            }
        }
    }
}
