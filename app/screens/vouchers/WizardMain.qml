import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The wizard's main area: the current step's title and hint over its body, which scrolls.
Item {
    id: root
    required property AddVoucherWizardScreenState wizard
    required property var page
    readonly property var current: wizard.steps[wizard.step] || ({})

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 28
        anchors.rightMargin: 28
        anchors.topMargin: 20
        spacing: 4
        WizardText { objectName: "wizardStepTitle"; text: root.current.title || ""; size: 20; weight: Font.DemiBold }
        WizardText {
            objectName: "wizardStepHint"
            Layout.fillWidth: true
            text: root.current.hint || ""
            size: 13
            color: root.page.muted
            wrapMode: Text.WordWrap
        }
        Flickable {
            id: scroll
            objectName: "wizardBodyScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 14
            contentWidth: width
            contentHeight: body.implicitHeight + 24
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            Loader {
                id: body
                width: scroll.width
                sourceComponent: {
                    switch (root.current.id) {
                    case "basics": return basics
                    case "party": return party
                    case "items": return items
                    case "taxes": return taxes
                    case "dispatch": return dispatch
                    case "ledgerLines": return ledgerLines
                    case "review": return review
                    }
                    return null
                }
            }
        }
    }

    Component { id: basics; WizardBasicsStep { wizard: root.wizard; page: root.page } }
    Component { id: party; WizardPartyStep { wizard: root.wizard; page: root.page } }
    Component { id: items; WizardItemsStep { wizard: root.wizard; page: root.page } }
    Component { id: taxes; WizardTaxesStep { wizard: root.wizard; page: root.page } }
    Component { id: dispatch; WizardDispatchStep { wizard: root.wizard; page: root.page } }
    Component { id: ledgerLines; WizardLedgerLinesStep { wizard: root.wizard; page: root.page } }
    Component { id: review; WizardReviewStep { wizard: root.wizard; page: root.page } }
}
