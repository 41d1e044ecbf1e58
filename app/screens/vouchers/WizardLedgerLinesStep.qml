import QtQuick
import Zuvo

// The LedgerLines step's body; the wizard's frame draws its title and hint.
WizardLedgerLinesBody {
    id: root
    required property AddVoucherWizardScreenState wizard
    required property var page
    objectName: "wizardLedgerLinesStep"
    part: wizard.lines
}
