import QtQuick
import QtQuick.Controls.Basic
import Zuvo

// The wizard tables' borderless, right-aligned number field: digits with at most one point and
// three decimals; `edited` hands each change to the step, whose kept text the field shows.
TextField {
    id: root
    property string value
    signal edited(string text)
    text: value
    placeholderText: "0"
    placeholderTextColor: AppColors.current.voucherFaint
    horizontalAlignment: Text.AlignRight
    inputMethodHints: Qt.ImhFormattedNumbersOnly
    validator: RegularExpressionValidator { regularExpression: /^\d*\.?\d{0,3}$/ }
    font: WizardTextStyle.style(Font.Normal, 13, 0, false, true)
    topPadding: 4
    bottomPadding: 4
    leftPadding: 4
    rightPadding: 4
    color: AppColors.current.voucherInk
    background: Item {}
    onTextEdited: root.edited(text)
}
