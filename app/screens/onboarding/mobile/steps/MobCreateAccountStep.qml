import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../../onboarding_ui"
import "../mobile_onboarding_ui"

// The phone's sign-up for the one account of the phone app and the connector, with the password
// pills that follow the typing.
MobStepScaffold {
    id: root
    objectName: "mobCreateAccountStep"
    required property MobileOnboardingFlowState flow
    readonly property alias stepState: st

    MobCreateAccountStepState {
        id: st
        flow: root.flow
        fullName: nameField.text
        phone: phoneField.text
        password: passwordField.text
        confirmation: confirmField.text
    }
    // The address comes from the flow; typing goes back to the state.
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

    topBar: Component { MobTopBar { title: "Create account"; back: st.busy ? null : () => st.back() } }

    Label { text: "Create your\nZuvo account."; color: Onb.ink; font: Onb.text(28, Font.Bold); lineHeight: 1.1 }
    Label {
        Layout.fillWidth: true
        text: "One account covers this phone and the Windows connector. We email a 6-digit code to confirm it is you."
        wrapMode: Text.WordWrap
        color: Onb.muted
        font: Onb.text(14.5)
    }
    MobField {
        id: nameField
        objectName: "mobCreateAccountName"
        Layout.fillWidth: true
        label: "Full name"; icon: "person"; hint: "Enter your full name"
        inputEnabled: !st.busy
        validator: () => st.nameError
    }
    MobField {
        id: emailField
        objectName: "mobCreateAccountEmail"
        Layout.fillWidth: true
        label: "Work email"; icon: "mail"; hint: "accounts@yourfirm.example"
        keyboard: Qt.ImhEmailCharactersOnly
        inputEnabled: !st.busy
        validator: () => st.emailError
    }
    MobField {
        id: phoneField
        objectName: "mobCreateAccountPhone"
        Layout.fillWidth: true
        label: "Phone  ·  optional"; icon: "phone"; hint: "+91 98765 43210"
        keyboard: Qt.ImhDialableCharactersOnly
        inputEnabled: !st.busy
        validator: () => st.phoneError
    }
    MobField {
        id: passwordField
        objectName: "mobCreateAccountPassword"
        Layout.fillWidth: true
        label: "Password"; icon: "lock"
        obscure: st.passwordHidden
        inputEnabled: !st.busy
        validator: () => st.passwordError
        trailing: Component { Eye { objectName: "mobCreateAccountPasswordEye"; hidden: st.passwordHidden; onClicked: st.togglePasswordHidden() } }
    }
    MobField {
        id: confirmField
        objectName: "mobCreateAccountConfirm"
        Layout.fillWidth: true
        label: "Confirm password"; icon: "lock"
        obscure: st.confirmationHidden
        inputEnabled: !st.busy
        validator: () => st.confirmationError
        submit: () => st.submit()
        trailing: Component { Eye { objectName: "mobCreateAccountConfirmEye"; hidden: st.confirmationHidden; onClicked: st.toggleConfirmationHidden() } }
    }
    Flow {
        Layout.fillWidth: true
        spacing: 6
        Repeater {
            model: st.rules
            delegate: Rectangle {
                id: pill
                required property var modelData
                required property int index
                readonly property bool met: modelData.met
                objectName: "mobPasswordRule_" + index
                width: pillRow.implicitWidth + 20
                height: 28
                radius: 14
                color: met ? AppColors.current.setupPositiveSoft : AppColors.current.setupFill
                RowLayout {
                    id: pillRow
                    anchors.centerIn: parent
                    spacing: 5
                    Rectangle {
                        width: 14; height: 14; radius: 7
                        color: pill.met ? AppColors.current.setupPositive : "transparent"
                        border.width: pill.met ? 0 : 1.5
                        border.color: AppColors.current.setupFaint
                        MaterialIcon { anchors.centerIn: parent; visible: pill.met; name: "check"; size: 11; color: "white" }
                    }
                    Label { text: pill.modelData.label; color: pill.met ? AppColors.current.setupPositive : Onb.muted; font: Onb.text(12.5, Font.DemiBold) }
                }
            }
        }
    }
    OnbNotice {
        objectName: "mobCreateAccountError"
        visible: st.error !== ""
        tone: OnbTone.error
        message: st.error
    }

    footer: [
        MobButton {
            objectName: "mobCreateAccountSubmit"
            label: "Create account"; trailingIcon: "arrow_forward"
            busy: st.busy
            perform: () => st.submit()
        },
        MobLinkLine {
            objectName: "mobCreateAccountSignIn"
            lead: "Already have an account?"
            linkLabel: "Sign in"
            perform: st.busy ? null : () => st.toSignIn()
        }
    ]
}
