import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "../onboarding_ui"
import "mobile_onboarding_ui"

// The phone's first-run road: the current step's page on a light grey page, built anew on every
// move. The back gesture steps back while there is somewhere to go and never closes the flow.
Page {
    id: root
    objectName: "mobileOnboardingFlow"
    property int initialStep: MobileOnboardingFlowState.Tour
    readonly property alias flow: flowState
    Material.theme: Material.Light
    background: Rectangle { color: Onb.page }
    focus: true

    MobileOnboardingFlowState {
        id: flowState
        initialStep: root.initialStep
        onFinished: AppNavigator.replace("shell", { isMobile: true })
        onStepChanged: if (root.built) root.build()
    }
    property bool built: false
    Component.onCompleted: {
        built = true
        build()
    }
    Component.onDestruction: flowState.leave()
    Keys.onBackPressed: event => {
        event.accepted = true
        flowState.backGesture()
    }

    function build() {
        page.sourceComponent = undefined
        page.sourceComponent = pages[flowState.step]
    }
    readonly property var pages: [tourPage, signInPage, createAccountPage, verifyEmailPage, workspacePage,
                                  inviteTeamPage, installConnectorPage, companyTypePage]

    Loader {
        id: page
        objectName: "mobStepPage"
        anchors.fill: parent
    }

    Component { id: tourPage; MobTourStep { flow: flowState; pageCount: 5 } }
    Component { id: signInPage; MobSignInStep { flow: flowState } }
    Component { id: createAccountPage; MobCreateAccountStep { flow: flowState } }
    Component { id: verifyEmailPage; MobVerifyEmailStep { flow: flowState } }
    Component { id: workspacePage; MobWorkspaceStep { flow: flowState } }
    Component { id: inviteTeamPage; MobInviteTeamStep { flow: flowState } }
    Component { id: installConnectorPage; MobInstallConnectorStep { flow: flowState } }
    Component { id: companyTypePage; MobCompanyTypeStep { flow: flowState } }
}
