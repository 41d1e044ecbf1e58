import QtQuick
import Zuvo

// The Taxes step's body; the wizard's frame draws its title and hint.
Item {
    id: root
    required property AddVoucherWizardScreenState wizard
    required property var page
    objectName: "wizardTaxesStep"
    implicitHeight: 0
}
