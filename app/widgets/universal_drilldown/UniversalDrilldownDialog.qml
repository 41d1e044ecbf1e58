import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The drill-down: a card on a desktop window, a bottom sheet on a phone (narrower than 720), over
// the loading state, the error state or the loaded statement or movement. Closing it in any way
// (Escape, the barrier, a Close button) tells the state, which completes the entry point.
Popup {
    id: root
    objectName: "universalDrilldownDialog"
    required property UniversalDrilldownDialogState dialogState
    font.capitalization: Font.MixedCase

    property bool dark: false
    // The kit follows the dialog's theme from this build on.
    onDarkChanged: UdColors.sync(dark)
    Component.onCompleted: UdColors.sync(dark)
    Material.theme: dark ? Material.Dark : Material.Light
    Material.primary: Material.Blue
    Material.accent: AppColors.current.brand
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
    readonly property size shellSize: mobile ? Qt.size(width, 0.94 * height)
                                             : Qt.size(Math.max(360, Math.min(1300, width - 64)),
                                                       Math.max(420, Math.min(860, height - 48)))

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 140; easing.type: Easing.OutCubic }
        NumberAnimation { target: shell; property: "scale"; from: 0.985; to: 1; duration: 140; easing.type: Easing.OutCubic }
    }

    onClosed: {
        root.dialogState.close()
        root.destroy()
    }

    Shortcut { sequence: "Meta+Left"; onActivated: root.dialogState.goBack() }
    Shortcut { sequence: "Meta+Right"; onActivated: root.dialogState.goForward() }

    function closeDialog() { root.close() }

    Connections {
        target: root.dialogState
        function onPeriodPickerRequested(fromDate, toDate) {
            periodPicker.createObject(root.parent, { fromText: fromDate, toText: toDate }).open()
        }
        function onEntityPickerRequested(picker) {
            entityPicker.createObject(root.parent, { pickerState: picker }).open()
        }
    }
    Component {
        id: periodPicker
        DrilldownPeriodPicker {
            onApplied: (fromDate, toDate, label) => root.dialogState.applyPeriod(fromDate, toDate, label)
        }
    }
    Component {
        id: entityPicker
        DrilldownEntityPicker { }
    }

    contentItem: Item {
        Rectangle {
            objectName: "drilldownBarrier"
            anchors.fill: parent
            color: UdColors.barrier
            Accessible.name: qsTr("Dismiss")
            MouseArea { anchors.fill: parent; onClicked: root.closeDialog() }
        }

        Text {
            objectName: "drilldownOriginLabel"
            visible: !root.mobile && text !== ""
            text: root.dialogState.originText
            x: shell.x
            // Its place above the card where there is room, never above the window's top.
            y: Math.max(0, shell.y - 28)
            font.family: UdColors.labelFamily
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: UdColors.textMuted
        }

        Rectangle {
            id: shell
            objectName: root.mobile ? "drilldownSheet" : "drilldownCard"
            width: root.shellSize.width
            height: root.shellSize.height
            x: (parent.width - width) / 2
            y: root.mobile ? parent.height - height : (parent.height - height) / 2
            radius: root.mobile ? 20 : 14
            color: UdColors.bgModal
            clip: true
            MouseArea { anchors.fill: parent } // taps on the card stay on it

            // Square bottom corners on the sheet.
            Rectangle {
                visible: root.mobile
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 20
                color: parent.color
            }

            Loader {
                id: content
                anchors.fill: parent
                sourceComponent: {
                    switch (root.dialogState.status) {
                    case "error": return errorView
                    case "ledger": return root.mobile ? ledgerMobile : ledgerDesktop
                    case "stock": return root.mobile ? stockMobile : stockDesktop
                    default: return loadingView
                    }
                }
            }
        }

        SnackBarHost { objectName: "drilldownSnackHost" }
    }

    Component {
        id: loadingView
        DrilldownLoadingState { }
    }
    Component {
        id: errorView
        DrilldownErrorState {
            message: root.dialogState.errorMessage
            onRetry: root.dialogState.retry()
            onCloseRequested: root.closeDialog()
        }
    }
    Component {
        id: ledgerDesktop
        LedgerDesktopView { dialogState: root.dialogState; onCloseRequested: root.closeDialog() }
    }
    Component {
        id: ledgerMobile
        LedgerMobileView { dialogState: root.dialogState; onCloseRequested: root.closeDialog() }
    }
    Component {
        id: stockDesktop
        StockDesktopView { dialogState: root.dialogState; onCloseRequested: root.closeDialog() }
    }
    Component {
        id: stockMobile
        StockMobileView { dialogState: root.dialogState; onCloseRequested: root.closeDialog() }
    }
}
