pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Zuvo

// Shows the reason sheets that showAskReasonSheet opens. One sits over the application's root.
Item {
    id: root
    objectName: "askReasonSheetHost"
    readonly property bool dark: Material.theme === Material.Dark

    Component.onCompleted: AskReasonSheets.registerHost(root)
    Component.onDestruction: AskReasonSheets.unregisterHost(root)

    Component {
        id: sheetComponent
        AskReasonSheet {}
    }

    Connections {
        target: AskReasonSheets
        function onSheetRequested(sheet) {
            const popup = sheetComponent.createObject(root,
                                                      { sheetState: sheet, dark: Qt.binding(() => root.dark) })
            popup.open()
        }
    }
}
