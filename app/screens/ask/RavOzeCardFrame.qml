import QtQuick
import QtQuick.Controls.Material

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
    color: tone === "error" ? (dark ? "#3B1D1D" : "#FEF2F2") : (dark ? "#1F2937" : "#FFFFFF")
    border.color: tone === "error" ? (dark ? "#7F1D1D" : "#FEE2E2")
                : tone === "ask" ? (dark ? "#3B6EA8" : "#B9D5F6") : (dark ? "#374151" : "#E5E7EB")
    Column {
        id: column
        x: root.inner
        y: root.inner
        width: root.width - 2 * root.inner
        spacing: 6
    }
}
