pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The Advanced card: the assistant's free-form switch, the way into free-form answers while it is
// on, and the classic voucher form.
ProfileSection {
    id: root
    objectName: "advancedCard"
    required property MobileProfileTabState profile
    title: "Advanced"
    icon: "science"
    tint: AppColors.current.amber

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: "Free-form AI answers (unaudited)"
                font.pixelSize: Math.round(15 * FontScaleNotifier.textScale)
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
                wrapMode: Text.WordWrap
            }
            Label {
                objectName: "freeFormSubtitle"
                Layout.fillWidth: true
                text: root.profile.actions.freeFormEnabled
                      ? "On — answers from this screen are written by the AI and are not backed by an audited report. Check them before you rely on them."
                      : "Lets the AI answer from the whole database instead of from an audited report. Reaches more questions; the numbers are not checked by us."
                font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
                color: AppColors.textSecondary
                wrapMode: Text.WordWrap
            }
        }
        Switch {
            objectName: "freeFormSwitch"
            checked: root.profile.actions.freeFormEnabled
            onToggled: root.profile.actions.setFreeFormEnabled(checked)
        }
    }
    ProfileDivider { visible: root.profile.actions.freeFormEnabled }
    ProfileActionRow {
        objectName: "openFreeFormRow"
        visible: root.profile.actions.freeFormEnabled
        colour: AppColors.current.amber
        icon: "auto_awesome"
        label: "Open free-form Ask Zuvo"
        subtitle: "Unaudited — verify before use"
        action: function() { root.profile.actions.openFreeFormAsk() }
    }
    ProfileDivider {}
    ProfileActionRow {
        objectName: "classicVoucherRow"
        colour: AppColors.textSecondary
        icon: "receipt_long"
        label: "Classic voucher form"
        subtitle: "The older single-page entry screen"
        action: function() { root.profile.actions.openClassicVoucherForm() }
    }
}
