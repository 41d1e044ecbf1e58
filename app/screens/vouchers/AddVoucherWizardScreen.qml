pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The desktop voucher wizard: a spinner while the masters load, the error view with Retry, else the
// frame: top bar, the rail of steps, the current step's title, hint and body, and the footer. Below
// 1100 of width the frame keeps 1100 and scrolls sideways. Fixed light colours, as the wizard's
// search sheet and texts.
Page {
    id: root
    objectName: "addVoucherWizardScreen"
    Material.theme: Material.Light
    focus: true
    background: Rectangle { color: root.canvas }

    AddVoucherWizardScreenState {
        id: wizard
        onCloseRequested: AppNavigator.pop()
        onLoadingChanged: if (!loading) root.forceActiveFocus()
    }
    Connections {
        target: wizard.poster
        function onEwayNoticeRequested() { ewayNotice.ask() }
        // Posted into Tally: the wizard closes with true; Home reads no result.
        function onFinished(posted) { AppNavigator.pop(posted) }
    }
    readonly property alias wizardState: wizard
    readonly property bool narrow: width < 1100
    readonly property bool ready: !wizard.loading && !wizard.hasError

    readonly property color canvas: AppColors.current.voucherCanvas
    readonly property color ink: AppColors.current.voucherInk
    readonly property color muted: AppColors.current.voucherMuted
    readonly property color faint: AppColors.current.voucherFaint
    readonly property color line: AppColors.current.voucherBorder
    readonly property color blue: AppColors.current.brand
    readonly property color blueTint: AppColors.current.voucherBlueTint
    readonly property color green: AppColors.current.voucherGreen
    readonly property color greenTint: AppColors.current.voucherGreenTint
    readonly property color amber: AppColors.current.voucherCaution
    readonly property color amberTint: AppColors.current.voucherAmberTint
    readonly property color red: AppColors.current.voucherRed
    readonly property color redTint: AppColors.current.voucherFlaggedFill

    // A field key drawn flagged.
    function bad(key) {
        return key !== undefined && key !== "" && wizard.flaggedKeys.indexOf(key) >= 0
    }
    // The search sheet over {labels, subtitles}; `onPick` gets the index of the row picked.
    property var sheetPick: null
    function openSheet(title, choices, onPick) {
        if (!choices || !choices.labels)
            return
        sheetPick = onPick
        sheet.show(title, choices.labels, choices.subtitles)
    }
    function openStrings(title, options, onPick) {
        sheetPick = function(i) { onPick(options[i]) }
        sheet.showStrings(title, options)
    }
    property var datePick: null
    function openDate(day, onPick) {
        datePick = onPick
        datePicker.openOn(day)
    }

    Keys.onPressed: function(event) {
        if (!root.ready)
            return
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        if (event.key === Qt.Key_Escape) {
            wizard.goBack()
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            if (ctrl)
                wizard.post()
            else
                wizard.goNext()
        } else if (event.key === Qt.Key_S && ctrl) {
            wizard.saveDraftNotice()
        } else {
            return
        }
        event.accepted = true
    }

    BusyIndicator {
        objectName: "wizardSpinner"
        anchors.centerIn: parent
        visible: wizard.loading
        running: visible
    }

    ColumnLayout {
        objectName: "wizardErrorState"
        anchors.centerIn: parent
        visible: wizard.hasError
        spacing: 12
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "error_outline"; color: root.red; size: 40 }
        WizardText {
            objectName: "wizardErrorText"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 520
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: wizard.error
        }
        Button {
            objectName: "wizardRetry"
            font.capitalization: Font.MixedCase
            Layout.alignment: Qt.AlignHCenter
            flat: true
            text: "Retry"
            onClicked: wizard.retry()
        }
    }

    Flickable {
        id: frameScroll
        objectName: "wizardFrameScroll"
        anchors.fill: parent
        visible: root.ready
        contentWidth: Math.max(width, 1100)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: root.narrow
        clip: true
        ScrollBar.horizontal: ScrollBar { policy: root.narrow ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

        ColumnLayout {
            objectName: "wizardFrame"
            width: frameScroll.contentWidth
            height: frameScroll.height
            spacing: 0
            WizardTopBar { Layout.fillWidth: true; wizard: wizard; page: root }
            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0
                WizardRail { Layout.preferredWidth: 252; Layout.fillHeight: true; wizard: wizard; page: root }
                WizardMain { Layout.fillWidth: true; Layout.fillHeight: true; wizard: wizard; page: root }
            }
            WizardFooter { Layout.fillWidth: true; wizard: wizard; page: root }
        }
    }

    WizardSearchSheet {
        id: sheet
        onPicked: function(item) { if (root.sheetPick) root.sheetPick(item) }
        onClosed: root.forceActiveFocus()
    }
    WizardEwayNotice {
        id: ewayNotice
        onAnswered: function(post) { wizard.poster.answerEwayNotice(post); root.forceActiveFocus() }
    }
    StockDatePickerDialog {
        id: datePicker
        objectName: "wizardDatePicker"
        onPicked: function(day) { if (root.datePick) root.datePick(day) }
        onClosed: root.forceActiveFocus()
    }
}
