pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Asks the user pool for a reset code; the new-password screen then takes this one's place.
AuthShell {
    id: root
    objectName: "forgotPasswordScreen"
    property string email
    readonly property ForgotPasswordScreenState screenState: forgot
    columnWidth: 440
    backAction: () => AppNavigator.pop()

    ForgotPasswordScreenState {
        id: forgot
        initialEmail: root.email
        onCodeSent: address => AppNavigator.replaceTop("resetPassword", { email: address })
    }

    AuthHeader {
        eyebrow: "PASSWORD RESET"
        title: "Reset your password"
        body: "We will email a 6-digit code to the address you signed up with."
    }
    AuthCard {
        AuthField {
            objectName: "forgotEmail"
            label: "Registered email"
            icon: "mail"
            hint: "you@company.example"
            inputHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            text: forgot.email
            onEdited: value => forgot.email = value
            errorText: forgot.emailError
            submit: () => {
                if (!forgot.loading)
                    forgot.send()
            }
        }
        AuthPrimaryButton {
            objectName: "sendResetCode"
            label: "Send reset code"
            loading: forgot.loading
            action: () => forgot.send()
        }
        AuthBand {
            icon: "clock"
            text: "Codes expire in about 15 minutes. Check spam or promotions if it has not arrived."
        }
    }
    AuthFooterLink {
        objectName: "forgotSignIn"
        prompt: "Remembered it?"
        linkText: "Sign in"
        action: () => AppNavigator.pop()
    }
}
