import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import "../../onboarding_ui"

// A centred line that wraps when narrow: the grey lead text, then the link.
Flow {
    id: root
    property string lead
    property string linkLabel
    property var perform: null
    property real fontSize: 14
    property alias link: link
    Layout.alignment: Qt.AlignHCenter
    Layout.maximumWidth: parent ? parent.width : implicitWidth
    spacing: 5
    Label {
        height: link.height
        verticalAlignment: Text.AlignVCenter
        text: root.lead
        color: Onb.muted
        font: Onb.text(root.fontSize)
    }
    OnbLink {
        id: link
        leftPadding: 0
        label: root.linkLabel
        fontSize: root.fontSize
        perform: root.perform
    }
}
