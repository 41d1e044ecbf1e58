import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zuvo

// The deck screens' flat top bar: a back arrow, then a title over its caption on one line each,
// scaled down to fit rather than wrapped.
RowLayout {
    id: root
    property string title
    property string caption
    signal backRequested()
    spacing: 4
    ToolButton {
        objectName: "onbBarBack"
        flat: true
        Accessible.name: "Back"
        ToolTip.visible: hovered
        ToolTip.text: "Back"
        contentItem: MaterialIcon { name: "arrow_back"; size: 24; color: OnbStyle.ink }
        onClicked: root.backRequested()
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 4
        spacing: 0
        OnbLabel {
            objectName: "onbBarTitle"
            Layout.fillWidth: true
            styleName: "title"
            text: root.title
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12
            horizontalAlignment: Text.AlignLeft
        }
        OnbLabel {
            objectName: "onbBarCaption"
            Layout.fillWidth: true
            styleName: "caption"
            text: root.caption
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 9
            horizontalAlignment: Text.AlignLeft
        }
    }
}
