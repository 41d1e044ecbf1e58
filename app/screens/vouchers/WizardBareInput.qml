import QtQuick
import QtQuick.Controls.Basic
import Zuvo

// The step wizard's borderless text field: no border in any state, dense, a light grey hint.
TextField {
    id: root
    property string hint
    placeholderText: hint
    placeholderTextColor: AppColors.current.voucherFaint
    font.pixelSize: 13
    topPadding: 6
    bottomPadding: 6
    leftPadding: 0
    rightPadding: 0
    color: AppColors.current.voucherInk
    background: Item {}
}
