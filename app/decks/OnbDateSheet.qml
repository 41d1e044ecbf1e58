pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The date-range sheet: type the two dates, pick each on a calendar or take a preset, then Apply.
// `chosen` follows a good Apply; any dismissal hands back nothing.
Drawer {
    id: root
    objectName: "onbDateSheet"
    signal chosen(date from, date to)
    font.capitalization: Font.MixedCase
    edge: Qt.BottomEdge
    width: parent ? parent.width : 360
    height: Math.min(body.implicitHeight + 32, parent ? parent.height : body.implicitHeight + 32)
    modal: true
    background: Rectangle {
        color: OnbStyle.card
        radius: 20
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 20; color: OnbStyle.card }
    }

    function show(firstDate, initialFrom, initialTo, lastDate, today) {
        sheet.open(firstDate, initialFrom, initialTo, lastDate, today)
        open()
    }

    function pickOne(fromField) {
        picker.forFrom = fromField
        picker.openOn(sheet.calendarStartFor(fromField))
    }

    OnbDateSheetState {
        id: sheet
        onApplied: (from, to) => { root.chosen(from, to); root.close() }
    }

    component DateRow: RowLayout {
        id: dateRow
        required property string caption
        required property bool fromField
        required property OnbDateSheetState form
        signal calendarAsked()
        property alias field: input
        spacing: 8
        OnbLabel { Layout.preferredWidth: 44; styleName: "label"; text: dateRow.caption }
        TextField {
            id: input
            objectName: dateRow.fromField ? "sheetFrom" : "sheetTo"
            Layout.fillWidth: true
            text: dateRow.fromField ? dateRow.form.fromText : dateRow.form.toText
            placeholderText: "dd-mm-yyyy"
            inputMethodHints: Qt.ImhDate
            maximumLength: 10
            validator: RegularExpressionValidator { regularExpression: /[0-9\-\/. ]{0,10}/ }
            color: OnbStyle.ink
            font.pixelSize: Math.round(14 * FontScaleNotifier.textScale)
            onTextEdited: {
                if (dateRow.fromField)
                    dateRow.form.fromText = text
                else
                    dateRow.form.toText = text
            }
        }
        ToolButton {
            objectName: dateRow.fromField ? "sheetFromCalendar" : "sheetToCalendar"
            contentItem: MaterialIcon { name: "calendar_today"; size: 20; color: OnbStyle.muted }
            ToolTip.visible: hovered
            ToolTip.text: "Pick on a calendar"
            onClicked: dateRow.calendarAsked()
        }
    }

    ColumnLayout {
        id: body
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        Rectangle { Layout.alignment: Qt.AlignHCenter; implicitWidth: 40; implicitHeight: 4; radius: 2; color: OnbStyle.track }
        OnbLabel { styleName: "title"; text: "Choose your dates" }
        OnbLabel { styleName: "caption"; text: "Type them, or tap the calendar." }
        DateRow { Layout.fillWidth: true; caption: "From"; fromField: true; form: sheet; onCalendarAsked: root.pickOne(true) }
        DateRow { Layout.fillWidth: true; caption: "To"; fromField: false; form: sheet; onCalendarAsked: root.pickOne(false) }
        OnbLabel {
            objectName: "sheetError"
            visible: sheet.errorText !== ""
            styleName: "caption"
            options: ({ color: OnbStyle.danger })
            text: sheet.errorText
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: sheet.presetLabels
                delegate: Rectangle {
                    id: preset
                    required property string modelData
                    required property int index
                    objectName: "sheetPreset_" + modelData
                    width: presetText.implicitWidth + 24
                    height: 36
                    radius: 18
                    color: OnbStyle.fill
                    OnbLabel { id: presetText; anchors.centerIn: parent; styleName: "chip"; text: preset.modelData }
                    TapHandler { onTapped: sheet.choosePreset(preset.index) }
                }
            }
        }
        Button {
            objectName: "sheetApply"
            Layout.fillWidth: true
            text: "Apply"
            font.pixelSize: Math.round(15 * FontScaleNotifier.textScale)
            font.weight: Font.ExtraBold
            Material.background: OnbStyle.accent
            Material.foreground: OnbStyle.card
            onClicked: sheet.tryApply()
        }
    }

    StockDatePickerDialog {
        id: picker
        property bool forFrom: true
        parent: Overlay.overlay
        from: sheet.firstDate
        to: sheet.lastDate
        Material.theme: OnbStyle.dark ? Material.Dark : Material.Light
        Material.primary: OnbStyle.base(OnbStyle.Income)
        Material.accent: OnbStyle.base(OnbStyle.Income)
        Material.background: OnbStyle.card
        Material.foreground: OnbStyle.ink
        onPicked: day => sheet.pick(forFrom, day)
    }
}
