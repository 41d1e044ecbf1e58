import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../onboarding_ui"

// Sign up for the one account that covers the connector and the phone app.
OnbPage {
    id: root
    objectName: "createAccountStep"
    required property OnboardingFlowState flow
    readonly property alias stepState: st
    fillHeight: false

    CreateAccountStepState {
        id: st
        flow: root.flow
        fullName: nameField.text
        phone: phoneField.text
        password: passwordField.text
        confirmation: confirmField.text
    }
    // The address comes from the sign-in step; typing goes back to the state.
    Component.onCompleted: emailField.text = st.email
    Connections {
        target: emailField.input
        function onTextChanged() { st.email = emailField.text }
    }

    component Eye: RoundButton {
        property bool hidden
        flat: true
        implicitWidth: 32; implicitHeight: 32
        focusPolicy: Qt.NoFocus
        contentItem: MaterialIcon { name: parent.hidden ? "visibility" : "visibility_off"; size: 18; color: Onb.faint }
    }

    ColumnLayout {
        width: parent.width
        spacing: 22
        OnbBackLink {
            objectName: "createAccountBack"
            label: "Back to sign in"
            perform: st.busy ? null : () => st.backToSignIn()
        }
        OnbHeader {
            Layout.fillWidth: true
            eyebrow: "CREATE ACCOUNT"
            title: "Create your Zuvo account."
            subtitle: "One account covers this connector and the Zuvo app on your phone. We email a 6-digit code to confirm it is you."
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
                    spacing: 14
                    OnbField {
                        id: nameField
                        objectName: "createAccountName"
                        Layout.fillWidth: true
                        label: "Full name"; icon: "person"; hint: "Enter your full name"
                        inputEnabled: !st.busy
                        validator: () => st.nameError
                    }
                    OnbField {
                        id: emailField
                        objectName: "createAccountEmail"
                        Layout.fillWidth: true
                        label: "Work email"; icon: "mail"; hint: "accounts@yourfirm.example"
                        keyboard: Qt.ImhEmailCharactersOnly
                        inputEnabled: !st.busy
                        validator: () => st.emailError
                    }
                    OnbField {
                        id: phoneField
                        objectName: "createAccountPhone"
                        Layout.fillWidth: true
                        label: "Phone  ·  optional"; icon: "phone"; hint: "+91 98765 43210"
                        keyboard: Qt.ImhDialableCharactersOnly
                        inputEnabled: !st.busy
                        validator: () => st.phoneError
                    }
                    OnbField {
                        id: passwordField
                        objectName: "createAccountPassword"
                        Layout.fillWidth: true
                        label: "Password"; icon: "lock"
                        obscure: st.passwordHidden
                        inputEnabled: !st.busy
                        validator: () => st.passwordError
                        trailing: Component { Eye { objectName: "createAccountPasswordEye"; hidden: st.passwordHidden; onClicked: st.togglePasswordHidden() } }
                    }
                    OnbField {
                        id: confirmField
                        objectName: "createAccountConfirm"
                        Layout.fillWidth: true
                        label: "Confirm password"; icon: "lock"
                        obscure: st.confirmationHidden
                        inputEnabled: !st.busy
                        validator: () => st.confirmationError
                        submit: () => st.submit()
                        trailing: Component { Eye { objectName: "createAccountConfirmEye"; hidden: st.confirmationHidden; onClicked: st.toggleConfirmationHidden() } }
                    }
                    OnbNotice {
                        objectName: "createAccountError"
                        visible: st.error !== ""
                        tone: OnbTone.error
                        message: st.error
                    }
                    OnbButton {
                        objectName: "createAccountSubmit"
                        fullWidth: true
                        label: "Create account"; trailingIcon: "arrow_forward"
                        busy: st.busy
                        perform: () => st.submit()
                    }
                    RowLayout {
                        Layout.alignment: Qt.AlignHCenter
                        spacing: 0
                        Label { text: "Already have an account?"; color: Onb.muted; font: Onb.text(13.5) }
                        OnbLink {
                            objectName: "createAccountSignIn"
                            label: "Sign in"
                            perform: st.busy ? null : () => st.backToSignIn()
                        }
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 16
                OnbCardFrame {
                    Layout.fillWidth: true
                    implicitHeight: next.implicitHeight + 40
                    shadow: false
                    ColumnLayout {
                        id: next
                        anchors.fill: parent
                        anchors.margins: 20
                        spacing: 14
                        Label { text: "WHAT HAPPENS NEXT"; color: Onb.muted; font: Onb.text(12, Font.Bold, 1.2) }
                        Repeater {
                            model: [["We email a 6-digit code", "Straight after you create the account."],
                                    ["Enter the code to confirm", "That verifies the email on the account."],
                                    ["Pick a workspace, connect Tally", "Then sync your first company."]]
                            delegate: RowLayout {
                                id: nextRow
                                required property var modelData
                                required property int index
                                Layout.fillWidth: true
                                spacing: 12
                                Rectangle {
                                    Layout.alignment: Qt.AlignTop
                                    width: 24; height: 24; radius: 12
                                    color: Onb.primarySoft
                                    Label { anchors.centerIn: parent; text: nextRow.index + 1; color: Onb.primary; font: Onb.text(12, Font.Bold) }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Label { text: nextRow.modelData[0]; color: Onb.ink; font: Onb.text(14, Font.DemiBold) }
                                    Label { Layout.fillWidth: true; text: nextRow.modelData[1]; wrapMode: Text.WordWrap; color: Onb.muted; font: Onb.text(12.5) }
                                }
                            }
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: checklist.implicitHeight + 36
                    radius: 14
                    color: AppColors.current.setupFill
                    ColumnLayout {
                        id: checklist
                        anchors.fill: parent
                        anchors.margins: 18
                        spacing: 9
                        Label { text: "PASSWORD MUST HAVE"; color: Onb.muted; font: Onb.text(12, Font.Bold, 1.2) }
                        Repeater {
                            model: st.rules
                            delegate: RowLayout {
                                id: ruleRow
                                required property var modelData
                                required property int index
                                objectName: "passwordRule_" + index
                                readonly property bool met: modelData.met
                                spacing: 8
                                Rectangle {
                                    width: 18; height: 18; radius: 9
                                    color: ruleRow.met ? AppColors.current.setupDone : "transparent"
                                    border.width: ruleRow.met ? 0 : 1.5
                                    border.color: AppColors.current.setupBorderStrong
                                    MaterialIcon { anchors.centerIn: parent; visible: ruleRow.met; name: "check"; size: 13; color: "white" }
                                }
                                Label { text: ruleRow.modelData.label; color: ruleRow.met ? Onb.ink : Onb.muted; font: Onb.text(13) }
                            }
                        }
                    }
                }
            }
        }
    }
}
