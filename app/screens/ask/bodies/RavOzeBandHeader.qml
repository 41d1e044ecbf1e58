import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A band card's header: its swatch, title and subtitle, total and count, and the open chevron.
RowLayout {
    id: root
    objectName: "bandHeader"
    required property var band
    property bool round: true // a circular swatch, else a square one
    signal tapped()
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color ink: AppColors.of(dark).answerInk
    readonly property color muted: AppColors.of(dark).answerMuted
    height: Math.max(60, titles.implicitHeight + 20)
    spacing: 10
    Item { Layout.preferredWidth: 4 }
    Rectangle {
        Layout.preferredWidth: 12
        Layout.preferredHeight: 12
        radius: root.round ? 6 : 2
        color: root.band.swatch
    }
    ColumnLayout {
        id: titles
        Layout.fillWidth: true
        spacing: 2
        Label {
            objectName: "bandTitle"
            Layout.fillWidth: true
            text: root.band.title
            wrapMode: Text.Wrap
            font.pixelSize: 14
            font.weight: Font.Bold
            color: root.ink
        }
        Label {
            objectName: "bandSub"
            text: root.band.sub
            font.pixelSize: 11
            color: root.muted
        }
    }
    ColumnLayout {
        spacing: 2
        Label {
            Layout.alignment: Qt.AlignRight
            text: root.band.total
            font.pixelSize: 14
            font.weight: Font.Bold
            color: root.band.overdue ? AppColors.of(root.dark).answerNegative : root.ink
        }
        Label {
            Layout.alignment: Qt.AlignRight
            text: root.band.count
            font.pixelSize: 11
            color: root.muted
        }
    }
    Label {
        text: "›"
        font.pixelSize: 20
        color: root.muted
        rotation: root.band.open ? 90 : 0
    }
    Item { Layout.preferredWidth: 6 }
    TapHandler { onTapped: root.tapped() }
}
