import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The brand for two seconds while the state decides which screen follows; always light.
Page {
    id: root
    objectName: "splashScreen"
    Material.theme: Material.Light
    background: Rectangle { color: AppColors.current.errorPage }

    SplashScreenState {
        id: splash
        Component.onCompleted: start()
        onDecided: route => {
            // A splash already replaced (its page lives on until the stack's transition ends)
            // routes nothing over what took its place.
            if (AppNavigator.currentRoute !== "splash")
                return
            switch (route) {
            case SplashScreenState.Login:
                AppNavigator.replace("login")
                break
            case SplashScreenState.Onboarding:
                AppNavigator.replace("onboarding", { initialStep: splash.onboardingStep })
                break
            case SplashScreenState.AccountSelection:
                AppNavigator.replace("accountSelection", { initialError: splash.message, accounts: splash.memberships })
                break
            default:
                AppNavigator.replace("shell", { isMobile: AppNavigator.phoneFace })
            }
        }
    }

    ColumnLayout {
        id: brand
        anchors.centerIn: parent
        spacing: 14
        opacity: 0
        scale: 0.82

        ParallelAnimation {
            running: true
            NumberAnimation { target: brand; property: "opacity"; to: 1; duration: 900; easing.type: Easing.OutCubic }
            NumberAnimation { target: brand; property: "scale"; to: 1; duration: 900; easing.type: Easing.OutBack }
        }

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 88; height: 88; radius: 22
            color: AppColors.current.brand
            Label {
                anchors.centerIn: parent
                text: "Z"
                color: "white"
                font.pixelSize: 48
                font.weight: Font.Black
            }
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Zuvo"
            font.pixelSize: 40
            font.weight: Font.Black
            color: AppColors.current.splashInk
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Sync · Analyse · Report"
            font.pixelSize: 15
            color: AppColors.current.splashMuted
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            Material.accent: AppColors.current.brand
            running: true
        }
    }
}
