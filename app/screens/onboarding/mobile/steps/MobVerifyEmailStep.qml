import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../../onboarding_ui"
import "../mobile_onboarding_ui"

// The phone's check of the e-mailed 6-digit code; the sixth digit sends it.
MobStepScaffold {
    id: root
    objectName: "mobVerifyEmailStep"
    required property MobileOnboardingFlowState flow
    readonly property alias stepState: st

    MobVerifyEmailStepState {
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

    topBar: Component { MobTopBar { title: "Verify email"; back: st.verifying ? null : () => st.back() } }

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 6
        width: 66; height: 66; radius: 33
        gradient: Gradient {
            GradientStop { position: 0; color: AppColors.current.setupPrimaryLight }
            GradientStop { position: 1; color: AppColors.current.setupPrimaryDark }
        }
        MaterialIcon { anchors.centerIn: parent; name: "mail"; size: 30; color: "white" }
    }
    Label { Layout.alignment: Qt.AlignHCenter; text: "Check your email."; color: Onb.ink; font: Onb.text(26, Font.Bold) }
    Label { Layout.alignment: Qt.AlignHCenter; text: "We sent a 6-digit code to"; color: Onb.body; font: Onb.text(14.5) }
    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: parent ? parent.width : 0
        implicitWidth: chip.implicitWidth + 20
        implicitHeight: 30
        radius: 15
        color: Onb.primarySoft
        RowLayout {
            id: chip
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 20)
            spacing: 6
            MaterialIcon { name: "mail"; size: 15; color: Onb.primary }
            Label {
                objectName: "mobVerifyEmailAddress"
                Layout.fillWidth: true
                text: st.shownEmail
                elide: Text.ElideMiddle
                color: AppColors.current.setupInfoInk
                font: Onb.text(13.5, Font.DemiBold)
            }
        }
    }
    Item {
        Layout.fillWidth: true
        Layout.topMargin: 4
        implicitHeight: 58
        Row {
            id: boxes
            anchors.fill: parent
            spacing: 8
            Repeater {
                model: 6
                delegate: Rectangle {
                    id: box
                    required property int index
                    readonly property bool filled: index < entry.text.length
                    readonly property bool active: codeInput.activeFocus && index === entry.text.length
                    objectName: "mobVerifyCodeBox" + index
                    width: (boxes.width - boxes.spacing * 5) / 6
                    height: 58
                    radius: 12
                    color: filled || active ? "white" : AppColors.current.setupFill
                    border.width: active ? 1.5 : 1
                    border.color: active ? Onb.primary : filled ? Onb.stroke : AppColors.current.setupBorder
                    Label {
                        anchors.centerIn: parent
                        text: box.filled ? entry.text.charAt(box.index) : ""
                        color: Onb.ink
                        font: Onb.text(23, Font.Bold)
                    }
                    Rectangle {
                        visible: box.active
                        anchors.centerIn: parent
                        width: 2; height: 22
                        color: Onb.primary
                    }
                }
            }
        }
        TextInput {
            id: codeInput
            objectName: "mobVerifyCodeInput"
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
        objectName: "mobVerifyEmailError"
        visible: st.error !== ""
        tone: OnbTone.warning
        message: st.error
    }
    OnbNotice {
        objectName: "mobVerifyEmailInfo"
        visible: st.info !== ""
        tone: OnbTone.success
        message: st.info
    }
    MobCard {
        Layout.fillWidth: true
        implicitHeight: tips.implicitHeight + 32
        ColumnLayout {
            id: tips
            anchors.fill: parent
            anchors.margins: 16
            spacing: 8
            Label { text: "NOT SEEING IT?"; color: Onb.muted; font: Onb.text(12, Font.Bold, 1.2) }
            Repeater {
                model: ["Check the spam / promotions folder.",
                        "Codes expire after a few minutes — request a fresh one.",
                        "Make sure the email above is correct."]
                delegate: RowLayout {
                    id: tip
                    required property string modelData
                    Layout.fillWidth: true
                    spacing: 8
                    Rectangle { Layout.alignment: Qt.AlignTop; Layout.topMargin: 7; width: 5; height: 5; radius: 2.5; color: Onb.faint }
                    Label { Layout.fillWidth: true; text: tip.modelData; wrapMode: Text.WordWrap; color: Onb.body; font: Onb.text(13.5) }
                }
            }
        }
    }

    footer: [
        MobButton {
            objectName: "mobVerifyEmailSubmit"
            label: "Verify and continue"; trailingIcon: "arrow_forward"
            busy: st.verifying
            perform: st.canVerify ? () => st.verify() : null
        },
        MobLinkLine {
            objectName: "mobVerifyEmailResend"
            lead: "Didn't receive the code?"
            linkLabel: st.resending ? "Sending…" : "Resend code"
            perform: st.resending || st.verifying ? null : () => st.resend()
        }
    ]
}
