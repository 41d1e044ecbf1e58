import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../../onboarding_ui"
import "../mobile_onboarding_ui"

// The phone's sign-in: e-mail and password, or Google or Apple; locked while any of them runs.
MobStepScaffold {
    id: root
    objectName: "mobSignInStep"
    required property MobileOnboardingFlowState flow
    readonly property alias stepState: st

    MobSignInStepState {
        id: st
        flow: root.flow
        password: passwordField.text
        onEmailChanged: if (emailField.text !== email) emailField.text = email
        onForgotPasswordRequested: email => AppNavigator.push("forgotPassword", { email: email })
    }
    Component.onCompleted: emailField.text = st.email
    Connections {
        target: emailField.input
        function onTextChanged() { st.email = emailField.text }
    }

    // A provider's button: its mark (a spinner while it runs), half opacity while the page is locked.
    component SocialButton: AbstractButton {
        id: social
        property string mark
        property string label
        property var perform: null
        property bool running: false
        Layout.fillWidth: true
        implicitHeight: 54
        focusPolicy: Qt.NoFocus
        opacity: st.locked ? 0.5 : 1
        onClicked: if (!st.locked && typeof perform === "function") perform()
        background: Rectangle {
            radius: 14
            color: social.down && !st.locked ? AppColors.current.setupFill : "white"
            border.color: Onb.stroke
            border.width: 1
        }
        contentItem: Item {
            RowLayout {
                anchors.centerIn: parent
                spacing: 10
                Item {
                    implicitWidth: 20; implicitHeight: 20
                    Image { anchors.fill: parent; visible: !social.running; source: social.mark; sourceSize: Qt.size(40, 40) }
                    BusyIndicator { anchors.fill: parent; visible: social.running; running: social.running; padding: 0 }
                }
                Label { text: social.label; color: Onb.ink; font: Onb.text(15, Font.DemiBold) }
            }
        }
    }

    topBar: Component { MobTopBar { title: "Sign in"; back: () => st.back() } }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 6
        Label { text: "Welcome back."; color: Onb.ink; font: Onb.text(28, Font.Bold) }
        Label {
            Layout.fillWidth: true
            text: "The same account opens Zuvo here and the Windows connector."
            wrapMode: Text.WordWrap
            color: Onb.muted
            font: Onb.text(14.5)
        }
    }
    OnbNotice {
        objectName: "mobSignInVerified"
        visible: st.justVerified
        tone: OnbTone.success
        message: "Email verified. Sign in to carry on."
    }
    SocialButton {
        objectName: "mobSignInGoogle"
        mark: AuthUi.mark("google", Onb.ink)
        label: "Continue with Google"
        running: st.providerRunning === "google"
        perform: () => st.signInWithGoogle()
    }
    SocialButton {
        objectName: "mobSignInApple"
        mark: AuthUi.mark("apple", Onb.ink)
        label: "Continue with Apple"
        running: st.providerRunning === "apple"
        perform: () => st.signInWithApple()
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Rectangle { Layout.fillWidth: true; height: 1; color: Onb.stroke }
        Label { text: "or"; color: Onb.faint; font: Onb.text(13) }
        Rectangle { Layout.fillWidth: true; height: 1; color: Onb.stroke }
    }
    MobField {
        id: emailField
        objectName: "mobSignInEmail"
        Layout.fillWidth: true
        label: "Work email"
        icon: "mail"
        hint: "you@yourfirm.example"
        keyboard: Qt.ImhEmailCharactersOnly
        inputEnabled: !st.locked
        validator: () => st.emailError
    }
    MobField {
        id: passwordField
        objectName: "mobSignInPassword"
        Layout.fillWidth: true
        label: "Password"
        icon: "lock"
        obscure: st.passwordHidden
        inputEnabled: !st.locked
        validator: () => st.passwordError
        submit: () => st.signIn()
        trailing: Component {
            RoundButton {
                objectName: "mobSignInEye"
                flat: true
                implicitWidth: 32; implicitHeight: 32
                focusPolicy: Qt.NoFocus
                onClicked: if (!st.locked) st.togglePasswordHidden()
                contentItem: MaterialIcon { name: st.passwordHidden ? "visibility" : "visibility_off"; size: 18; color: Onb.faint }
            }
        }
    }
    OnbLink {
        objectName: "mobSignInForgot"
        Layout.alignment: Qt.AlignRight
        label: "Forgot password?"
        perform: st.locked ? null : () => st.forgotPassword()
    }
    OnbNotice {
        objectName: "mobSignInError"
        visible: st.message !== ""
        tone: OnbTone.error
        message: st.message
        link: st.verifyAddress !== "" ? verifyLink : null
    }
    Component {
        id: verifyLink
        OnbLink {
            objectName: "mobSignInVerify"
            label: "Verify"
            color: Onb.toneText(OnbTone.error)
            perform: st.locked ? null : () => st.verify()
        }
    }

    footer: [
        MobButton {
            objectName: "mobSignInSubmit"
            label: "Sign in"
            trailingIcon: "arrow_forward"
            busy: st.busy
            perform: st.locked ? null : () => st.signIn()
        },
        MobLinkLine {
            objectName: "mobSignInCreate"
            lead: "No account yet?"
            linkLabel: "Create one"
            perform: st.locked ? null : () => st.createAccount()
        }
    ]
}
