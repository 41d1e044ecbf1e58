import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The wizard's top bar: the back arrow that closes it on any step, the title, the voucher's type
// badge, the company with its financial year and "Save draft".
Rectangle {
    id: root
    required property AddVoucherWizardScreenState wizard
    required property var page
    implicitHeight: 44
    color: "white"
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: root.page.line }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 12
        spacing: 10
        ToolButton {
            objectName: "wizardClose"
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            contentItem: MaterialIcon { name: "arrow_back"; size: 20; color: root.page.ink }
            onClicked: AppNavigator.pop()
        }
        WizardText { text: "New voucher"; size: 15; weight: Font.DemiBold }
        WizardBadge {
            objectName: "wizardTypeBadge"
            text: root.wizard.frame.badgeText
            fill: root.page.blueTint
            ink: root.page.blue
        }
        Item { Layout.fillWidth: true }
        WizardText {
            objectName: "wizardCompany"
            text: root.wizard.frame.companyText
            color: root.page.muted
            size: 12
        }
        Button {
            objectName: "wizardSaveDraft"
            font.capitalization: Font.MixedCase
            flat: true
            text: "Save draft"
            onClicked: root.wizard.saveDraftNotice()
        }
    }
}
