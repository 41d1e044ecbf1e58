pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The wizard's footer: three running figures, "Skip this step" on the dispatch step, Back and the
// primary button.
Rectangle {
    id: root
    required property AddVoucherWizardScreenState wizard
    required property var page
    implicitHeight: 64
    color: "white"
    Rectangle { width: parent.width; height: 1; color: root.page.line }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 16
        spacing: 28
        Repeater {
            model: root.wizard.frame.figures
            delegate: ColumnLayout {
                id: fig
                required property int index
                required property var modelData
                readonly property bool strong: index === 2
                objectName: "footerFigure_" + index
                spacing: 1
                WizardText { objectName: "figureCaption"; text: fig.modelData.caption; size: 11; color: root.page.muted }
                WizardText {
                    objectName: "figureValue"
                    text: fig.modelData.value
                    size: fig.strong ? 17 : 14
                    weight: fig.strong ? Font.Bold : Font.Medium
                    tabular: true
                }
            }
        }
        Item { Layout.fillWidth: true }
        Button {
            objectName: "wizardSkip"
            font.capitalization: Font.MixedCase
            visible: root.wizard.frame.skipShown
            flat: true
            text: "Skip this step"
            onClicked: root.wizard.goNext()
        }
        Button {
            id: back
            objectName: "wizardBack"
            font.capitalization: Font.MixedCase
            flat: true
            text: "Back"
            Material.foreground: root.wizard.frame.firstStep ? root.page.faint : root.page.ink
            onClicked: root.wizard.goBack()
        }
        Button {
            id: primary
            objectName: "wizardPrimary"
            enabled: !root.wizard.posting
            opacity: root.wizard.posting ? 0.6 : 1
            highlighted: true
            Material.accent: root.page.blue
            text: root.wizard.frame.primaryText
            icon.source: ""
            contentItem: RowLayout {
                spacing: 6
                WizardText { text: primary.text; color: "white"; size: 13; weight: Font.DemiBold }
                MaterialIcon {
                    visible: !root.wizard.posting
                    name: root.wizard.frame.primaryIcon
                    size: 16
                    color: "white"
                }
            }
            onClicked: root.wizard.goNext()
        }
    }
}
