import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A new login in the user pool: name, work e-mail, an optional phone and a password. Closes with
// nothing, {"email": …} or {"social": …} for the login screen beneath it.
AuthShell {
    id: root
    objectName: "signupScreen"
    readonly property SignupScreenState screenState: signup
    columnWidth: 480
    backAction: () => AppNavigator.pop()

    SignupScreenState {
        id: signup
        onOpenVerification: address => AppNavigator.replaceTop("otpVerification",
                                                               { email: address, returnToLogin: true })
        onExistingAccountPrompt: (address, text) => {
            existingDialog.email = address
            existingDialog.text = text
            existingDialog.open()
        }
    }

    AuthHeader {
        eyebrow: "CREATE ACCOUNT"
        title: "Start your workspace"
        body: "Takes a minute. Your books arrive once you connect Tally on this PC."
    }
    AuthCard {
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            AuthField {
                objectName: "signupName"
                Layout.alignment: Qt.AlignTop
                label: "Full name"
                icon: "person"
                hint: "Your name"
                text: signup.fullName
                onEdited: value => signup.fullName = value
                errorText: signup.nameError
            }
            AuthField {
                objectName: "signupPhone"
                Layout.alignment: Qt.AlignTop
                label: "Phone  \u00B7  optional"
                icon: "phone"
                hint: "+91"
                inputHints: Qt.ImhDialableCharactersOnly
                text: signup.phone
                onEdited: value => signup.phone = value
                errorText: signup.phoneError
            }
        }
        AuthField {
            objectName: "signupEmail"
            label: "Work email"
            icon: "mail"
            hint: "you@company.example"
            inputHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            text: signup.email
            onEdited: value => signup.email = value
            errorText: signup.emailError
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            AuthField {
                objectName: "signupPassword"
                Layout.alignment: Qt.AlignTop
                label: "Password"
                icon: "lock"
                obscured: signup.passwordHidden
                suffix: Component {
                    AuthEye {
                        obscured: signup.passwordHidden
                        action: () => signup.togglePasswordHidden()
                    }
                }
                text: signup.password
                onEdited: value => signup.password = value
                errorText: signup.passwordError
            }
            AuthField {
                objectName: "signupConfirm"
                Layout.alignment: Qt.AlignTop
                label: "Confirm"
                icon: "lock"
                obscured: signup.confirmationHidden
                suffix: Component {
                    AuthEye {
                        obscured: signup.confirmationHidden
                        action: () => signup.toggleConfirmationHidden()
                    }
                }
                text: signup.confirmation
                onEdited: value => signup.confirmation = value
                errorText: signup.confirmationError
            }
        }
        AuthBand {
            icon: "shield"
            text: "At least 8 characters, with an uppercase letter, a lowercase letter and a number."
        }
        AuthPrimaryButton {
            objectName: "createAccountButton"
            label: "Create account"
            loading: signup.busy
            action: () => signup.submit()
        }
        AuthDivider {}
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            AuthSocialButton {
                objectName: "signupGoogle"
                iconSource: AuthUi.mark("google", AppColors.textPrimary)
                label: "Google"
                action: signup.busy ? null : () => AppNavigator.pop({ social: "google" })
            }
            AuthSocialButton {
                objectName: "signupApple"
                iconSource: { AppBrightness.dark; return AuthUi.mark("apple", AppColors.textPrimary) }
                label: "Apple"
                action: signup.busy ? null : () => AppNavigator.pop({ social: "apple" })
            }
        }
    }
    AuthFooterLink {
        objectName: "signupSignIn"
        prompt: "Already have an account?"
        linkText: "Sign in"
        action: () => AppNavigator.pop(signup.signInResult())
    }

    AuthDialog {
        id: existingDialog
        objectName: "existingAccountDialog"
        property string email
        title: "Use Login For This Email"
        buttons: [
            { name: "stayHere", label: "Stay Here" },
            { name: "resetPassword", label: "Reset Password",
              action: () => AppNavigator.replaceTop("forgotPassword", { email: existingDialog.email }) },
            { name: "goToLogin", label: "Go To Login",
              action: () => AppNavigator.pop({ email: existingDialog.email }) }
        ]
    }
}
