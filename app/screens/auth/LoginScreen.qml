import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Where a user gets in: e-mail and password, or Google or Apple; the last person who signed in on
// this device continues with the password alone.
AuthShell {
    id: root
    objectName: "loginScreen"
    property string prefillEmail
    readonly property LoginScreenState screenState: login
    // The sign-up screen is open over this one and its result is awaited.
    property bool awaitingSignup: false
    columnWidth: 440

    function openSignup() {
        root.awaitingSignup = true
        AppNavigator.push("signup")
    }

    LoginScreenState {
        id: login
        prefillEmail: root.prefillEmail
        onOpened: (login.hasProfile ? password : email).focusInput()
        onUnconfirmedPrompt: unconfirmedDialog.open()
        onVerificationPrompt: verificationDialog.open()
        onAccountGonePrompt: text => {
            goneDialog.text = text
            goneDialog.open()
        }
        onPasswordFocusRequested: password.focusInput()
        onOpenVerification: (address, onlyPage) => {
            const properties = { email: address, returnToLogin: true }
            if (onlyPage)
                AppNavigator.replace("otpVerification", properties)
            else
                AppNavigator.push("otpVerification", properties)
        }
        onOpenAccountSelection: (message, memberships, signInEmail) => AppNavigator.replace(
            "accountSelection", { initialError: message, accounts: memberships, signInEmail: signInEmail })
        onOpenShell: AppNavigator.replace("shell", { isMobile: AppNavigator.phoneFace })
        onOpenOnboarding: step => AppNavigator.replace("onboarding", { initialStep: step })
    }
    Connections {
        target: AppNavigator
        enabled: root.awaitingSignup
        function onScreenClosed(result) {
            root.awaitingSignup = false
            login.takeSignupResult(result)
        }
    }

    AuthHeader {
        eyebrow: "WELCOME BACK"
        title: "Sign in to Zuvo"
        body: login.body
    }
    AuthCard {
        // The remembered person: avatar letter, name over e-mail, provider badge and "Switch".
        Rectangle {
            visible: login.hasProfile
            objectName: "rememberedTile"
            Layout.fillWidth: true
            implicitHeight: 64
            radius: 12
            color: AppColors.background
            border.width: 1
            border.color: AppColors.divider

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 12
                Rectangle {
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 20
                    color: AuthUi.accent
                    Label {
                        objectName: "avatarLetter"
                        anchors.centerIn: parent
                        text: login.avatarLetter
                        color: AuthUi.onAccent
                        font.pixelSize: 17
                        font.weight: Font.Bold
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "profileName"
                        Layout.fillWidth: true
                        text: login.profileName
                        elide: Text.ElideRight
                        font.pixelSize: 14
                        font.weight: Font.Bold
                        color: AppColors.textPrimary
                    }
                    Label {
                        objectName: "profileEmail"
                        Layout.fillWidth: true
                        text: login.profileEmail
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: AppColors.textSecondary
                    }
                }
                Rectangle {
                    visible: login.providerBadge !== ""
                    implicitWidth: badge.implicitWidth + 16
                    implicitHeight: 24
                    radius: 12
                    color: AppColors.pillBg
                    RowLayout {
                        id: badge
                        anchors.centerIn: parent
                        spacing: 5
                        Image {
                            source: login.providerBadge === "Google" ? AuthUi.mark("google", AppColors.textPrimary)
                                                                     : AuthUi.mark("apple", AppColors.textPrimary)
                            sourceSize: Qt.size(24, 24)
                            Layout.preferredWidth: 12
                            Layout.preferredHeight: 12
                        }
                        Label {
                            objectName: "providerBadge"
                            text: login.providerBadge
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: AppColors.textSecondary
                        }
                    }
                }
                AbstractButton {
                    objectName: "switchAccount"
                    implicitWidth: switchLabel.implicitWidth + 24
                    implicitHeight: 28
                    onClicked: login.switchAccount()
                    background: Rectangle {
                        radius: 14
                        color: "transparent"
                        border.width: 1
                        border.color: AuthUi.accent
                    }
                    contentItem: Label {
                        id: switchLabel
                        text: "Switch"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 12
                        font.weight: Font.Bold
                        color: AuthUi.accent
                    }
                }
            }
        }
        AuthField {
            id: email
            objectName: "loginEmail"
            visible: !login.hasProfile
            label: "Email"
            icon: "mail"
            hint: "you@company.example"
            inputHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            text: login.email
            onEdited: value => login.email = value
            errorText: login.emailError
        }
        AuthField {
            id: password
            objectName: "loginPassword"
            label: "Password"
            icon: "lock"
            obscured: login.passwordHidden
            suffix: Component {
                AuthEye {
                    obscured: login.passwordHidden
                    action: () => login.togglePasswordHidden()
                }
            }
            text: login.password
            onEdited: value => login.password = value
            errorText: login.passwordError
            submit: () => {
                if (!login.busy)
                    login.signIn()
            }
        }
        AuthTextLink {
            objectName: "forgotPasswordLink"
            Layout.alignment: Qt.AlignRight
            text: "Forgot password?"
            fontSize: 12.5
            action: () => AppNavigator.push("forgotPassword")
        }
        AuthPrimaryButton {
            objectName: "loginButton"
            label: login.primaryLabel
            loading: login.loading
            action: login.busy ? null : () => login.signIn()
        }
        AuthDivider {}
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            AuthSocialButton {
                objectName: "googleButton"
                iconSource: AuthUi.mark("google", AppColors.textPrimary)
                label: "Google"
                action: login.busy ? null : () => login.signInWithGoogle()
            }
            AuthSocialButton {
                objectName: "appleButton"
                iconSource: { AppBrightness.dark; return AuthUi.mark("apple", AppColors.textPrimary) }
                label: "Apple"
                action: login.busy ? null : () => login.signInWithApple()
            }
        }
    }
    AuthFooterLink {
        objectName: "createAccount"
        prompt: "New to Zuvo?"
        linkText: "Create an account"
        action: () => {
            if (!login.busy)
                root.openSignup()
        }
    }

    AuthDialog {
        id: unconfirmedDialog
        objectName: "verifyEmailDialog"
        title: "Verify your email"
        text: "Your email isn't verified yet. We'll email you a 6-digit code so you can verify it now."
        buttons: [
            { name: "verifyCancel", label: "Cancel" },
            { name: "verifyNow", label: "Verify now", action: () => login.verifyUnconfirmed() }
        ]
    }
    AuthDialog {
        id: verificationDialog
        objectName: "notVerifiedDialog"
        icon: "warning"
        iconColor: AppColors.warningFg
        title: "Email Not Verified"
        text: "Your email is not verified yet. Would you like to verify it now?"
        buttons: [
            { name: "verifyLater", label: "Later", action: () => login.continueAfterSignIn() },
            { name: "verifyNowAfterSignIn", label: "Verify Now", action: () => login.verifyAfterSignIn() }
        ]
    }
    AuthDialog {
        id: goneDialog
        objectName: "accountGoneDialog"
        title: "Account no longer exists"
        buttons: [
            { name: "goneTryAgain", label: "Try again" },
            { name: "goneSwitch", label: "Switch account", action: () => login.switchAccount() }
        ]
    }
}
