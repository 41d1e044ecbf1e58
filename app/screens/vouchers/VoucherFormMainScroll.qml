pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The main scroll of the voucher form: the numbered sections of an accounting voucher or of an
// invoice, then the block of a voucher that Tally rejected.
ScrollView {
    id: root
    required property AddVoucherScreenState form
    required property Item page
    signal openBills(int row)
    signal openSheet(string slot)
    signal showRaw(string title, string text)
    signal pickBlDate()
    contentWidth: availableWidth
    clip: true

    component PickerBox: Rectangle {
        id: picker
        property string icon
        property string label
        property string value
        property bool billWise: false
        signal tapped()
        Layout.fillWidth: true
        implicitHeight: 52
        radius: 8
        color: "transparent"
        border.width: billWise ? 1.2 : 1
        border.color: billWise ? Qt.rgba(root.page.debitColour.r, root.page.debitColour.g, root.page.debitColour.b, 0.45) : AppColors.divider
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 6
            MaterialIcon { name: picker.icon; size: 18; color: AppColors.textSecondary }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label { text: picker.label; font.pixelSize: 10; color: AppColors.textSecondary }
                RowLayout {
                    Label {
                        text: picker.value.length > 0 ? picker.value : "Tap to pick"
                        color: picker.value.length > 0 ? AppColors.textPrimary : AppColors.textSecondary
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                    VoucherSmallPill { visible: picker.billWise; text: "Bill-wise"; colour: root.page.debitColour }
                }
            }
            MaterialIcon { name: "arrow_drop_down"; color: AppColors.textSecondary }
        }
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: picker.tapped() }
    }

    ColumnLayout {
        width: root.availableWidth
        spacing: 12

        Item { implicitHeight: 4 }

        // Accounting voucher.
        VoucherFormSection {
            objectName: "sectionLedgerEntryTable"
            visible: !root.form.inventoryMode
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            number: "1"
            title: "Ledger entry table"
            subtitle: "Debit and credit lines must balance before posting."
            Repeater {
                // Rows only while shown: see VoucherItemTable.
                model: root.form.inventoryMode ? null : root.form.lines.entries
                delegate: VoucherEntryLineRow {
                    form: root.form
                    page: root.page
                    Layout.fillWidth: true
                    onOpenBills: function(row) { root.openBills(row) }
                }
            }
            RowLayout {
                spacing: 8
                Button {
                    objectName: "addDrLine"
                    text: "+  Add Dr line"
                    flat: true
                    Material.foreground: root.page.debitColour
                    onClicked: root.form.lines.addEntry(true)
                }
                Button {
                    objectName: "addCrLine"
                    text: "+  Add Cr line"
                    flat: true
                    Material.foreground: root.page.creditColour
                    onClicked: root.form.lines.addEntry(false)
                }
            }
        }
        VoucherFormSection {
            objectName: "sectionReferenceNarration"
            visible: !root.form.inventoryMode
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            number: "2"
            title: "Reference and narration"
            subtitle: "Reference, PO, cheque number and voucher narration."
            TextField {
                objectName: "referenceField"
                Layout.fillWidth: true
                placeholderText: "Reference / PO / Cheque no."
                text: root.form.reference
                onTextEdited: root.form.reference = text
            }
            TextArea {
                objectName: "narrationField"
                Layout.fillWidth: true
                placeholderText: "Narration"
                wrapMode: TextEdit.Wrap
                text: root.form.narration
                onTextChanged: if (text !== root.form.narration) root.form.narration = text
            }
        }

        // Invoice.
        VoucherFormSection {
            objectName: "sectionLedgerEntryArea"
            visible: root.form.inventoryMode
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            number: "1"
            title: "Ledger entry area"
            subtitle: "Party, sales or purchase ledger, bill reference and place of supply."
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                PickerBox {
                    objectName: "partyLedgerPicker"
                    icon: "person"
                    label: "Party A/c name"
                    value: root.form.invoice.partyLedgerName
                    billWise: root.form.invoice.partyBillWise
                    onTapped: root.openSheet("party")
                }
                PickerBox {
                    objectName: "accountLedgerPicker"
                    icon: "point_of_sale"
                    label: root.form.invoice.accountLedgerLabel
                    value: root.form.invoice.accountLedgerName
                    billWise: root.form.invoice.accountBillWise
                    onTapped: root.openSheet("account")
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Rectangle {
                    objectName: "billReferencePlaceholder"
                    visible: !root.form.invoice.partyBillWise
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    implicitHeight: 52
                    radius: 8
                    color: "transparent"
                    border.color: AppColors.divider
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 10
                        MaterialIcon { name: "receipt_long"; size: 18; color: AppColors.textSecondary }
                        ColumnLayout {
                            spacing: 0
                            Layout.fillWidth: true
                            Label { text: "Bill reference"; font.pixelSize: 10; color: AppColors.textSecondary }
                            Label {
                                text: "Select bill-wise party ledger to enter bill details"
                                color: AppColors.textSecondary
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                            }
                        }
                    }
                }
                Rectangle {
                    objectName: "billReferenceRow"
                    visible: root.form.invoice.partyBillWise
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    implicitHeight: Math.max(72, refColumn.implicitHeight + 16)
                    radius: 8
                    color: Qt.rgba(root.page.debitColour.r, root.page.debitColour.g, root.page.debitColour.b, 0.06)
                    border.color: Qt.rgba(root.page.debitColour.r, root.page.debitColour.g, root.page.debitColour.b, 0.3)
                    ColumnLayout {
                        id: refColumn
                        anchors.fill: parent
                        anchors.margins: 8
                        spacing: 6
                        RowLayout {
                            MaterialIcon { name: "receipt_long"; size: 16; color: AppColors.textSecondary }
                            Label { text: "Bill reference"; font.pixelSize: 12; color: AppColors.textPrimary; Layout.fillWidth: true }
                            Label { text: "Bill-wise ledger"; font.pixelSize: 11; color: root.page.debitColour }
                        }
                        RowLayout {
                            spacing: 8
                            ComboBox {
                                objectName: "billRefTypeButton"
                                // As wide as its longest type ("On Account"), never cut.
                                implicitContentWidthPolicy: ComboBox.WidestText
                                model: root.form.billDialog.billTypes
                                currentIndex: root.form.billDialog.billTypes.indexOf(root.form.invoice.billRefType)
                                onActivated: function(i) { root.form.invoice.billRefType = root.form.billDialog.billTypes[i] }
                                ToolTip.visible: hovered
                                ToolTip.text: "Bill reference type"
                            }
                            TextField {
                                objectName: "billRefNameField"
                                Layout.fillWidth: true
                                placeholderText: "Bill name / ref"
                                text: root.form.invoice.billRefName
                                onTextEdited: root.form.invoice.billRefName = text
                            }
                            ToolButton {
                                objectName: "billRefReset"
                                visible: root.form.invoice.billRefNameEdited
                                contentItem: MaterialIcon { name: "refresh"; size: 18; color: AppColors.textSecondary }
                                ToolTip.visible: hovered
                                ToolTip.text: "Reset to voucher number"
                                onClicked: root.form.invoice.resetBillRefName()
                            }
                        }
                    }
                }
                // A set width: filling beside the bill reference, whose boxes have no width of their
                // own, it took the whole row and covered them.
                VoucherPlaceOfSupplyField {
                    objectName: "placeOfSupplyField"
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: false
                    Layout.preferredWidth: 280
                    form: root.form
                }
            }
        }
        VoucherFormSection {
            objectName: "sectionItems"
            visible: root.form.inventoryMode
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            number: "2"
            title: root.form.salesType ? "Item invoice table" : "Item purchase table"
            subtitle: "Name, godown, quantity, rate, GST and amount in one working grid."
            VoucherItemTable { form: root.form; page: root.page }
        }
        VoucherFormSection {
            objectName: "sectionNarrationLedgers"
            visible: root.form.inventoryMode
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            number: "3"
            title: "Narration and additional ledgers"
            subtitle: "GST route, freight, discount, TDS, dispatch and party details."
            TextArea {
                objectName: "invoiceNarrationField"
                Layout.fillWidth: true
                placeholderText: "Narration"
                wrapMode: TextEdit.Wrap
                text: root.form.narration
                onTextChanged: if (text !== root.form.narration) root.form.narration = text
            }
            VoucherGstRouteBlock { form: root.form }
            VoucherLedgersBlock { form: root.form; page: root.page }
            VoucherCollapsibleTile {
                id: dispatchTile
                objectName: "dispatchTile"
                icon: "local_shipping"
                title: "Dispatch details"
                onToggled: function(open) { expanded = open }
                VoucherDispatchBlock { form: root.form; onPickBlDate: root.pickBlDate() }
            }
            VoucherCollapsibleTile {
                objectName: "ewayTile"
                icon: "receipt_long"
                title: "E-way bill details"
                subtitle: root.form.details.ewaySubtitle
                expanded: root.form.details.ewayExpanded
                onToggled: function(open) { root.form.details.ewayExpanded = open }
                VoucherEwayBlock { form: root.form }
            }
            VoucherCollapsibleTile {
                objectName: "partyTile"
                icon: "badge"
                title: "Party details"
                onToggled: function(open) { expanded = open }
                VoucherPartyBlock { form: root.form }
            }
        }

        // A voucher Tally refused.
        Rectangle {
            objectName: "rejectedBlock"
            visible: root.form.result.hasRejection
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            implicitHeight: rejected.implicitHeight + 24
            radius: 10
            color: AppColors.dangerBg
            border.color: root.page.errorColour
            ColumnLayout {
                id: rejected
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 12
                spacing: 8
                RowLayout {
                    MaterialIcon { name: "error"; size: 20; color: root.page.errorColour }
                    Label { text: "Tally rejected the voucher"; font.weight: Font.DemiBold; color: root.page.errorColour }
                }
                TextEdit {
                    objectName: "rejectedMessage"
                    Layout.fillWidth: true
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    text: root.form.result.rejectionMessage
                    color: AppColors.textPrimary
                }
                RowLayout {
                    Button {
                        objectName: "viewTallyResponse"
                        text: "View Tally response"
                        onClicked: root.showRaw("Tally response", root.form.result.responseText)
                    }
                    Button {
                        objectName: "viewSentXml"
                        text: "View sent XML"
                        onClicked: root.showRaw("Sent request", root.form.result.requestText)
                    }
                }
            }
        }
        Item { implicitHeight: 12 }
    }
}
