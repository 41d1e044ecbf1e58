import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// Stands in for the sign-in screen: e-mail and password against the user pool, nothing more.
Page {
    id: root
    objectName: "signInPlaceholder"
    background: Rectangle { color: AppColors.background }
    Component.onCompleted: email.forceActiveFocus()

    PasswordSignInState {
        id: form
        onDecided: route => {
            if (route === SplashScreenState.AccountSelection)
                AppNavigator.replace("accountSelection", { message: form.message, memberships: form.memberships })
            else
                AppNavigator.replace("shell", { isMobile: false })
        }
    }

    Pane {
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 400)
        padding: 28
        Material.elevation: 2
        Material.background: AppColors.surface

        ColumnLayout {
            anchors.fill: parent
            spacing: 12
            Label {
                text: "Sign in"
                font.pixelSize: 24
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            Label {
                Layout.fillWidth: true
                text: "The full sign-in screen is on its way; e-mail and password work now."
                color: AppColors.textSecondary
                wrapMode: Text.WordWrap
            }
            TextField {
                id: email
                objectName: "signInEmail"
                Layout.fillWidth: true
                placeholderText: "E-mail"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                enabled: !form.loading
                text: form.email
                onTextEdited: form.email = text
                onAccepted: password.forceActiveFocus()
            }
            TextField {
                id: password
                objectName: "signInPassword"
                Layout.fillWidth: true
                placeholderText: "Password"
                echoMode: TextInput.Password
                enabled: !form.loading
                text: form.password
                onTextEdited: form.password = text
                onAccepted: form.signIn()
            }
            Label {
                objectName: "signInError"
                visible: form.error !== ""
                Layout.fillWidth: true
                text: form.error
                color: AppColors.dangerFg
                wrapMode: Text.WordWrap
            }
            Button {
                objectName: "signInButton"
                Layout.fillWidth: true
                highlighted: true
                enabled: !form.loading
                text: form.loading ? "Signing in…" : "Sign in"
                font.capitalization: Font.MixedCase
                onClicked: form.signIn()
            }
        }
    }
}
