import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../onboarding_ui"

// The 6-digit code e-mailed after the sign-up; the sixth digit sends it.
OnbPage {
    id: root
    objectName: "verifyEmailStep"
    required property OnboardingFlowState flow
    readonly property alias stepState: st
    fillHeight: false

    VerifyEmailStepState {
        id: st
        flow: root.flow
        onCodeChanged: if (entry.text !== code) codeInput.text = entry.reset(code)
        onFocusRequested: codeInput.forceActiveFocus()
    }
    AuthCodeEntry {
        id: entry
        length: 6
        focused: codeInput.activeFocus
        onEdited: code => st.code = code
    }
    // The code input takes the keys once the page is drawn.
    Component.onCompleted: Qt.callLater(() => codeInput.forceActiveFocus())

    ColumnLayout {
        width: parent.width
        spacing: 22
        OnbBackLink {
            objectName: "verifyEmailBack"
            label: "Back to create account"
            perform: st.verifying ? null : () => st.changeEmail()
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10
            Label { text: "CREATE ACCOUNT  ·  VERIFY EMAIL"; color: Onb.primary; font: Onb.text(12, Font.Bold, 1.4) }
            Label { text: "Check your email."; color: Onb.ink; font: Onb.title }
            RowLayout {
                spacing: 10
                Label { text: "We sent a 6-digit code to"; color: Onb.body; font: Onb.bodyFont }
                Rectangle {
                    implicitWidth: chip.implicitWidth + 20
                    implicitHeight: 28
                    radius: 14
                    color: Onb.primarySoft
                    RowLayout {
                        id: chip
                        anchors.centerIn: parent
                        spacing: 6
                        MaterialIcon { name: "mail"; size: 15; color: Onb.primary }
                        Label { objectName: "verifyEmailAddress"; text: st.shownEmail; color: AppColors.current.setupInfoInk; font: Onb.text(13.5, Font.DemiBold) }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 38
            OnbCardFrame {
                Layout.preferredWidth: 470
                Layout.alignment: Qt.AlignTop
                implicitHeight: card.implicitHeight + 56
                ColumnLayout {
                    id: card
                    anchors.fill: parent
                    anchors.margins: 28
                    spacing: 16
                    Label { text: "Verification code"; color: AppColors.current.setupInkSoft; font: Onb.text(13, Font.DemiBold) }
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: 64
                        Row {
                            id: boxes
                            anchors.fill: parent
                            spacing: 10
                            Repeater {
                                model: 6
                                delegate: Rectangle {
                                    id: box
                                    required property int index
                                    readonly property bool filled: index < entry.text.length
                                    readonly property bool active: codeInput.activeFocus && index === entry.text.length
                                    objectName: "verifyCodeBox" + index
                                    width: (boxes.width - boxes.spacing * 5) / 6
                                    height: 64
                                    radius: 12
                                    color: filled ? "white" : active ? "white" : AppColors.current.setupFill
                                    border.width: active ? 1.5 : 1
                                    border.color: active ? Onb.primary : filled ? Onb.stroke : AppColors.current.setupBorder
                                    Label {
                                        anchors.centerIn: parent
                                        text: box.filled ? entry.text.charAt(box.index) : ""
                                        color: Onb.ink
                                        font: Onb.text(26, Font.Bold)
                                    }
                                    Rectangle {
                                        visible: box.active
                                        anchors.centerIn: parent
                                        width: 2; height: 26
                                        color: Onb.primary
                                    }
                                }
                            }
                        }
                        TextInput {
                            id: codeInput
                            objectName: "verifyCodeInput"
                            anchors.fill: parent
                            opacity: 0
                            cursorVisible: false
                            cursorDelegate: Item {}
                            selectByMouse: false
                            enabled: !st.verifying
                            inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
                            onTextChanged: {
                                const code = entry.input(text)
                                if (text !== code)
                                    text = code
                            }
                            onAccepted: st.verify()
                        }
                    }
                    OnbNotice {
                        objectName: "verifyEmailError"
                        visible: st.error !== ""
                        tone: OnbTone.warning
                        message: st.error
                    }
                    OnbNotice {
                        objectName: "verifyEmailInfo"
                        visible: st.info !== ""
                        tone: OnbTone.success
                        message: st.info
                    }
                    OnbButton {
                        objectName: "verifyEmailSubmit"
                        fullWidth: true
                        label: "Verify and continue"; trailingIcon: "arrow_forward"
                        busy: st.verifying
                        perform: st.canVerify ? () => st.verify() : null
                    }
                    RowLayout {
                        Layout.alignment: Qt.AlignHCenter
                        spacing: 0
                        Label { text: "Didn't receive the code?"; color: Onb.muted; font: Onb.text(13.5) }
                        OnbLink {
                            objectName: "verifyEmailResend"
                            label: st.resending ? "Sending…" : "Resend code"
                            perform: st.resending || st.verifying ? null : () => st.resend()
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
                    implicitHeight: tips.implicitHeight + 40
                    shadow: false
                    ColumnLayout {
                        id: tips
                        anchors.fill: parent
                        anchors.margins: 20
                        spacing: 10
                        RowLayout {
                            spacing: 8
                            MaterialIcon { name: "help_outline"; size: 17; color: Onb.muted }
                            Label { text: "NOT SEEING IT?"; color: Onb.muted; font: Onb.text(12, Font.Bold, 1.2) }
                        }
                        Repeater {
                            model: ["The code is 6 digits, no spaces.",
                                    "Check the spam / promotions folder.",
                                    "Codes expire after a few minutes — request a fresh one.",
                                    "Make sure the email you signed up with is correct."]
                            delegate: RowLayout {
                                id: tip
                                required property string modelData
                                Layout.fillWidth: true
                                spacing: 8
                                Rectangle { Layout.alignment: Qt.AlignTop; Layout.topMargin: 7; width: 5; height: 5; radius: 2.5; color: Onb.faint }
                                Label { Layout.fillWidth: true; text: tip.modelData; wrapMode: Text.WordWrap; color: Onb.body; font: Onb.text(13) }
                            }
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: wrong.implicitHeight + 36
                    radius: 14
                    color: AppColors.current.setupFill
                    ColumnLayout {
                        id: wrong
                        anchors.fill: parent
                        anchors.margins: 18
                        spacing: 6
                        Label { text: "Typed the wrong address?"; color: Onb.ink; font: Onb.text(14, Font.Bold) }
                        Label { Layout.fillWidth: true; wrapMode: Text.WordWrap; text: "Go back and create the account again with the right email — this one is not verified yet."; color: Onb.body; font: Onb.text(13) }
                        AbstractButton {
                            id: change
                            objectName: "verifyEmailChange"
                            readonly property bool active: !st.verifying
                            leftPadding: 0
                            focusPolicy: Qt.NoFocus
                            onClicked: if (active) st.changeEmail()
                            contentItem: RowLayout {
                                spacing: 4
                                opacity: change.active ? 1 : 0.45
                                Label { text: "Change email"; color: Onb.primary; font: Onb.text(13.5, Font.DemiBold) }
                                MaterialIcon { name: "arrow_forward"; size: 15; color: Onb.primary }
                            }
                            background: Item {}
                        }
                    }
                }
            }
        }
    }
}
