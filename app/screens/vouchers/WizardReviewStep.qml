import QtQuick
import Zuvo

// The Review step's body; the wizard's frame draws its title and hint.
WizardReviewBody {
    id: root
    required property AddVoucherWizardScreenState wizard
    required property var page
    objectName: "wizardReviewStep"
    part: wizard.review
    onJumpTo: function(step) { root.wizard.jumpTo(step) }
}
