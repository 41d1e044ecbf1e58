import QtQuick
import Zuvo

// A ledger slot's picker field: the chosen ledger or a muted "Select ledger", with a search icon;
// `field` is the slot as the step's part describes it.
WizardPickerField {
    // {text, chosen, enabled, flagged}
    property var field: ({ text: "Select ledger", chosen: false, enabled: true, flagged: false })
    value: field.text
    muted: !field.chosen
    disabled: !field.enabled
    flagged: field.flagged
    icon: "search"
}
