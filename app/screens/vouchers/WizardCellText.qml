import QtQuick
import Zuvo

// A table cell of the wizard: a header label (`isHeader`) in small bold grey, or a value in tabular
// figures; "—" is drawn grey. A width of 0 takes the remaining width in a row layout.
WizardText {
    id: root
    property bool isHeader: false
    property bool alignRight: false
    property int cellWeight: Font.Medium
    horizontalAlignment: alignRight ? Text.AlignRight : Text.AlignLeft
    elide: Text.ElideRight
    size: isHeader ? 11 : 13
    weight: isHeader ? Font.Bold : cellWeight
    tabular: !isHeader
    color: isHeader || text === "—" ? AppColors.current.voucherMuted : AppColors.current.voucherInk
}
