pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The phone's list of the vouchers it queued for the desktop to post into Tally: each one's status,
// Tally's id once posted, the reason once failed, and "Cancel" while it still waits.
Page {
    id: root
    objectName: "pendingVouchersScreen"
    background: Rectangle { color: AppColors.background }

    MobilePendingVouchersScreenState { id: pending }
    readonly property alias pendingState: pending
    Component.onCompleted: pending.open()

    // A tint of a status colour, for the icon tile and the badge.
    function tint(colour, alpha) {
        return Qt.rgba(colour.r, colour.g, colour.b, alpha)
    }

    header: ToolBar {
        Material.background: AppColors.surface
        Material.foreground: AppColors.textPrimary
        Material.elevation: 2
        RowLayout {
            anchors.fill: parent
            spacing: 0
            ToolButton {
                objectName: "pendingBackButton"
                visible: AppNavigator.depth > 1
                contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                onClicked: AppNavigator.pop()
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: AppNavigator.depth > 1 ? 4 : 16
                text: "Pending Vouchers"
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "pendingRefreshButton"
                contentItem: MaterialIcon { name: "refresh"; color: AppColors.textPrimary }
                ToolTip.visible: hovered
                ToolTip.delay: 350
                ToolTip.text: "Refresh"
                onClicked: pending.refresh()
            }
        }
    }

    BusyIndicator {
        objectName: "pendingSpinner"
        anchors.centerIn: parent
        visible: pending.loading
        running: visible
    }

    ColumnLayout {
        objectName: "pendingErrorView"
        visible: !pending.loading && pending.error !== ""
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 420)
        spacing: 12
        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "cloud_off"
            size: 48
            color: AppColors.current.voucherPending
        }
        Label {
            objectName: "pendingErrorText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: pending.error
            color: AppColors.textPrimary
            wrapMode: Text.WordWrap
        }
        Button {
            objectName: "pendingRetryButton"
            Layout.alignment: Qt.AlignHCenter
            text: "Retry"
            onClicked: pending.refresh()
        }
    }

    ColumnLayout {
        objectName: "pendingEmptyView"
        visible: !pending.loading && pending.error === "" && list.count === 0
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 420)
        spacing: 8
        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "inbox"
            size: 56
            color: AppColors.textSecondary
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "No vouchers yet"
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: AppColors.textPrimary
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Tap \"New voucher\" to queue one for Tally."
            color: AppColors.textSecondary
            wrapMode: Text.WordWrap
        }
    }

    ListView {
        id: list
        objectName: "pendingList"
        readonly property bool pulledFar: verticalOvershoot < -64
        visible: !pending.loading && pending.error === "" && count > 0
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10
        bottomMargin: 88 // the floating button never covers the last card
        model: pending.rows
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: if (pulledFar) pending.refresh()

        Label {
            objectName: "pendingPullHint"
            visible: list.verticalOvershoot < -16
            anchors.horizontalCenter: parent.horizontalCenter
            y: -list.verticalOvershoot / 2 - height / 2
            text: list.pulledFar ? "Release to refresh" : "Pull to refresh"
            color: AppColors.textSecondary
            font.pixelSize: 12
        }

        delegate: Rectangle {
            id: card
            required property string remoteId
            required property string statusLabel
            required property color statusColour
            required property string statusIcon
            required property string amountText
            required property string dateLabel
            required property string narration
            required property string entriesText
            required property string tallyVoucherId
            required property string errorMessage
            required property bool canCancel
            required property string title

            objectName: "pendingCard_" + remoteId
            width: ListView.view.width
            height: body.implicitHeight + 28
            radius: 12
            color: AppColors.surface
            border.color: AppColors.divider

            ColumnLayout {
                id: body
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 14 }
                spacing: 8

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Rectangle {
                        objectName: "pendingIconTile"
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        radius: 10
                        color: root.tint(card.statusColour, 0.14)
                        MaterialIcon {
                            objectName: "pendingStatusIcon"
                            anchors.centerIn: parent
                            name: card.statusIcon
                            size: 22
                            color: card.statusColour
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            objectName: "pendingAmount"
                            Layout.fillWidth: true
                            text: card.amountText
                            font.pixelSize: 16
                            font.weight: Font.Bold
                            color: AppColors.textPrimary
                        }
                        // The voucher type and its party, once the company's names are read.
                        Label {
                            objectName: "pendingTitle"
                            visible: card.title !== ""
                            Layout.fillWidth: true
                            text: card.title
                            font.pixelSize: 13
                            font.weight: Font.Medium
                            color: AppColors.textPrimary
                            elide: Text.ElideRight
                        }
                        Label {
                            text: card.dateLabel
                            font.pixelSize: 12
                            color: AppColors.textSecondary
                        }
                    }
                    Rectangle {
                        objectName: "pendingBadge"
                        readonly property alias text: badgeText.text
                        readonly property alias textColour: badgeText.color
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: badgeText.implicitWidth + 16
                        implicitHeight: badgeText.implicitHeight + 6
                        radius: height / 2
                        color: root.tint(card.statusColour, 0.14)
                        border.color: root.tint(card.statusColour, 0.4)
                        Label {
                            id: badgeText
                            anchors.centerIn: parent
                            text: card.statusLabel
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: card.statusColour
                        }
                    }
                }
                Label {
                    objectName: "pendingNarration"
                    visible: card.narration !== ""
                    Layout.fillWidth: true
                    text: card.narration
                    color: AppColors.textPrimary
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                // The side counts, and "Cancel" at the right edge while the voucher still waits.
                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        objectName: "pendingEntries"
                        Layout.fillWidth: true
                        text: card.entriesText
                        font.pixelSize: 12
                        color: AppColors.textSecondary
                    }
                    Button {
                        objectName: "pendingCancelButton"
                        visible: card.canCancel
                        Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                        topInset: 0
                        bottomInset: 0
                        implicitHeight: 32
                        flat: true
                        font.capitalization: Font.MixedCase
                        Material.foreground: AppColors.current.voucherRejected
                        contentItem: RowLayout {
                            spacing: 6
                            MaterialIcon { name: "cancel"; size: 18; color: AppColors.current.voucherRejected }
                            Label { text: "Cancel"; color: AppColors.current.voucherRejected; font.weight: Font.Medium }
                        }
                        onClicked: pending.cancel(card.remoteId)
                    }
                }
                Rectangle {
                    objectName: "pendingTallyId"
                    visible: card.tallyVoucherId !== ""
                    Layout.fillWidth: true
                    implicitHeight: tallyIdText.implicitHeight + 12
                    radius: 6
                    color: AppColors.successBg
                    Label {
                        id: tallyIdText
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 8 }
                        text: "Tally ID: " + card.tallyVoucherId
                        color: AppColors.successFg
                        elide: Text.ElideRight
                    }
                }
                Rectangle {
                    objectName: "pendingFailure"
                    visible: card.errorMessage !== ""
                    Layout.fillWidth: true
                    implicitHeight: failureText.implicitHeight + 12
                    radius: 6
                    color: AppColors.dangerBg
                    border.color: AppColors.current.voucherRejected
                    Label {
                        id: failureText
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 8 }
                        text: card.errorMessage
                        color: AppColors.dangerFg
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }

    RoundButton {
        objectName: "newVoucherButton"
        anchors { right: parent.right; bottom: parent.bottom; margins: 20 }
        height: 56
        radius: 16
        leftPadding: 18
        rightPadding: 20
        highlighted: true
        Material.elevation: 6
        contentItem: RowLayout {
            spacing: 8
            MaterialIcon { name: "add"; size: 22; color: "white" }
            Label { text: "New voucher"; color: "white"; font.weight: Font.DemiBold }
        }
        onClicked: AppNavigator.replaceTop("mobileAddVoucher")
    }
}
