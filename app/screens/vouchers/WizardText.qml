import QtQuick
import QtQuick.Controls.Basic
import Zuvo

// The step wizard's text in its style: weight, colour, size, optional line height and letter
// spacing, the theme's family or its monospace one.
Label {
    property int weight: Font.Normal
    property real size: 13
    property real spacing: 0
    property bool mono: false
    property bool tabular: false
    property real lineHeightFactor: 0
    font: WizardTextStyle.style(weight, size, spacing, mono, tabular)
    lineHeight: lineHeightFactor > 0 ? lineHeightFactor : 1
    color: AppColors.current.voucherInk
}
