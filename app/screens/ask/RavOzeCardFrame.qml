import QtQuick
import QtQuick.Controls.Material
import Zuvo

// The white card with a hairline border that the answer's cards sit in; `tone` "error" is pale red.
Rectangle {
    id: root
    property string tone: ""
    property real inner: 14
    default property alias content: column.data
    property alias spacing: column.spacing
    readonly property bool dark: Material.theme === Material.Dark
    implicitHeight: column.implicitHeight + 2 * inner
    radius: 12
    color: tone === "error" ? AppColors.of(dark).answerNegativeSoft : AppColors.of(dark).answerCard
    border.color: tone === "error" ? AppColors.of(dark).answerNegativeFill
                : tone === "ask" ? AppColors.of(dark).answerAccentBorder : AppColors.of(dark).answerBorder
    Column {
        id: column
        x: root.inner
        y: root.inner
        width: root.width - 2 * root.inner
        spacing: 6
    }
}
