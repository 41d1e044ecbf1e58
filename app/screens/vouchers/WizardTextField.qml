import QtQuick
import QtQuick.Controls.Basic
import Zuvo

// A labelled wizard text field on one of the draft's texts (`key`), flagged by `errorKey`. A
// numeric one takes digits with one point and three decimals; two or more lines make it multi-line.
WizardLabelledBox {
    id: root
    required property AddVoucherWizardScreenState wizard
    required property string key
    property string errorKey: ""
    property string hint: ""
    property bool numeric: false
    property bool editable: true
    readonly property string value: wizard.fields[key] !== undefined ? wizard.fields[key] : ""
    readonly property Item input: loader.item
    objectName: "field_" + key
    disabled: !editable
    flagged: errorKey !== "" && wizard.flaggedKeys.indexOf(errorKey) >= 0

    function store(text) {
        if (text !== root.value)
            root.wizard.setField(root.key, text)
    }

    Loader {
        id: loader
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        sourceComponent: root.lines > 1 ? many : one
    }
    Component {
        id: one
        WizardBareInput {
            objectName: "input_" + root.key
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            text: root.value
            hint: root.hint
            enabled: root.editable
            color: root.editable ? AppColors.current.voucherInk : AppColors.current.voucherFaint
            inputMethodHints: root.numeric ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
            validator: root.numeric ? numberRule : null
            onTextChanged: root.store(text)
        }
    }
    Component {
        id: many
        TextArea {
            objectName: "input_" + root.key
            text: root.value
            placeholderText: root.hint
            placeholderTextColor: AppColors.current.voucherFaint
            enabled: root.editable
            color: root.editable ? AppColors.current.voucherInk : AppColors.current.voucherFaint
            font.pixelSize: 13
            wrapMode: TextEdit.Wrap
            topPadding: 8
            leftPadding: 0
            rightPadding: 0
            background: Item {}
            onTextChanged: root.store(text)
        }
    }
    RegularExpressionValidator { id: numberRule; regularExpression: /^\d*\.?\d{0,3}$/ }
}
