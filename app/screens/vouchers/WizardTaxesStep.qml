import QtQuick
import Zuvo

// The Taxes step's body; the wizard's frame draws its title and hint.
WizardTaxesBody {
    id: root
    required property AddVoucherWizardScreenState wizard
    required property var page
    objectName: "wizardTaxesStep"
    part: wizard.taxes
}
