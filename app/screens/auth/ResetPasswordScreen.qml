import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A new password with the e-mailed reset code; ends on a fresh login.
AuthShell {
    id: root
    objectName: "resetPasswordScreen"
    property string email
    readonly property ResetPasswordScreenState screenState: reset
    columnWidth: 460
    backAction: () => AppNavigator.pop()

    ResetPasswordScreenState {
        id: reset
        email: root.email
        onPasswordReset: AppNavigator.replace("login")
    }

    AuthHeader {
        eyebrow: "PASSWORD RESET"
        title: "Set a new password"
        body: reset.body
    }
    AuthCard {
        Label {
            text: "Reset code"
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: AppColors.textSecondary
        }
        AuthCodeField {
            objectName: "resetCode"
            Layout.topMargin: -8
            text: reset.code
            onEdited: value => reset.code = value
            errorText: reset.codeError
        }
        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: "Expires in ~15 minutes"
                font.pixelSize: 12
                color: AuthUi.muted
            }
            AuthTextLink {
                objectName: "resetResend"
                visible: root.email !== ""
                text: reset.resending ? "Sending\u2026" : "Resend code"
                fontSize: 12.5
                action: reset.resending ? null : () => reset.resendCode()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            AuthField {
                objectName: "resetNewPassword"
                Layout.alignment: Qt.AlignTop
                label: "New password"
                icon: "lock"
                obscured: reset.newPasswordHidden
                suffix: Component {
                    AuthEye {
                        obscured: reset.newPasswordHidden
                        action: () => reset.toggleNewPasswordHidden()
                    }
                }
                text: reset.newPassword
                onEdited: value => reset.newPassword = value
                errorText: reset.newPasswordError
            }
            AuthField {
                objectName: "resetConfirm"
                Layout.alignment: Qt.AlignTop
                label: "Confirm"
                icon: "lock"
                obscured: reset.confirmationHidden
                suffix: Component {
                    AuthEye {
                        obscured: reset.confirmationHidden
                        action: () => reset.toggleConfirmationHidden()
                    }
                }
                text: reset.confirmation
                onEdited: value => reset.confirmation = value
                errorText: reset.confirmationError
            }
        }
        AuthBand {
            icon: "shield"
            text: "At least 8 characters, with an uppercase letter, a lowercase letter and a number."
        }
        AuthPrimaryButton {
            objectName: "savePassword"
            label: "Save new password"
            loading: reset.loading
            action: () => reset.save()
        }
    }
}
