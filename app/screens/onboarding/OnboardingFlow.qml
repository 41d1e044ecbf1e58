import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
import "onboarding_ui"

// The connector set-up wizard: the sync strip, the sample-data banner on the sample-books step,
// the side rail and the current step's page, built anew on every move.
Page {
    id: root
    objectName: "onboardingFlow"
    property int initialStep: OnboardingFlowState.Workspace
    readonly property alias flow: flowState
    Material.theme: Material.Light
    background: Rectangle { color: Onb.page }

    OnboardingFlowState {
        id: flowState
        initialStep: root.initialStep
        onFinished: AppNavigator.replace("shell", { isMobile: AppNavigator.phoneFace })
        onPushRequested: (route, properties) => AppNavigator.push(route, properties)
        onStepChanged: if (root.built) root.build()
    }
    // The first page is built once the screen is complete; every move builds it anew.
    property bool built: false
    Component.onCompleted: {
        built = true
        build()
    }
    Component.onDestruction: flowState.leave()

    function build() {
        page.sourceComponent = undefined
        page.sourceComponent = pages[flowState.step]
    }
    readonly property var pages: [signInPage, createAccountPage, verifyEmailPage, workspacePage, connectTallyPage,
                                  chooseCompanyPage, startWithPage, sampleDashboardPage]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        SyncProgressStrip { Layout.fillWidth: true }
        Rectangle {
            objectName: "onbDemoBanner"
            visible: flowState.bannerShown
            Layout.fillWidth: true
            implicitHeight: visible ? 40 : 0
            color: AppColors.current.setupAmberSoft
            Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: AppColors.current.setupAmberBorder }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 20
                spacing: 10
                OnbDemoChip {}
                Label {
                    objectName: "onbDemoBannerText"
                    text: flowState.bannerText
                    color: AppColors.current.setupWarningInk
                    font: Onb.text(13.5, Font.DemiBold)
                }
                Item { Layout.fillWidth: true }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            OnboardingRail {
                Layout.preferredWidth: 320
                Layout.fillHeight: true
                activeRow: flowState.railRow
            }
            Loader {
                id: page
                objectName: "onbStepPage"
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
    }

    Component { id: signInPage; SignInStep { flow: flowState } }
    Component { id: createAccountPage; CreateAccountStep { flow: flowState } }
    Component { id: verifyEmailPage; VerifyEmailStep { flow: flowState } }
    Component { id: workspacePage; WorkspaceStep { flow: flowState } }
    Component { id: connectTallyPage; ConnectTallyStep { flow: flowState } }
    Component { id: chooseCompanyPage; ChooseCompanyStep { flow: flowState } }
    Component { id: startWithPage; StartWithStep { flow: flowState } }
    Component { id: sampleDashboardPage; SampleDashboardStep { flow: flowState } }
}
