import QtQuick
import QtQuick.Controls
import Zuvo

// The small "i" beside a figure: opens the sheet that explains the metric in plain words.
ToolButton {
    id: root
    objectName: "metricInfoButton"
    property string metaId: ""
    property string fromText: ""
    property string toText: ""
    implicitWidth: 36
    implicitHeight: 36
    padding: 0
    Accessible.role: Accessible.Button
    Accessible.name: MetricInfoTexts.buttonName(metaId)
    contentItem: MaterialIcon { name: "info_outline"; size: 15; color: AppColors.current.textSecondary }
    onClicked: show()

    // Owned by the button, so it goes with the screen that shows it.
    MetricInfoSheet {
        id: sheet
        parent: Overlay.overlay
        metaId: root.metaId
        fromText: root.fromText
        toText: root.toText
    }
    function show() {
        sheet.open()
    }
}
