pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The six-digit code that confirms an e-mail address. Ends on a fresh login (returnToLogin) or
// closes with true.
AuthShell {
    id: root
    objectName: "otpVerificationScreen"
    property string email
    property bool returnToLogin: false
    readonly property OtpVerificationScreenState screenState: otp
    columnWidth: 460
    backAction: AppNavigator.depth > 1 ? () => AppNavigator.pop() : null

    OtpVerificationScreenState {
        id: otp
        email: root.email
        returnToLogin: root.returnToLogin
        onVerifiedToLogin: address => AppNavigator.replace("login", { prefillEmail: address })
        onVerifiedClose: AppNavigator.pop(true)
        onHintPrompt: text => {
            hintDialog.text = text
            hintDialog.open()
        }
    }

    AuthHeader {
        eyebrow: "VERIFY EMAIL"
        title: "Enter your verification code"
        body: otp.body
    }
    AuthCard {
        AuthCodeField {
            objectName: "otpCode"
            text: otp.code
            onEdited: value => otp.code = value
            enabled: !otp.verifying
            completion: () => {
                if (!otp.verifying)
                    otp.verify()
            }
        }
        AuthPrimaryButton {
            objectName: "verifyButton"
            label: "Verify email"
            loading: otp.verifying
            action: () => otp.verify()
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 6
            Label {
                text: "Did not get it?"
                color: AppColors.textSecondary
                font.pixelSize: 13
            }
            AuthTextLink {
                objectName: "resendLink"
                text: otp.resending ? "Sending\u2026" : "Resend code"
                fontSize: 12.5
                action: otp.resending ? null : () => otp.resend()
            }
        }
    }
    Rectangle {
        objectName: "troubleBlock"
        Layout.fillWidth: true
        implicitHeight: trouble.implicitHeight + 32
        radius: 12
        color: AppColors.pillBg
        ColumnLayout {
            id: trouble
            anchors.fill: parent
            anchors.margins: 16
            spacing: 8
            RowLayout {
                spacing: 8
                AuthIcon { name: "help"; color: AppColors.textPrimary; size: 18 }
                Label {
                    text: "Trouble verifying?"
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
            }
            Repeater {
                model: otp.troubleLines
                delegate: RowLayout {
                    id: line
                    required property string modelData
                    Layout.fillWidth: true
                    spacing: 10
                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        Layout.topMargin: 7
                        implicitWidth: 5
                        implicitHeight: 5
                        radius: 2.5
                        color: AppColors.textSecondary
                    }
                    Label {
                        Layout.fillWidth: true
                        text: line.modelData
                        wrapMode: Text.WordWrap
                        font.pixelSize: 13
                        color: AppColors.textSecondary
                    }
                }
            }
        }
    }

    AuthDialog {
        id: hintDialog
        objectName: "hintDialog"
        title: "Trouble verifying?"
        buttons: [
            { name: "hintClose", label: "Close" },
            { name: "hintResend", label: "Resend code", action: () => otp.resendFromHint() }
        ]
    }
}
