import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../onboarding_ui"

// The wizard's first page: sign in with e-mail and password to set this PC up.
OnbPage {
    id: root
    objectName: "signInStep"
    required property OnboardingFlowState flow
    readonly property alias stepState: st
    fillHeight: false

    SignInStepState {
        id: st
        flow: root.flow
        password: passwordField.text
        onEmailChanged: if (emailField.text !== email) emailField.text = email
    }
    // The prefilled address comes from the state; typing goes back to it.
    // The keyboard starts in the e-mail field; Tab moves on to the password, whose Enter signs in.
    Component.onCompleted: {
        emailField.text = st.email
        emailField.focusInput()
    }
    Connections {
        target: emailField.input
        function onTextChanged() { st.email = emailField.text }
    }

    ColumnLayout {
        width: parent.width
        spacing: 26
        OnbHeader {
            Layout.fillWidth: true
            eyebrow: "STEP 1 OF 5"
            title: "Let's get this PC talking to Tally."
            subtitle: "Sign in once to set this PC up. Your team then opens the same books on Zuvo mobile with their own login."
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 38
            OnbCardFrame {
                Layout.preferredWidth: 470
                Layout.alignment: Qt.AlignTop
                implicitHeight: form.implicitHeight + 56
                ColumnLayout {
                    id: form
                    anchors.fill: parent
                    anchors.margins: 28
                    spacing: 16
                    OnbField {
                        id: emailField
                        objectName: "signInEmail"
                        Layout.fillWidth: true
                        label: "Work email"
                        icon: "mail"
                        hint: "you@yourfirm.example"
                        keyboard: Qt.ImhEmailCharactersOnly
                        inputEnabled: !st.busy
                        validator: () => st.emailError
                    }
                    OnbField {
                        id: passwordField
                        objectName: "signInPassword"
                        Layout.fillWidth: true
                        label: "Password"
                        icon: "lock"
                        hint: "••••••••"
                        obscure: st.passwordHidden
                        inputEnabled: !st.busy
                        validator: () => st.passwordError
                        submit: () => st.signIn()
                        trailing: Component {
                            RoundButton {
                                objectName: "signInEye"
                                flat: true
                                implicitWidth: 32; implicitHeight: 32
                                focusPolicy: Qt.NoFocus
                                onClicked: st.togglePasswordHidden()
                                contentItem: MaterialIcon { name: st.passwordHidden ? "visibility" : "visibility_off"; size: 18; color: Onb.faint }
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        AbstractButton {
                            id: keep
                            objectName: "signInKeep"
                            focusPolicy: Qt.NoFocus
                            onClicked: st.keepSignedIn = !st.keepSignedIn
                            contentItem: RowLayout {
                                spacing: 8
                                Rectangle {
                                    width: 18; height: 18; radius: 5
                                    color: st.keepSignedIn ? Onb.primary : "white"
                                    border.width: st.keepSignedIn ? 0 : 1.5
                                    border.color: AppColors.current.setupBorderStrong
                                    MaterialIcon { anchors.centerIn: parent; visible: st.keepSignedIn; name: "check"; size: 14; color: "white" }
                                }
                                Label { text: "Keep me signed in"; color: Onb.body; font: Onb.text(13.5) }
                            }
                            background: Item {}
                        }
                        Item { Layout.fillWidth: true }
                        OnbLink {
                            objectName: "signInForgot"
                            label: "Forgot password?"
                            perform: st.busy ? null : () => st.forgotPassword()
                        }
                    }
                    Rectangle {
                        objectName: "signInError"
                        visible: st.message !== ""
                        Layout.fillWidth: true
                        implicitHeight: errorColumn.implicitHeight + 22
                        radius: 12
                        color: Onb.toneFill(OnbTone.error)
                        border.color: Onb.toneBorder(OnbTone.error)
                        ColumnLayout {
                            id: errorColumn
                            anchors.fill: parent
                            anchors.margins: 11
                            anchors.leftMargin: 14
                            spacing: 2
                            Label {
                                objectName: "signInErrorText"
                                Layout.fillWidth: true
                                text: st.message
                                wrapMode: Text.WordWrap
                                color: Onb.toneText(OnbTone.error)
                                font: Onb.text(13.5, Font.Medium)
                            }
                            OnbLink {
                                objectName: "signInVerifyNow"
                                visible: st.verifyAddress !== ""
                                leftPadding: 0
                                label: "Verify this email now"
                                color: Onb.toneText(OnbTone.error)
                                perform: () => st.verifyNow()
                            }
                        }
                    }
                    OnbNotice {
                        objectName: "signInVerified"
                        visible: st.justVerified
                        tone: OnbTone.success
                        message: "Email verified. Sign in to carry on with setup."
                    }
                    OnbButton {
                        objectName: "signInSubmit"
                        fullWidth: true
                        label: "Sign in and continue"; trailingIcon: "arrow_forward"
                        busy: st.busy
                        perform: () => st.signIn()
                    }
                    RowLayout {
                        Layout.alignment: Qt.AlignHCenter
                        spacing: 0
                        Label { text: "No account yet?"; color: Onb.muted; font: Onb.text(13.5) }
                        OnbLink {
                            objectName: "signInCreate"
                            label: "Create one"
                            perform: st.busy ? null : () => st.createAccount()
                        }
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 18
                Label { text: "What the connector does"; color: Onb.ink; font: Onb.text(16, Font.Bold) }
                Repeater {
                    model: [["power", AppColors.current.setupPrimary, AppColors.current.setupPrimarySoft, "Reads Tally on this PC", "Connects to the Tally Prime running on this PC."],
                            ["storage", AppColors.current.setupPositive, AppColors.current.setupPositiveSoft, "Builds your company database", "Groups, ledgers, voucher types, vouchers, entries, stock & more."],
                            ["smartphone", AppColors.current.setupPurple, AppColors.current.setupPurpleSoft, "Feeds the phone app", "Your team signs in on Zuvo mobile and reads the same books."]]
                    delegate: RowLayout {
                        id: feature
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 14
                        OnbIconChip { Layout.alignment: Qt.AlignTop; icon: feature.modelData[0]; iconColor: feature.modelData[1]; background: feature.modelData[2] }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 3
                            Label { text: feature.modelData[3]; color: Onb.ink; font: Onb.text(14.5, Font.DemiBold) }
                            Label { Layout.fillWidth: true; text: feature.modelData[4]; wrapMode: Text.WordWrap; color: Onb.muted; font: Onb.text(13) }
                        }
                    }
                }
            }
        }
    }
}
