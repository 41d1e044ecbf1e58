import QtQuick
import Zuvo

// The Items step's body; the wizard's frame draws its title and hint.
WizardItemsBody {
    id: root
    required property AddVoucherWizardScreenState wizard
    required property var page
    objectName: "wizardItemsStep"
    part: wizard.items
}
