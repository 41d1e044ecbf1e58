pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The desktop's inbox of vouchers queued from phones: counts per status, "Fetch new" and
// "Write to Tally", the progress of a write, and one card per voucher with its detail sheet.
Page {
    id: root
    objectName: "voucherInboxScreen"
    background: Rectangle { color: AppColors.background }

    MobileVoucherInboxScreenState { id: inbox }
    readonly property alias inboxState: inbox
    Component.onCompleted: inbox.open()

    readonly property color teal: AppColors.current.voucherCredit
    readonly property color blue: AppColors.current.brand
    readonly property color amber: AppColors.current.voucherAmber
    readonly property color red: AppColors.current.voucherDanger

    function tint(colour, alpha) {
        return Qt.rgba(colour.r, colour.g, colour.b, alpha)
    }

    Connections {
        target: inbox
        function onPreflightRequested(loaded, missing) {
            const sheet = preflightSheet.createObject(root, { loadedCompanies: loaded, missingCompanies: missing })
            sheet.outcome.connect(function(guids, cancelled) { inbox.preflightFinished(guids, cancelled) })
            sheet.dismissed.connect(function() { inbox.preflightDismissed() })
            // A sheet closed by its page's own destruction goes with the page.
            sheet.closed.connect(function() { if (root) sheet.destroy() })
            sheet.open()
        }
    }
    Component { id: preflightSheet; CompanyPreflightSheet {} }

    header: ToolBar {
        Material.background: AppColors.surface
        Material.foreground: AppColors.textPrimary
        Material.elevation: 2
        RowLayout {
            anchors.fill: parent
            spacing: 0
            ToolButton {
                objectName: "inboxBackButton"
                visible: AppNavigator.depth > 1
                contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                onClicked: AppNavigator.pop()
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: AppNavigator.depth > 1 ? 4 : 16
                text: "Mobile Voucher Inbox"
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "inboxRefreshButton"
                enabled: !inbox.loading
                contentItem: MaterialIcon { name: "refresh"; color: AppColors.textPrimary; opacity: parent.enabled ? 1 : 0.4 }
                ToolTip.visible: hovered
                ToolTip.delay: 350
                ToolTip.text: "Refresh list"
                onClicked: inbox.reloadList()
            }
        }
    }

    BusyIndicator {
        objectName: "inboxSpinner"
        anchors.centerIn: parent
        visible: inbox.loading
        running: visible
    }

    component StatCard: Rectangle {
        id: stat
        required property string label
        required property int count
        required property color colour
        required property string icon
        Layout.fillWidth: true
        implicitHeight: 84
        radius: 12
        color: AppColors.surface
        border.color: root.tint(stat.colour, 0.3)
        ColumnLayout {
            anchors.centerIn: parent
            spacing: 4
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 6
                MaterialIcon { name: stat.icon; size: 18; color: stat.colour }
                Label { text: stat.label; color: AppColors.textSecondary; font.pixelSize: 13 }
            }
            Label {
                objectName: "inboxCount" + stat.label
                Layout.alignment: Qt.AlignHCenter
                text: String(stat.count)
                font.pixelSize: 28
                font.weight: Font.Bold
                color: stat.colour
            }
        }
    }

    component ActionButton: Button {
        id: action
        required property string label
        required property string glyph
        required property color colour
        required property bool busy
        // The two share the row equally, whatever their labels.
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
        implicitHeight: 48
        highlighted: true
        Material.accent: action.colour
        Material.background: action.enabled ? action.colour : AppColors.divider
        font.capitalization: Font.MixedCase
        contentItem: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            BusyIndicator {
                visible: action.busy
                running: visible
                Layout.preferredWidth: 18
                Layout.preferredHeight: 18
                Material.accent: "white"
            }
            MaterialIcon { visible: !action.busy; name: action.glyph; size: 18; color: "white" }
            // Whole pixels: a fractional natural width laid out a pixel short read "Write to Ta…".
            Label { objectName: action.objectName + "Label"; Layout.maximumWidth: Math.ceil(implicitWidth) + 1; Layout.fillWidth: true; text: action.label; color: "white"; font.weight: Font.Medium; elide: Text.ElideRight }
            Item { Layout.fillWidth: true }
        }
    }

    ColumnLayout {
        visible: !inbox.loading
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            StatCard { label: "Pending"; count: inbox.pendingCount; colour: root.amber; icon: "schedule" }
            StatCard { label: "Success"; count: inbox.successCount; colour: root.teal; icon: "check_circle" }
            StatCard { label: "Failed"; count: inbox.failedCount; colour: root.red; icon: "error" }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            ActionButton {
                objectName: "inboxFetchButton"
                label: inbox.fetching ? "Fetching…" : "Fetch new"
                glyph: "cloud_download"
                colour: root.blue
                busy: inbox.fetching
                enabled: inbox.canFetch
                onClicked: inbox.fetch()
            }
            ActionButton {
                objectName: "inboxWriteButton"
                label: inbox.writeButtonText
                glyph: "send"
                colour: root.teal
                busy: inbox.writing
                enabled: inbox.canWrite
                onClicked: inbox.writeAll()
            }
        }

        ColumnLayout {
            objectName: "inboxProgressStrip"
            visible: inbox.hasProgress
            Layout.fillWidth: true
            spacing: 6
            Label {
                objectName: "inboxProgressText"
                text: inbox.progressText
                font.family: "monospace"
                color: AppColors.textPrimary
            }
            ProgressBar {
                Layout.fillWidth: true
                indeterminate: inbox.progressFraction < 0
                value: Math.max(0, inbox.progressFraction)
            }
        }

        Rectangle {
            objectName: "inboxMessageBox"
            visible: inbox.message !== ""
            Layout.fillWidth: true
            implicitHeight: messageRow.implicitHeight + 20
            radius: 8
            color: AppColors.current.voucherInfoFill
            RowLayout {
                id: messageRow
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 10 }
                spacing: 8
                MaterialIcon { name: "info"; size: 18; color: root.blue }
                Label {
                    objectName: "inboxMessage"
                    Layout.fillWidth: true
                    text: inbox.message
                    color: AppColors.current.voucherInfoInk
                    wrapMode: Text.Wrap
                }
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppColors.divider }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "inboxEmptyView"
                visible: list.count === 0
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 460)
                spacing: 8
                MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "inbox"; size: 56; color: AppColors.textSecondary }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "Nothing in the inbox yet"
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "Tap \"Fetch new\" to pull vouchers queued from mobile. You can write them to Tally in the next step."
                    color: AppColors.textSecondary
                    wrapMode: Text.WordWrap
                }
            }

            ListView {
                id: list
                objectName: "inboxList"
                anchors.fill: parent
                visible: count > 0
                clip: true
                spacing: 8
                model: inbox.rows

                delegate: Rectangle {
                    id: card
                    required property string remoteId
                    required property string statusLabel
                    required property color statusColour
                    required property string statusIcon
                    required property string amountText
                    required property string dateLine
                    required property string tallyIdLine
                    required property string errorMessage

                    objectName: "inboxCard_" + remoteId
                    width: ListView.view.width
                    height: cardBody.implicitHeight + 24
                    radius: 12
                    color: AppColors.surface
                    border.color: root.tint(card.statusColour, 0.3)

                    MouseArea {
                        anchors.fill: parent
                        onClicked: detailSheet.show(card.remoteId)
                    }

                    RowLayout {
                        id: cardBody
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
                        spacing: 12
                        Rectangle {
                            Layout.preferredWidth: 40
                            Layout.preferredHeight: 40
                            Layout.alignment: Qt.AlignTop
                            radius: 10
                            color: root.tint(card.statusColour, 0.14)
                            MaterialIcon { anchors.centerIn: parent; name: card.statusIcon; size: 22; color: card.statusColour }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 3
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 8
                                Label {
                                    objectName: "inboxAmount"
                                    text: card.amountText
                                    font.pixelSize: 16
                                    font.weight: Font.Bold
                                    color: AppColors.textPrimary
                                }
                                Rectangle {
                                    implicitWidth: badge.implicitWidth + 14
                                    implicitHeight: badge.implicitHeight + 4
                                    radius: height / 2
                                    color: root.tint(card.statusColour, 0.14)
                                    Label {
                                        id: badge
                                        objectName: "inboxBadge"
                                        anchors.centerIn: parent
                                        text: card.statusLabel
                                        font.pixelSize: 11
                                        font.weight: Font.DemiBold
                                        color: card.statusColour
                                    }
                                }
                                Item { Layout.fillWidth: true }
                            }
                            Label {
                                objectName: "inboxDateLine"
                                Layout.fillWidth: true
                                text: card.dateLine
                                font.pixelSize: 12
                                color: AppColors.textSecondary
                            }
                            Label {
                                objectName: "inboxTallyId"
                                Layout.fillWidth: true
                                visible: card.tallyIdLine !== ""
                                text: card.tallyIdLine
                                font.pixelSize: 12
                                color: AppColors.textPrimary
                            }
                            Label {
                                objectName: "inboxError"
                                visible: card.errorMessage !== ""
                                Layout.fillWidth: true
                                text: card.errorMessage
                                font.pixelSize: 12
                                color: root.red
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                        }
                        MaterialIcon { name: "chevron_right"; color: AppColors.textSecondary }
                    }
                }
            }
        }
    }

    VoucherInboxDetailSheet {
        id: detailSheet
        inbox: inbox
    }
}
